// engine/io/ini.cpp
#include "engine/io/ini.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>

#include "engine/io/file_system.h"
#include "engine/io/files.h"

namespace ritmo {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

bool has_line_break(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Reading trims whitespace and strips one pair of quotes, so a value that starts or ends
// with either is put between quotes to keep it whole.
std::string encode_value(std::string_view v) {
    std::string out;
    out.reserve(v.size() + 2);
    for (char c : v) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    if (!out.empty() && (is_space(out.front()) || is_space(out.back()) || out.front() == '"' ||
                         out.back() == '"')) {
        out = '"' + out + '"';
    }
    return out;
}

// The value less its one pair of quotes; `escaped` when it holds a backslash to decode.
std::string_view unquoted(std::string_view t, bool& escaped) {
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    escaped = t.find('\\') != std::string_view::npos;
    return t;
}

// A backslash before anything other than n, r or another backslash is kept as it is, so
// older files with plain backslashes in their text still read as they were meant.
std::string decode_escapes(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '\\' && i + 1 < t.size()) {
            char n = t[i + 1];
            if (n == 'n' || n == 'r' || n == '\\') {
                out += n == 'n' ? '\n' : n == 'r' ? '\r' : '\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Some editors save UTF-16 with a byte-order mark; read as bytes, every other one would
// be a NUL. Such text becomes UTF-8 (without the mark); a lone surrogate becomes U+FFFD and
// an odd last byte is dropped. Nothing when the text does not start with a UTF-16 mark.
std::optional<std::string> utf16_as_utf8(std::string_view bytes) {
    const bool little = bytes.substr(0, 2) == "\xFF\xFE";
    if (!little && bytes.substr(0, 2) != "\xFE\xFF") return std::nullopt;
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return little ? (b << 8 | a) : (a << 8 | b);
    };
    std::string out;
    out.reserve(bytes.size());
    const std::size_t n = bytes.size() & ~std::size_t{1};
    for (std::size_t i = 2; i < n; i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 2 < n && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        append_utf8(out, c);
    }
    return out;
}

// A name's place in a key index: short keys ("17", "global.winner[01]") spread well.
std::uint32_t hash_of(std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::uint32_t>((h * 0x9E3779B97F4A7C15ull) >> 32);
}

}  // namespace

// ---- IniDocument ------------------------------------------------------------------------

IniDocument::Text IniDocument::Text::own(std::string_view s) {
    Text t;
    if (s.empty()) return t;
    char* copy = new char[s.size()];
    std::copy(s.begin(), s.end(), copy);
    t.data_ = copy;
    t.size_ = s.size();
    t.owned_ = true;
    return t;
}

IniDocument::Text& IniDocument::Text::operator=(const Text& o) {
    if (this != &o) *this = o.owned_ ? own(o.view()) : read(o.view());
    return *this;
}

std::size_t IniDocument::KeyIndex::find(const std::vector<Line>& lines, std::string_view key) const {
    if (slots_.empty()) return none;
    const std::uint32_t h = hash_of(key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.line_after == 0) return none;
        if (s.hash == h && lines[s.line_after - 1].key.view() == key) return s.line_after - 1;
    }
}

std::pair<std::size_t, bool> IniDocument::KeyIndex::find_or_add(const std::vector<Line>& lines, std::string_view key,
                                                                std::size_t line) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    const std::uint32_t h = hash_of(key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.line_after == 0) {
            s = Slot{static_cast<std::uint32_t>(line + 1), h};
            ++count_;
            return {line, true};
        }
        if (s.hash == h && lines[s.line_after - 1].key.view() == key) return {s.line_after - 1, false};
    }
}

void IniDocument::KeyIndex::grow() {
    std::vector<Slot> was(std::max<std::size_t>(16, 2 * slots_.size()));
    was.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : was) {
        if (s.line_after == 0) continue;
        std::size_t i = s.hash & mask;
        while (slots_[i].line_after != 0) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

void IniDocument::KeyIndex::clear() {
    slots_.clear();
    count_ = 0;
}

void IniDocument::Section::reindex() {
    key_index.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].key.empty()) key_index.find_or_add(lines, lines[i].key.view(), i);
    }
}

void IniDocument::reindex() {
    section_index_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) section_index_.emplace(sections_[i].name, i);
}

const IniDocument::Section* IniDocument::find(std::string_view section) const {
    auto it = section_index_.find(section);
    return it == section_index_.end() ? nullptr : &sections_[it->second];
}

IniDocument::Section& IniDocument::section_for_write(std::string_view section) {
    auto it = section_index_.find(section);
    if (it != section_index_.end()) return sections_[it->second];
    // Keys of section "" have no header, so they can only be read back from the top.
    if (section.empty()) {
        sections_.insert(sections_.begin(), Section{});
        reindex();
        return sections_.front();
    }
    sections_.push_back(Section{std::string(section), {}, {}});
    section_index_.emplace(std::string(section), sections_.size() - 1);
    return sections_.back();
}

bool IniDocument::valid_section_name(std::string_view s) {
    return s.find(']') == std::string_view::npos && !has_line_break(s) && trim(s) == s;
}

