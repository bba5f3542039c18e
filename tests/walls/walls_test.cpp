// tests/walls/walls_test.cpp
// The walls between the folders, checked over the sources' #include lines: the engine
// stands on nothing above it and on no SDL, base/ is its floor, motion/ stands on base/
// alone (core/ hands it the fields and the place test), and only core/ includes core/;
// the game includes no platform, app, tools or SDL; game/state/ (the tables) includes no
// subsystem; a subsystem includes another only where allowed_includes.txt says why, and
// those arrows never close a circle; only platform/sdl/ includes SDL; no file anywhere
// includes by a path that climbs out of its folder ("../"), which would hide an arrow
// from these checks.
//
// Beside the includes, the coupling the includes do not show: outside game/state/, no
// file of game/ or tools/ compares an object number with a kind constant by <, <=, > or
// >= (a range of object numbers is a family written out a second time; the element and
// vehicle tables under game/state/ say which kind is what). And each fragment of kinds.def,
// sprites.def and globals.def is included by its table exactly once, each kinds or sprites
// fragment with the header of its numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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
    for (const char* top : {"engine/", "game/", "platform/", "app/", "tools/", "tests/", "bench/"})
        if (starts_with(include, top)) return true;
    return false;
}

bool is_sdl(const std::string& include) { return starts_with(include, "SDL"); }

// The folders whose includes follow the layering rules; the rest (tools/, tests/, bench/)
// are held to the path rule only.
bool is_layered(const std::string& file) {
    for (const char* top : {"engine/", "game/", "platform/", "app/"})
        if (starts_with(file, top)) return true;
    return false;
}

// The rule that `file` (a path from the top of the sources) breaks by including
// `include`, or "" when it breaks none.
std::string broken_rule(const std::string& file, const std::string& include, const Allowed& allowed) {
    if (starts_with(include, "../") || include.find("/../") != std::string::npos)
        return "an include names its file from the top of the sources, never by climbing out with ../";
    if (!is_layered(file)) return "";
    const std::string from = folder_of(file);
    const bool project = is_project_path(include);
    const std::string to = project ? folder_of(include) : "";
    if (is_sdl(include) && !starts_with(file, "platform/sdl/")) return "only platform/sdl/ includes SDL";
    if (!project || to == from || allowed.count({from, to})) return "";

    if (starts_with(file, "engine/")) {
        if (!starts_with(include, "engine/"))
            return "engine/ includes nothing from game/, platform/, app/, tools/ or SDL";
        if (from == "engine/base") return "engine/base/ includes no other engine folder";
        if (from == "engine/motion" && to != "engine/base") return "engine/motion/ includes only engine/base/";
        if (to == "engine/core") return "no engine folder but core/ includes engine/core/";
        return "";
    }
    if (starts_with(file, "game/")) {
        if (!starts_with(include, "game/") && !starts_with(include, "engine/"))
            return "game/ includes nothing from platform/, app/, tools/ or SDL";
        if (!starts_with(include, "game/")) return "";
        if (from == "game/state") return "game/state/ includes no subsystem folder";
        if (to == "game/state" || from == "game") return "";
        // The one file of the top a subsystem sees: the registry its register.cpp fills.
        if (to == "game") return include == "game/registry.h" ? "" : "a subsystem includes nothing from game/ but registry.h";
        return "a subsystem includes another only where allowed_includes.txt gives the reason";
    }
    return "";
}

