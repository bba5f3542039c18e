// engine/io/json.h
// A small streaming JSON writer for state dumps. Numbers use the shortest form that reads
// back exactly, so the same run always writes the same bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ritmo {

class JsonWriter {
public:
    JsonWriter& begin_object();
    JsonWriter& end_object();
    JsonWriter& begin_array();
    JsonWriter& end_array();
    JsonWriter& key(std::string_view k);
    JsonWriter& number(double v);
    JsonWriter& integer(long long v);
    JsonWriter& boolean(bool v);
    JsonWriter& text(std::string_view v);
    JsonWriter& null();
    JsonWriter& number_array(const double* v, std::size_t n);
    JsonWriter& text_array(const std::string* v, std::size_t n);

    const std::string& str() const { return out_; }

    static std::string quote(std::string_view v);
    static std::string format_number(double v);

private:
    void before_value();
    std::string out_;
    std::vector<bool> first_;     // per open container: nothing written in it yet
    bool after_key_ = false;
};

}  // namespace ritmo
