#include "tests/fuzz/fuzz_support.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/io/files.h"
#include "engine/io/ini.h"

namespace ritmo::fuzz {

namespace {

int report_fd = 2;

void write_all(int fd, std::string_view s) {
    while (!s.empty()) {
        const ssize_t n = ::write(fd, s.data(), s.size());
        if (n <= 0) return;
        s.remove_prefix(static_cast<std::size_t>(n));
    }
}

// ---- JSON -------------------------------------------------------------------------------

class JsonCheck {
public:
    explicit JsonCheck(std::string_view t) : t_(t) {}

    bool run(std::string& why) {
        blanks();
        if (!value(0)) {
            why = why_ + " at byte " + std::to_string(i_);
            return false;
        }
        blanks();
        if (i_ != t_.size()) {
            why = "text after the value at byte " + std::to_string(i_);
            return false;
        }
        return true;
    }

private:
    bool bad(const char* what) {
        why_ = what;
        return false;
    }
    bool more() const { return i_ < t_.size(); }
    unsigned char at() const { return static_cast<unsigned char>(t_[i_]); }
    void blanks() {
        while (more() && (at() == ' ' || at() == '\t' || at() == '\n' || at() == '\r')) ++i_;
    }
    bool word(std::string_view w) {
        if (t_.substr(i_, w.size()) != w) return bad("unknown word");
        i_ += w.size();
        return true;
    }

    bool value(int depth) {
        if (depth > 64) return bad("nested too deep");
        if (!more()) return bad("value missing");
        switch (at()) {
            case '{': return object(depth);
            case '[': return array(depth);
            case '"': return string();
            case 't': return word("true");
            case 'f': return word("false");
            case 'n': return word("null");
            default: return number();
        }
    }

    bool object(int depth) {
        ++i_;
        blanks();
        if (more() && at() == '}') return ++i_, true;
        for (;;) {
            blanks();
            if (!more() || at() != '"') return bad("object key missing");
            if (!string()) return false;
            blanks();
            if (!more() || at() != ':') return bad("':' missing");
            ++i_;
            blanks();
            if (!value(depth + 1)) return false;
            blanks();
            if (more() && at() == ',') {
                ++i_;
                continue;
            }
            if (more() && at() == '}') return ++i_, true;
            return bad("',' or '}' missing");
        }
    }

    bool array(int depth) {
        ++i_;
        blanks();
        if (more() && at() == ']') return ++i_, true;
        for (;;) {
            blanks();
            if (!value(depth + 1)) return false;
            blanks();
            if (more() && at() == ',') {
                ++i_;
                continue;
            }
            if (more() && at() == ']') return ++i_, true;
            return bad("',' or ']' missing");
        }
    }

    bool digits() {
        const std::size_t from = i_;
        while (more() && at() >= '0' && at() <= '9') ++i_;
        return i_ > from;
    }

    bool number() {
        if (more() && at() == '-') ++i_;
        if (more() && at() == '0') ++i_;
        else if (!digits()) return bad("not a value");
        if (more() && at() == '.') {
            ++i_;
            if (!digits()) return bad("digits missing after '.'");
        }
        if (more() && (at() == 'e' || at() == 'E')) {
            ++i_;
            if (more() && (at() == '+' || at() == '-')) ++i_;
            if (!digits()) return bad("digits missing in the exponent");
        }
        return true;
    }

    bool string() {
        ++i_;
        while (more()) {
            const unsigned char c = at();
            if (c == '"') return ++i_, true;
            if (c < 0x20) return bad("control character in a string");
            if (c == '\\') {
                ++i_;
                if (!more()) break;
                const unsigned char e = at();
                if (e == 'u') {
                    for (int k = 1; k <= 4; ++k)
                        if (i_ + k >= t_.size() || !std::isxdigit(static_cast<unsigned char>(t_[i_ + k])))
                            return bad("bad \\u escape");
                    i_ += 5;
                    continue;
                }
                if (std::string_view("\"\\/bfnrt").find(static_cast<char>(e)) == std::string_view::npos)
                    return bad("bad escape");
                ++i_;
                continue;
            }
            if (c < 0x80) {
                ++i_;
                continue;
            }
            if (!utf8_sequence()) return false;
        }
        return bad("string not closed");
    }

    // One UTF-8 sequence of two to four bytes: no overlong form, no surrogate, nothing
    // past U+10FFFF.
    bool utf8_sequence() {
        const unsigned char c = at();
        int extra;
        std::uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) extra = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3, cp = c & 0x07;
        else return bad("byte that starts no UTF-8 sequence");
        for (int k = 1; k <= extra; ++k) {
            if (i_ + k >= t_.size()) return bad("UTF-8 sequence cut short");
            const unsigned char n = static_cast<unsigned char>(t_[i_ + k]);
            if ((n & 0xC0) != 0x80) return bad("UTF-8 sequence cut short");
            cp = (cp << 6) | (n & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return bad("overlong UTF-8");
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return bad("UTF-8 of no character");
        i_ += static_cast<std::size_t>(extra) + 1;
        return true;
    }

    std::string_view t_;
    std::size_t i_ = 0;
    std::string why_;
};

}  // namespace

void keep_stderr() {
    const int fd = ::dup(2);
    if (fd >= 0) report_fd = fd;
}

void fail(std::string_view property, std::string_view detail) {
    std::string msg = "fuzz property broken: ";
    msg += property;
    if (!detail.empty()) {
        msg += "\n  ";
        msg += detail;
    }
    msg += "\n";
    write_all(report_fd, msg);
    std::abort();
}

const std::string& scratch_save_folder() {
    static const std::string folder = [] {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path(ec);
        const std::string prefix = "ritmo-fuzz-";
        // A crash or an interrupt ends a process without its exit handlers: the folders of
        // processes that are gone are removed here instead.
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.compare(0, prefix.size(), prefix) != 0) continue;
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
                std::error_code e;
                std::filesystem::remove_all(entry.path(), e);
            }
        }
        const std::filesystem::path dir = base / (prefix + std::to_string(::getpid()));
        std::filesystem::create_directories(dir, ec);
        set_save_folder(dir.string());
        // The folder goes with the process when it ends normally.
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(save_folder(), e);
        });
        return dir.string();
    }();
    return folder;
}

void clear_scratch_save_folder() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_save_folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

void put_file(const std::string& name, std::string_view contents) {
    std::ofstream out(scratch_save_folder() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) fail("the scratch folder takes a file", name);
}

bool valid_json(std::string_view text, std::string& why) { return JsonCheck(text).run(why); }

std::string shown(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += ch;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string where(std::string_view section, std::string_view key) {
    return "[" + shown(section) + "] " + shown(key);
}

bool same_value(const IniDocument& a, const IniDocument& b, const std::string& section, const std::string& key) {
    const std::optional<std::string> va = a.raw(section, key), vb = b.raw(section, key);
    if (!va || !vb) return false;
    if (*va == *vb) return true;
    return !parse_real(*va) && a.number(section, key) && a.number(section, key) == b.number(section, key);
}

}  // namespace ritmo::fuzz