// Every circle that the allowed arrows close, each as "A -> B -> ... -> A", found once
// (from its smallest folder). A circle would let two subsystems each build on the
// other, which is one subsystem split in two files' worth of folders.
std::vector<std::string> circles(const Allowed& allowed) {
    std::map<std::string, std::set<std::string>> arrows;
    for (const auto& [from, to] : allowed) arrows[from].insert(to);
    std::vector<std::string> found;
    std::vector<std::string> path;
    // Walks simple paths from `start` through folders greater than it, so each circle is
    // met from its smallest folder and in one direction only.
    std::function<void(const std::string&, const std::string&)> walk = [&](const std::string& start,
                                                                           const std::string& at) {
        path.push_back(at);
        for (const std::string& next : arrows[at]) {
            if (next == start) {
                std::string text;
                for (const std::string& f : path) text += f + " -> ";
                found.push_back(text + start);
            } else if (next > start && std::find(path.begin(), path.end(), next) == path.end()) {
                walk(start, next);
            }
        }
        path.pop_back();
    };
    std::vector<std::string> folders;
    for (const auto& arrow : arrows) folders.push_back(arrow.first);
    for (const std::string& folder : folders) walk(folder, folder);
    return found;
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

// The text with its comments, string literals and character literals blanked out (line
// breaks kept, so offsets still give line numbers).
std::string code_only(const std::string& text) {
    std::string out = text;
    enum { code, line_comment, block_comment, string, character } at = code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = text[i], next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (at) {
            case code:
                if (c == '/' && next == '/') at = line_comment;
                else if (c == '/' && next == '*') at = block_comment;
                else if (c == '"') at = string;
                else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])))) at = character;
                else continue;
                break;
            case line_comment:
                if (c == '\n') { at = code; continue; }
                break;
            case block_comment:
                if (c == '*' && next == '/') { out[i] = out[i + 1] = ' '; ++i; at = code; continue; }
                break;
            case string:
            case character:
                if (c == '\\') { out[i] = ' '; if (i + 1 < out.size() && text[i + 1] != '\n') out[++i] = ' '; continue; }
                if ((at == string && c == '"') || (at == character && c == '\'')) { at = code; continue; }
                break;
        }
        if (out[i] != '\n') out[i] = ' ';
    }
    return out;
}

// The lines (from 1) of `text` where an object number is compared with a kind constant
// by <, <=, > or >=, the constant on either side (an offset such as k::X + 1 counts);
// shifts, arrows and template arguments (of<k::NONE>) are not comparisons.
std::vector<int> range_comparisons(const std::string& text) {
    static const std::regex template_argument(R"([A-Za-z_0-9]\s*<\s*k::[A-Za-z_0-9]+\s*>)");
    static const std::regex constant_first(R"(k::[A-Za-z_][A-Za-z_0-9]*(\s*[-+]\s*[0-9]+)?\s*(<=?|>=?)([^<>=]|$))");
    static const std::regex constant_second(R"((^|[^<>=\-])(<=?|>=?)\s*k::[A-Za-z_])");
    std::string code = code_only(text);
    // Blank each template argument, keeping the text's length.
    for (std::sregex_iterator m(code.begin(), code.end(), template_argument), end; m != end; ++m)
        for (std::size_t i = 1; i < static_cast<std::size_t>(m->length(0)); ++i) code[m->position(0) + i] = ' ';
    std::set<int> lines;
    for (const std::regex* re : {&constant_first, &constant_second})
        for (std::sregex_iterator m(code.begin(), code.end(), *re), end; m != end; ++m)
            lines.insert(1 + static_cast<int>(std::count(code.begin(), code.begin() + m->position(0), '\n')));
    return {lines.begin(), lines.end()};
}

// Every file of the sources the walls read, as paths from the top.
std::vector<std::string> source_files(const fs::path& top) {
    std::vector<std::string> files;
    for (const char* folder : {"engine", "game", "platform", "app", "tools", "tests", "bench"}) {
        if (!fs::exists(top / folder)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(top / folder)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".def" || ext == ".inc"))
                files.push_back(fs::relative(e.path(), top).generic_string());
        }
    }
    return files;
}

