// engine/io/ini.h
// The INI files the game keeps in its save folder (progress, settings, levels).
//
// Reading forgives what hands, editors and crashes leave behind: whitespace around names
// and values, "quoted" values, CRLF or lone CR line ends, UTF-8 byte-order marks (at the
// start of any line), UTF-16 with its mark (read as UTF-8), blank or junk lines, keys before any section (they belong
// to section ""), a truncated last line, NUL bytes. A key given twice keeps its first place
// and its last value; a section given twice is one section.
//
// Writing keeps every section, key and comment it read, in their order (a key whose last
// copy is junk keeps its newest readable copy too); a new key goes at the end of its
// section and a new section at the end of the file. Values are stored so
// that any text reads back unchanged: '\', a line feed and a carriage return are written
// as \\, \n and \r, and a value with whitespace or a '"' at either end is written between
// quotes. Names cannot be escaped, so a name that would change the file's structure is
// refused and the write does nothing (see valid_section_name, valid_key_name).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/io/file_lock.h"

namespace ritmo {

class IniDocument {
public:
    static IniDocument parse(std::string_view text);
    std::string serialise() const;

    bool has_section(std::string_view s) const;
    bool has_key(std::string_view s, std::string_view k) const;

    // The value as text, escapes decoded and quotes removed.
    std::optional<std::string> raw(std::string_view section, std::string_view key) const;
    // The newest value of the key that reads as a number. A damaged file may hold a key
    // twice with junk in the later copy; the readable earlier value is not lost then.
    std::optional<double> number(std::string_view section, std::string_view key) const;
    // Does nothing when the section or key name is refused.
    void set_raw(std::string_view section, std::string_view key, std::string value);
    bool delete_key(std::string_view section, std::string_view key);
    bool delete_section(std::string_view section);

    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;
    // f(key, value) for each key of the section, in the file's order, the value as raw()
    // gives it: one pass for a reader of every key, cheaper than asking for each by name.
    // The views last until the document changes.
    template <class F>
    void each_value(std::string_view section, F&& f) const {
        if (const Section* sec = find(section))
            for (const Line& l : sec->lines)
                if (!l.key.empty()) f(l.key.view(), l.value.view());
    }

    // A section name may not hold ']' or a line break, nor start or end with whitespace.
    static bool valid_section_name(std::string_view s);
    // A key name may not be empty, hold '=' or a line break, start or end with whitespace,
    // or start with '[', ';' or '#' (the line would read as a section or a comment) or a
    // byte-order mark (stripped where it starts a file).
    // Brackets elsewhere are fine: "global.winner[01]".
    static bool valid_key_name(std::string_view k);

private:
    // A name or a value: a view into the text the document was read from (which it keeps
    // while any line points into it), or text of its own once decoded or written. A file
    // of thousands of keys reads with no allocation for each.
    class Text {
    public:
        Text() = default;
        static Text read(std::string_view in_text) {
            Text t;
            t.data_ = in_text.data();
            t.size_ = in_text.size();
            return t;
        }
        static Text own(std::string_view s);
        Text(const Text& o) { *this = o; }
        Text(Text&& o) noexcept : data_(o.data_), size_(o.size_), owned_(o.owned_) {
            o.data_ = nullptr;
            o.size_ = 0;
            o.owned_ = false;
        }
        Text& operator=(const Text& o);
        Text& operator=(Text&& o) noexcept {
            Text t(std::move(o));
            std::swap(data_, t.data_);
            std::swap(size_, t.size_);
            std::swap(owned_, t.owned_);
            return *this;
        }
        ~Text() {
            if (owned_) delete[] data_;
        }
        std::string_view view() const { return {data_, size_}; }
        bool empty() const { return size_ == 0; }

    private:
        const char* data_ = nullptr;
        std::size_t size_ = 0;
        bool owned_ = false;
    };
    struct Line {
        Text key;     // empty for a comment line
        Text value;   // decoded value, or the comment line as it was read
        std::vector<Text> earlier;   // values of earlier copies of the key, oldest first
    };
    // A section's keys to their lines: open addressing over the line numbers, so the index
    // of a section of thousands of keys is one array, grown by doubling.
    class KeyIndex {
    public:
        static constexpr std::size_t none = static_cast<std::size_t>(-1);
        std::size_t find(const std::vector<Line>& lines, std::string_view key) const;
        // The line that holds the key, with false; or, the key being new, `line` is noted
        // for it and comes back with true.
        std::pair<std::size_t, bool> find_or_add(const std::vector<Line>& lines, std::string_view key,
                                                 std::size_t line);
        void clear();
        bool empty() const { return count_ == 0; }

    private:
        struct Slot {
            std::uint32_t line_after = 0;   // the line's number plus 1; 0 for a free slot
            std::uint32_t hash = 0;
        };
        void grow();
        std::vector<Slot> slots_;   // a power of two in size, never more than half full
        std::size_t count_ = 0;
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
        KeyIndex key_index;
        void reindex();
        bool listed() const;
    };
    // Names to places, looked up by a view without making a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;

    const Section* find(std::string_view section) const;
    Section& section_for_write(std::string_view section);
    void reindex();

    std::shared_ptr<const std::string> text_;   // what the views of the lines point into
    std::vector<Section> sections_;   // section "" is always first when present
    NameIndex section_index_;
};

// The shortest text that reads back as exactly the same double: "60", "0.25", "-3",
// "1e+100". Minus zero, NaN and the infinities are written as "0".
std::string format_real(double v);

// The whole text, less surrounding whitespace, must be a finite number; else nothing.
std::optional<double> parse_real(std::string_view text);

// One open / read / write / close cycle on a file of the save folder. Reads and writes
// work on memory; close() puts the whole file on disk at once.
class IniFile {
public:
    IniFile() = default;
    ~IniFile();   // closes, so pending writes are not lost
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // How a visit uses the file. An update holds the file's lock (see FileLock) from the
    // read at open to the write at close, so two games that update one file at once take
    // turns, each reading what the other wrote.
    enum class Access { read, update };

    // A missing or unreadable file (not a regular file, past max_read_bytes) reads as
    // empty. Returns whether the file existed.
    // A file still open is closed first.
    bool open(const std::string& name, Access access = Access::read);

    // Text that is not a number (or a missing key) reads as def.
    double read_real(std::string_view section, std::string_view key, double def) const;
    std::string read_string(std::string_view section, std::string_view key, std::string_view def) const;
    // Written with format_real. Writes to a refused name or with no file open do nothing.
    void write_real(std::string_view section, std::string_view key, double v);
    void write_string(std::string_view section, std::string_view key, std::string_view v);

    bool key_exists(std::string_view section, std::string_view key) const;
    bool section_exists(std::string_view section) const;
    void delete_key(std::string_view section, std::string_view key);
    void delete_section(std::string_view section);

    // Writes the whole file atomically when anything changed. Returns false, keeping the
    // old file, when the write fails, and also when the file existed but could not be read
    // at open: replacing it would lose whatever it held. The file is closed either way.
    bool close();

    // Why the last open could not read the file, or the last close could not write it;
    // empty when both went well.
    const std::string& error() const { return error_; }

    bool is_open() const { return open_; }
    // Changes made through the document count as changes.
    IniDocument& document();
    const IniDocument& document() const { return doc_; }

private:
    void changed_if(bool c) { dirty_ = dirty_ || c; }

    IniDocument doc_;
    FileLock lock_;
    std::string path_;
    std::string error_;
    bool open_ = false;
    bool dirty_ = false;
    bool unreadable_ = false;
};

}  // namespace ritmo
