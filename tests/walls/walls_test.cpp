// tests/walls/walls_test.cpp
// The walls between the folders, checked over the sources' #include lines: the engine
// stands on nothing above it and on no SDL, base/ is its floor, motion/ stands on base/
// alone (core/ hands it the fields and the place test), and only core/ includes core/;
// the game includes no platform, app or SDL; game/state/ (the tables) includes no
// subsystem; a subsystem includes another only where allowed_includes.txt says why; only
// platform/sdl/ includes SDL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ritmo {
namespace {

namespace fs = std::filesystem;

// FROM TO pairs of the allowed list.
using Allowed = std::set<std::pair<std::string, std::string>>;

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// "game/startup/o_inicio.h" -> "game/startup"; a file straight in a top folder -> "game".
std::string folder_of(const std::string& path) {
    const std::size_t first = path.find('/');
    if (first == std::string::npos) return "";
    const std::size_t second = path.find('/', first + 1);
    return second == std::string::npos ? path.substr(0, first) : path.substr(0, second);
}

bool is_project_path(const std::string& include) {
    for (const char* top : {"engine/", "game/", "platform/", "app/", "tests/", "bench/"})
        if (starts_with(include, top)) return true;
    return false;
}

bool is_sdl(const std::string& include) { return starts_with(include, "SDL"); }

// The rule that `file` (a path from the top of the sources) breaks by including
// `include`, or "" when it breaks none.
std::string broken_rule(const std::string& file, const std::string& include, const Allowed& allowed) {
    const std::string from = folder_of(file);
    const bool project = is_project_path(include);
    const std::string to = project ? folder_of(include) : "";
    if (is_sdl(include) && !starts_with(file, "platform/sdl/")) return "only platform/sdl/ includes SDL";
    if (!project || to == from || allowed.count({from, to})) return "";

    if (starts_with(file, "engine/")) {
        if (!starts_with(include, "engine/")) return "engine/ includes nothing from game/, platform/, app/ or SDL";
        if (from == "engine/base") return "engine/base/ includes no other engine folder";
        if (from == "engine/motion" && to != "engine/base") return "engine/motion/ includes only engine/base/";
        if (to == "engine/core") return "no engine folder but core/ includes engine/core/";
        return "";
    }
    if (starts_with(file, "game/")) {
        if (!starts_with(include, "game/") && !starts_with(include, "engine/"))
            return "game/ includes nothing from platform/, app/ or SDL";
        if (!starts_with(include, "game/")) return "";
        if (from == "game/state") return "game/state/ includes no subsystem folder";
        if (to == "game/state" || from == "game") return "";
        // The one file of the top a subsystem sees: the registry its register.cpp fills.
        if (to == "game") return include == "game/registry.h" ? "" : "a subsystem includes nothing from game/ but registry.h";
        return "a subsystem includes another only where allowed_includes.txt gives the reason";
    }
    return "";
}

Allowed read_allowed(const std::string& path, std::vector<std::string>& problems) {
    Allowed allowed;
    std::ifstream in(path);
    if (!in) problems.push_back("cannot read " + path);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::istringstream words(line);
        std::string from, to, reason;
        if (!(words >> from) || from[0] == '#') continue;
        words >> to;
        std::getline(words >> std::ws, reason);
        if (to.empty() || reason.empty())
            problems.push_back(path + ":" + std::to_string(n) + ": FROM TO and a reason, please");
        else
            allowed.insert({from, to});
    }
    return allowed;
}

// Every broken rule of the sources, as "FILE:LINE includes X: rule"; `files` counts the
// files read.
std::vector<std::string> check_sources(const fs::path& top, const Allowed& allowed, int& files) {
    static const std::regex include_line(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> broken;
    for (const char* folder : {"engine", "game", "platform", "app"}) {
        if (!fs::exists(top / folder)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(top / folder)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".def" && ext != ".inc")) continue;
            const std::string file = fs::relative(e.path(), top).generic_string();
            ++files;
            std::ifstream in(e.path());
            std::string line;
            std::smatch m;
            for (int n = 1; std::getline(in, line); ++n) {
                if (!std::regex_search(line, m, include_line)) continue;
                const std::string rule = broken_rule(file, m[1].str(), allowed);
                if (!rule.empty()) broken.push_back(file + ":" + std::to_string(n) + " includes " + m[1].str() + ": " + rule);
            }
        }
    }
    return broken;
}

TEST(Walls, TheSourcesKeepEveryRule) {
    std::vector<std::string> problems;
    const Allowed allowed = read_allowed(RITMO_WALLS_ALLOWED, problems);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    int files = 0;
    for (const std::string& b : check_sources(RITMO_SOURCE_DIR, allowed, files)) ADD_FAILURE() << b;
    EXPECT_GT(files, 100) << "the sources were not found under " << RITMO_SOURCE_DIR;
}

TEST(Walls, EachRuleCatchesWhatItForbids) {
    const Allowed allowed = {{"game/runner", "game/contacts"}};
    struct Case { const char* file; const char* include; bool broken; };
    for (auto [file, include, broken] : {
             Case{"engine/draw/sprites.cpp", "platform/sdl/renderer.h", true},
             {"engine/core/world.h", "game/state/globals.h", true},
             {"engine/io/ini.cpp", "app/options.h", true},
             {"engine/audio/audio.cpp", "SDL.h", true},
             {"engine/draw/particles.h", "engine/base/rng.h", false},
             {"engine/base/rng.h", "engine/io/files.h", true},
             {"engine/draw/particles.h", "engine/core/world.h", true},
             {"engine/core/world.h", "engine/draw/draw_list.h", false},
             {"engine/motion/contact.h", "engine/base/angles.h", false},
             {"engine/motion/motion_value.h", "engine/core/instance.h", true},
             {"engine/motion/motion.cpp", "engine/collide/shape.h", true},
             {"engine/core/instance.h", "engine/motion/motion_value.h", false},
             {"game/startup/curtains.cpp", "platform/headless/headless.h", true},
             {"game/startup/curtains.cpp", "SDL2/SDL.h", true},
             {"game/startup/curtains.cpp", "engine/core/world.h", false},
             {"game/state/assets.h", "game/startup/curtains.h", true},
             {"game/state/assets.h", "game/state/sprites.def", false},
             {"game/menus/menu_principal.cpp", "game/startup/curtains.h", true},
             {"game/runner/o_player_06.h", "game/contacts/collision_parent.h", false},
             {"game/contacts/collision_parent.h", "game/runner/o_player_06.h", true},
             {"game/startup/register.cpp", "game/registry.h", false},
             {"game/startup/o_inicio.cpp", "game/game.h", true},
             {"game/registry.cpp", "game/startup/curtains.h", false},
             {"platform/headless/headless.cpp", "SDL.h", true},
             {"platform/sdl/renderer.cpp", "SDL.h", false},
             {"app/main.cpp", "platform/headless/headless.h", false},
         }) {
        EXPECT_EQ(!broken_rule(file, include, allowed).empty(), broken) << file << " -> " << include;
    }
}

}  // namespace
}  // namespace ritmo