bool IniDocument::valid_key_name(std::string_view k) {
    return !k.empty() && k.find('=') == std::string_view::npos && !has_line_break(k) && trim(k) == k &&
           k.front() != '[' && k.front() != ';' && k.front() != '#' && k.substr(0, 3) != utf8_mark;
}

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    std::optional<std::string> decoded = utf16_as_utf8(text);
    // The lines' views point into the document's own copy of the text.
    auto copy = std::make_shared<const std::string>(decoded ? std::move(*decoded) : std::string(text));
    text = *copy;
    doc.text_ = std::move(copy);

    // Keys before any header go to section "", which is only made when one shows up.
    Section* current = nullptr;
    std::string_view current_name;
    auto section = [&]() -> Section& {
        if (current == nullptr) current = &doc.section_for_write(current_name);
        return *current;
    };

    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        // A file that went through several editors may carry a mark from each, and files
        // joined end to end carry one where each began. A mark is stripped from every line,
        // not only the first: a key of section "" read after a junk first line is written
        // first, and there a mark would not read back.
        while (line.substr(0, 3) == utf8_mark) line = trim(line.substr(3));
        if (line.empty()) continue;

        if (line.front() == ';' || line.front() == '#') {
            section().lines.push_back(Line{Text(), Text::read(line), {}});
            continue;
        }
        if (line.front() == '[') {
            // A header cut short by a crash ("[prog") still names its section, so the keys
            // after it do not land in the section before.
            std::size_t close = line.find(']');
            current_name = trim(line.substr(1, close == std::string_view::npos ? close : close - 1));
            current = nullptr;
            section();   // an empty section is kept too
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = trim(line.substr(0, eq));
        if (key.empty()) continue;

        Section& s = section();
        bool escaped = false;
        const std::string_view text_value = unquoted(trim(line.substr(eq + 1)), escaped);
        Text value = escaped ? Text::own(decode_escapes(text_value)) : Text::read(text_value);
        // One look into the index finds the key or makes its place.
        const auto [at, fresh] = s.key_index.find_or_add(s.lines, key, s.lines.size());
        if (!fresh) {
            Line& kept = s.lines[at];
            kept.earlier.push_back(std::move(kept.value));
            kept.value = std::move(value);
        } else {
            s.lines.push_back(Line{Text::read(key), std::move(value), {}});
        }
    }
    return doc;
}

std::string IniDocument::serialise() const {
    std::string out;
    for (const Section& s : sections_) {
        if (!s.name.empty()) {
            out += '[';
            out += s.name;
            out += "]\n";
        }
        for (const Line& l : s.lines) {
            if (l.key.empty()) {
                out += l.value.view();
            } else {
                // A later copy that is junk hides nothing from the number readers (they
                // take the newest readable copy), so that copy is written too, before it.
                if (!l.earlier.empty() && !parse_real(l.value.view())) {
                    for (auto e = l.earlier.rbegin(); e != l.earlier.rend(); ++e) {
                        if (!parse_real(e->view())) continue;
                        out += l.key.view();
                        out += '=';
                        out += encode_value(e->view());
                        out += '\n';
                        break;
                    }
                }
                out += l.key.view();
                out += '=';
                out += encode_value(l.value.view());
            }
            out += '\n';
        }
    }
    // Text that starts with a UTF-16 mark reads as UTF-16, and a key of section "" may
    // start with those two bytes; a UTF-8 mark before them, which reading strips, keeps
    // the file read as it was written.
    if (out.substr(0, 2) == "\xFF\xFE" || out.substr(0, 2) == "\xFE\xFF") out.insert(0, utf8_mark);
    return out;
}

// Section "" has no header line, so it exists only through its keys; comments at the top
// of a file are kept in it without making it a section.
bool IniDocument::Section::listed() const { return !name.empty() || !key_index.empty(); }

bool IniDocument::has_section(std::string_view s) const {
    const Section* sec = find(s);
    return sec != nullptr && sec->listed();
}

bool IniDocument::has_key(std::string_view s, std::string_view k) const {
    const Section* sec = find(s);
    return sec != nullptr && sec->key_index.find(sec->lines, k) != KeyIndex::none;
}

std::optional<std::string> IniDocument::raw(std::string_view section, std::string_view key) const {
    const Section* sec = find(section);
    if (sec == nullptr) return std::nullopt;
    const std::size_t at = sec->key_index.find(sec->lines, key);
    if (at == KeyIndex::none) return std::nullopt;
    return std::string(sec->lines[at].value.view());
}

std::optional<double> IniDocument::number(std::string_view section, std::string_view key) const {
    const Section* sec = find(section);
    if (sec == nullptr) return std::nullopt;
    const std::size_t at = sec->key_index.find(sec->lines, key);
    if (at == KeyIndex::none) return std::nullopt;
    const Line& line = sec->lines[at];
    if (auto v = parse_real(line.value.view())) return v;
    for (auto e = line.earlier.rbegin(); e != line.earlier.rend(); ++e)
        if (auto v = parse_real(e->view())) return v;
    return std::nullopt;
}