std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every broken include rule of the sources, as "FILE:LINE includes X: rule".
std::vector<std::string> broken_includes(const fs::path& top, const std::vector<std::string>& files,
                                         const Allowed& allowed) {
    static const std::regex include_line(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> broken;
    for (const std::string& file : files) {
        std::ifstream in(top / file);
        std::string line;
        std::smatch m;
        for (int n = 1; std::getline(in, line); ++n) {
            if (!std::regex_search(line, m, include_line)) continue;
            const std::string rule = broken_rule(file, m[1].str(), allowed);
            if (!rule.empty()) broken.push_back(file + ":" + std::to_string(n) + " includes " + m[1].str() + ": " + rule);
        }
    }
    return broken;
}

// Where the range rule looks: game/ and tools/, but not the tables of game/state/.
bool range_rule_covers(const std::string& file) {
    return (starts_with(file, "game/") || starts_with(file, "tools/")) && !starts_with(file, "game/state/");
}

// Every comparison of an object number with a kind constant, as "FILE:LINE: the line".
std::vector<std::string> broken_ranges(const fs::path& top, const std::vector<std::string>& files) {
    std::vector<std::string> broken;
    for (const std::string& file : files) {
        if (!range_rule_covers(file)) continue;
        const std::string text = text_of(top / file);
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        for (int n : range_comparisons(text)) {
            const std::string& line = lines[static_cast<std::size_t>(n - 1)];
            broken.push_back(file + ":" + std::to_string(n) + ": " + line +
                                 "\n    an object number compared with a kind constant: a range of kinds is a family; "
                                 "ask the kind's row in the table under game/state/");
        }
    }
    return broken;
}

// A fragment of kinds.def, sprites.def or globals.def that its table does not include (or
// includes twice) would give numbers or fields the table does not have: each fragment
// under FOLDER must be included exactly once by TABLE, and each kinds or sprites fragment
// must have the header of its numbers. `fragments` are the fragment files' names, `headers` the text of
// each one's header ("" for none); the problems, one a line.
std::vector<std::string> fragment_problems(const std::string& table, const std::string& table_text,
                                           const std::string& folder, const std::vector<std::string>& fragments,
                                           const std::map<std::string, std::string>* headers) {
    std::vector<std::string> problems;
    for (const std::string& name : fragments) {
        const std::string path = folder + "/" + name;
        // Only an include at the start of a line counts: one in a comment includes nothing.
        int times = 0;
        std::istringstream lines(table_text);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("#include \"" + path + "\"", 0) == 0) ++times;
        if (times != 1)
            problems.push_back(table + " includes " + path + " " + std::to_string(times) + " times, not once");
        if (!headers) continue;
        const std::string stem = name.substr(0, name.size() - 4);
        const auto h = headers->find(stem + ".h");
        if (h == headers->end() || h->second.find("\"" + path + "\"") == std::string::npos)
            problems.push_back(folder + "/" + stem + ".h does not give the numbers of " + path);
    }
    return problems;
}

std::vector<std::string> fragment_problems_in(const fs::path& top, const std::string& table, const std::string& folder,
                                              bool with_headers) {
    std::vector<std::string> fragments;
    std::map<std::string, std::string> headers;
    if (fs::exists(top / folder))
        for (const fs::directory_entry& e : fs::directory_iterator(top / folder)) {
            const std::string name = e.path().filename().string();
            if (e.path().extension() == ".def") fragments.push_back(name);
            if (e.path().extension() == ".h") headers[name] = text_of(e.path());
        }
    std::sort(fragments.begin(), fragments.end());
    return fragment_problems(table, text_of(top / table), folder, fragments, with_headers ? &headers : nullptr);
}

