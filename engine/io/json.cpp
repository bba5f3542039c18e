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

std::string JsonWriter::quote(std::string_view v) {
    std::string s = "\"";
    for (unsigned char c : v) {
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