void IniDocument::set_raw(std::string_view section, std::string_view key, std::string value) {
    if (!valid_section_name(section) || !valid_key_name(key)) return;
    Section& s = section_for_write(section);
    const auto [at, fresh] = s.key_index.find_or_add(s.lines, key, s.lines.size());
    if (!fresh) {
        s.lines[at].value = Text::own(value);
        s.lines[at].earlier.clear();
        return;
    }
    s.lines.push_back(Line{Text::own(key), Text::own(value), {}});
}

bool IniDocument::delete_key(std::string_view section, std::string_view key) {
    auto sit = section_index_.find(section);
    if (sit == section_index_.end()) return false;
    Section& s = sections_[sit->second];
    const std::size_t at = s.key_index.find(s.lines, key);
    if (at == KeyIndex::none) return false;
    s.lines.erase(s.lines.begin() + static_cast<std::ptrdiff_t>(at));
    s.reindex();
    return true;
}

bool IniDocument::delete_section(std::string_view section) {
    auto it = section_index_.find(section);
    if (it == section_index_.end()) return false;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    reindex();
    return true;
}

std::vector<std::string> IniDocument::sections() const {
    std::vector<std::string> out;
    out.reserve(sections_.size());
    for (const Section& s : sections_) {
        if (s.listed()) out.push_back(s.name);
    }
    return out;
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
    std::vector<std::string> out;
    const Section* sec = find(section);
    if (sec == nullptr) return out;
    for (const Line& l : sec->lines) {
        if (!l.key.empty()) out.emplace_back(l.key.view());
    }
    return out;
}

// ---- numbers ----------------------------------------------------------------------------

std::string format_real(double v) {
    if (!std::isfinite(v) || v == 0) return "0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

std::optional<double> parse_real(std::string_view text) {
    std::string_view t = trim(text);
    // from_chars takes no '+', but people and other programs write one.
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') return std::nullopt;
    }
    if (t.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// ---- IniFile ----------------------------------------------------------------------------

namespace {

// A visit whose changes give back the bytes the file holds (a key written again with its
// value, a key moved to its own place) leaves the file alone: the write's flush to the
// disk is the costliest part of a save, and a level won again saves nothing new. The file
// is read as it stands now, so what another program wrote since the open is replaced as
// before.
bool write_if_changed(const std::string& path, const std::string& bytes, std::string& why) {
    const std::optional<std::string> now = read_whole_file(path);
    return (now && *now == bytes) || write_file_atomic(path, bytes, &why);
}

}  // namespace

IniFile::~IniFile() { close(); }

bool IniFile::open(const std::string& name, Access access) {
    if (open_) close();
    path_ = save_path(name);
    if (access == Access::update) lock_.lock(path_);
    std::error_code ec;
    bool existed = std::filesystem::exists(file_system::native_path(path_), ec);
    error_.clear();
    std::optional<std::string> text = existed ? read_whole_file(path_, &error_) : std::nullopt;
    try {
        doc_ = text ? IniDocument::parse(*text) : IniDocument();
    } catch (const std::bad_alloc&) {
        // Read as unreadable, so the file is kept rather than replaced by what fitted.
        doc_ = IniDocument();
        text.reset();
        error_ = not_enough_memory_to_read;
    }
    unreadable_ = existed && !text;
    open_ = true;
    dirty_ = false;
    return existed;
}

double IniFile::read_real(std::string_view section, std::string_view key, double def) const {
    return doc_.number(section, key).value_or(def);
}

std::string IniFile::read_string(std::string_view section, std::string_view key, std::string_view def) const {
    std::optional<std::string> r = doc_.raw(section, key);
    return r ? *r : std::string(def);
}

void IniFile::write_real(std::string_view section, std::string_view key, double v) {
    write_string(section, key, format_real(v));
}

void IniFile::write_string(std::string_view section, std::string_view key, std::string_view v) {
    if (!open_) return;
    std::optional<std::string> before = doc_.raw(section, key);
    if (before && *before == v) return;
    doc_.set_raw(section, key, std::string(v));
    changed_if(doc_.has_key(section, key));
}

bool IniFile::key_exists(std::string_view section, std::string_view key) const {
    return doc_.has_key(section, key);
}

bool IniFile::section_exists(std::string_view section) const { return doc_.has_section(section); }

void IniFile::delete_key(std::string_view section, std::string_view key) {
    if (open_) changed_if(doc_.delete_key(section, key));
}

void IniFile::delete_section(std::string_view section) {
    if (open_) changed_if(doc_.delete_section(section));
}

IniDocument& IniFile::document() {
    changed_if(open_);
    return doc_;
}

bool IniFile::close() {
    if (!open_) return true;
    bool ok = true;
    // An unreadable file keeps the reason open() gave.
    if (dirty_) ok = !unreadable_ && write_if_changed(path_, doc_.serialise(), error_);
    lock_.unlock();
    doc_ = IniDocument();
    path_.clear();
    open_ = dirty_ = unreadable_ = false;
    return ok;
}

}  // namespace ritmo
