#include "engine/io/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ritmo {

void JsonWriter::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::begin_object() {
    before_value();
    out_ += '{';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::end_object() {
    out_ += '}';
    if (!first_.empty()) first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::begin_array() {
    before_value();
    out_ += '[';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::end_array() {
    out_ += ']';
    if (!first_.empty()) first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view k) {
    before_value();
    out_ += quote(k);
    out_ += ':';
    after_key_ = true;
    return *this;
}

std::string JsonWriter::format_number(double v) {
    if (!std::isfinite(v)) return "null";
    if (v == 0) return "0";   // also folds -0
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

JsonWriter& JsonWriter::number(double v) {
    before_value();
    out_ += format_number(v);
    return *this;
}

JsonWriter& JsonWriter::integer(long long v) {
    before_value();
    out_ += std::to_string(v);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool v) {
    before_value();
    out_ += v ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    before_value();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::text(std::string_view v) {
    before_value();
    out_ += quote(v);
    return *this;
}

JsonWriter& JsonWriter::number_array(const double* v, std::size_t n) {
    begin_array();
    for (std::size_t i = 0; i < n; ++i) number(v[i]);
    return end_array();
}

JsonWriter& JsonWriter::text_array(const std::string* v, std::size_t n) {
    begin_array();
    for (std::size_t i = 0; i < n; ++i) text(v[i]);
    return end_array();
}

namespace {

// The length of the well-formed UTF-8 sequence that starts at text[i] (2 to 4 bytes), or 0
// with `bad` set to the length of the longest start of one there (at least 1): that much
// is one replacement character.
std::size_t utf8_sequence(std::string_view text, std::size_t i, std::size_t& bad) {
    const auto c = static_cast<unsigned char>(text[i]);
    int follow = 0;
    unsigned char lo = 0x80, hi = 0xBF;   // the second byte's range; later ones are 80..BF
    if (c >= 0xC2 && c <= 0xDF) follow = 1;
    else if (c == 0xE0) follow = 2, lo = 0xA0;                  // no overlong forms
    else if (c == 0xED) follow = 2, hi = 0x9F;                  // no surrogates
    else if (c >= 0xE1 && c <= 0xEF) follow = 2;
    else if (c == 0xF0) follow = 3, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) follow = 3;
    else if (c == 0xF4) follow = 3, hi = 0x8F;                  // nothing past U+10FFFF
    else {
        bad = 1;
        return 0;
    }
    std::size_t n = 1;
    for (int k = 0; k < follow; ++k, ++n) {
        const auto d = i + n < text.size() ? static_cast<unsigned char>(text[i + n]) : 0;
        if (k == 0 ? (d < lo || d > hi) : (d < 0x80 || d > 0xBF)) {
            bad = n;
            return 0;
        }
    }
    return n;
}

}  // namespace

// Texts come from files and players, not only from the code, so any byte may turn up;
// what is not UTF-8 is written as U+FFFD and the dump stays valid JSON.
std::string JsonWriter::quote(std::string_view v) {
    std::string s = "\"";
    for (std::size_t i = 0; i < v.size();) {
        const auto c = static_cast<unsigned char>(v[i]);
        if (c >= 0x80) {
            std::size_t bad = 0;
            const std::size_t n = utf8_sequence(v, i, bad);
            if (n > 0) s.append(v.substr(i, n));
            else s += "\xEF\xBF\xBD";
            i += n > 0 ? n : bad;
            continue;
        }
        ++i;
        switch (c) {
            case '"': s += "\\\""; break;
            case '\\': s += "\\\\"; break;
            case '\n': s += "\\n"; break;
            case '\r': s += "\\r"; break;
            case '\t': s += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    s += buf;
                } else {
                    s += static_cast<char>(c);
                }
        }
    }
    s += '"';
    return s;
}

}  // namespace ritmo