TEST(Walls, TheSourcesKeepEveryRule) {
    std::vector<std::string> problems;
    const Allowed allowed = read_allowed(RITMO_WALLS_ALLOWED, problems);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    const std::vector<std::string> files = source_files(RITMO_SOURCE_DIR);
    EXPECT_GT(files.size(), 100u) << "the sources were not found under " << RITMO_SOURCE_DIR;
    for (const std::string& b : broken_includes(RITMO_SOURCE_DIR, files, allowed)) ADD_FAILURE() << b;
    for (const std::string& c : circles(allowed))
        ADD_FAILURE() << "allowed_includes.txt closes a circle: " << c
                      << "\n    drop one arrow: what both sides need goes below them (game/state/ or engine/)";
    for (const std::string& b : broken_ranges(RITMO_SOURCE_DIR, files)) ADD_FAILURE() << b;
    for (const std::string& p : fragment_problems_in(RITMO_SOURCE_DIR, "game/state/kinds.def", "game/state/kinds", true))
        ADD_FAILURE() << p;
    for (const std::string& p : fragment_problems_in(RITMO_SOURCE_DIR, "game/state/globals.def", "game/state/globals", false))
        ADD_FAILURE() << p;
    for (const std::string& p : fragment_problems_in(RITMO_SOURCE_DIR, "game/state/sprites.def", "game/state/sprites", true))
        ADD_FAILURE() << p;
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
             {"engine/core/world.cpp", "tools/course.h", true},
             {"game/startup/curtains.cpp", "platform/headless/headless.h", true},
             {"game/startup/curtains.cpp", "SDL2/SDL.h", true},
             {"game/startup/curtains.cpp", "engine/core/world.h", false},
             {"game/startup/curtains.cpp", "tools/autoplay.h", true},
             {"game/state/assets.h", "tools/packs.h", true},
             {"game/registry.cpp", "tools/levelgen.h", true},
             {"game/state/assets.h", "game/startup/curtains.h", true},
             {"game/state/assets.h", "game/state/sprites.def", false},
             {"game/menus/menu_principal.cpp", "game/startup/curtains.h", true},
             {"game/runner/o_player_06.h", "game/contacts/collision_parent.h", false},
             {"game/contacts/collision_parent.h", "game/runner/o_player_06.h", true},
             {"game/startup/register.cpp", "game/registry.h", false},
             {"game/startup/o_inicio.cpp", "game/game.h", true},
             {"game/registry.cpp", "game/startup/curtains.h", false},
             {"game/startup/jump_zones.cpp", "../runner/o_player_04.h", true},
             {"game/runner/o_player_04.cpp", "../../engine/core/world.h", true},
             {"game/runner/o_player_04.cpp", "game/runner/../contacts/landing.h", true},
             {"tools/autoplay.cpp", "../game/state/kinds.h", true},
             {"tests/game/play_room.cpp", "../support/scenario.h", true},
             {"bench/bench_level.cpp", "support/../support/level.h", true},
             {"tools/autoplay.cpp", "game/state/kinds.h", false},
             {"tests/platform/sdl/window_test.cpp", "SDL.h", false},
             {"platform/headless/headless.cpp", "SDL.h", true},
             {"platform/sdl/renderer.cpp", "SDL.h", false},
             {"app/main.cpp", "platform/headless/headless.h", false},
         }) {
        EXPECT_EQ(!broken_rule(file, include, allowed).empty(), broken) << file << " -> " << include;
    }
}

TEST(Walls, AllowedArrowsThatCloseACircleAreCaught) {
    struct Case { Allowed allowed; std::vector<std::string> circles; };
    for (const auto& [allowed, expected] : std::vector<Case>{
             {{{"game/runner", "game/contacts"}, {"game/contacts", "game/visuals"}, {"game/runner", "game/visuals"}}, {}},
             {{{"game/runner", "game/contacts"}, {"game/contacts", "game/runner"}},
              {"game/contacts -> game/runner -> game/contacts"}},
             {{{"game/runner", "game/contacts"}, {"game/contacts", "game/startup"}, {"game/startup", "game/runner"},
               {"game/menus", "game/startup"}},
              {"game/contacts -> game/startup -> game/runner -> game/contacts"}},
             {{{"game/a", "game/b"}, {"game/b", "game/a"}, {"game/b", "game/c"}, {"game/c", "game/a"}},
              {"game/a -> game/b -> game/a", "game/a -> game/b -> game/c -> game/a"}},
         }) {
        EXPECT_EQ(circles(allowed), expected);
    }
}

