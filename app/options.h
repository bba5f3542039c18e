// app/options.h
// The command line.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ritmo {

struct Options {
    bool headless = false;
    std::uint64_t steps = 0;
    std::string room;
    int level = -1;               // --level N: a saved editor level, opened as its list entry does
    int fps = 0;                  // 0: the saved setting
    std::string input_file;
    std::string save_dir;
    std::uint64_t seed = 1;
    std::vector<std::pair<std::uint64_t, std::string>> screenshots;
    std::string state_file;
    std::string settings_file;    // "": data/settings.ini
    bool windowed = false, fullscreen = false;
};

// False with an error message for bad arguments; false with an empty message for --help.
bool parse_options(int argc, char** argv, Options& out, std::string& error);
const char* usage_text();

}  // namespace ritmo