TEST(Walls, RangesOfKindNumbersAreCaught) {
    struct Case { const char* text; std::vector<int> lines; };
    for (const auto& [text, lines] : std::vector<Case>{
             {"bool is_orb(int kind) { return kind >= k::OBJ_99_ORB_JUMP && kind <= k::OBJ_112_ORB_FLIP_JUMP; }", {1}},
             {"if (k::O_COINS_01 <= kind) ok();", {1}},
             {"if (k::O_COINS_10 > kind) ok();", {1}},
             {"if (kind<k::O_PLAYER_07) ok();", {1}},
             {"if (body.kind() > k::O_PLAYER_01) ok();", {1}},
             {"for (int c = k::O_COINS_01; c <= k::O_COINS_10; ++c) t.on(c, touch);", {1}},
             {"if (k::OBJ_99_ORB_JUMP + 13 >= kind) ok();", {1}},
             {"if (kind >=\n        k::OBJ_99_ORB_JUMP) ok();", {1}},
             {"// a comment: kind >= k::OBJ_99_ORB_JUMP\nok();", {}},
             {"/* kind >= k::OBJ_99_ORB_JUMP */ ok();", {}},
             {"puts(\"kind >= k::OBJ_99_ORB_JUMP\");", {}},
             {"if (kind == k::OBJ_99_ORB_JUMP || kind != k::OBJ_100_ORB_JUMP_LOW) ok();", {}},
             {"struct of<k::NONE> { using type = Instance; };", {}},
             {"auto t = tag<k::O_PLAYER_01>{};", {}},
             {"out << k::O_PLAYER_01 << '\\n';", {}},
             {"if (w.count(k::objtramp) > 1) destroy();", {}},
             {"const Instance* i = w.first(k::O_GG); if (i->x > 0) ok();", {}},
             {"ok();\nif (kind > k::O_PLAYER_01) ok();\nok();", {2}},
         }) {
        EXPECT_EQ(range_comparisons(text), lines) << text;
    }
}

TEST(Walls, TheRangeRuleCoversGameAndToolsButNotTheTables) {
    EXPECT_TRUE(range_rule_covers("game/contacts/rewards.cpp"));
    EXPECT_TRUE(range_rule_covers("tools/autoplay.cpp"));
    EXPECT_TRUE(range_rule_covers("game/registry.cpp"));
    EXPECT_FALSE(range_rule_covers("game/state/kind_classes.h"));
    EXPECT_FALSE(range_rule_covers("engine/core/kinds.cpp"));
    EXPECT_FALSE(range_rule_covers("tests/game/state/kind_classes_test.cpp"));
}

TEST(Walls, EveryFragmentIsIncludedOnceByItsTable) {
    const std::string table = "#include \"game/state/kinds/demo.def\"\n#include \"game/state/kinds/menus.def\"\n"
                              "#include \"game/state/kinds/menus.def\"\n// #include \"game/state/kinds/links.def\"\n";
    const std::map<std::string, std::string> headers = {
        {"demo.h", "#define RITMO_KIND_ROWS \"game/state/kinds/demo.def\""},
        {"menus.h", "#define RITMO_KIND_ROWS \"game/state/kinds/demo.def\""},
    };
    EXPECT_EQ(fragment_problems("kinds.def", table, "game/state/kinds", {"demo.def", "links.def", "menus.def"}, &headers),
              (std::vector<std::string>{
                  "kinds.def includes game/state/kinds/links.def 0 times, not once",
                  "game/state/kinds/links.h does not give the numbers of game/state/kinds/links.def",
                  "kinds.def includes game/state/kinds/menus.def 2 times, not once",
                  "game/state/kinds/menus.h does not give the numbers of game/state/kinds/menus.def",
              }));
    EXPECT_TRUE(fragment_problems("globals.def", "#include \"game/state/globals/menus.def\"\n", "game/state/globals",
                                  {"menus.def"}, nullptr)
                    .empty());
}

}  // namespace
}  // namespace ritmo
