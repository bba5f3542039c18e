// The menu walks of tests/walks/: scripted taps played by the ritmo executable from an
// empty save folder (or from the one another walk left), each checked against the lines
// at its end: "# steps N", "# room NAME", "# global NAME VALUE" (NAME[i] for an element),
// "# ini SECTION KEY VALUE", "# file NAME SECTION KEY VALUE" (a key of an INI file of the
// save folder, VALUE the rest of the line), "# nofile NAME", "# ended", "# browser STEP
// CALL", "# adverts STEP CALL" and "# dialogs STEP CALL" (together, in order, every call
// the state file names for that service; a dialog's text up to its first line break),
// and optionally
// "# after WALK", "# args ..." and "# save FILE", which starts the walk from a save folder
// whose "data.ini" is a copy of FILE (paths in them from the source tree's top folder).
// Lines "# screen STEP NAME" are for the screenshots script and change nothing here.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/ini.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

namespace fs = std::filesystem;

using testing::slurp;

std::string walks_folder() { return std::string(RITMO_TEST_DIR) + "/walks"; }

struct Walk {
    std::string name;   // file name without ".txt"
    int steps = 0;
    std::string after;
    std::string save;   // the "data.ini" the walk starts from; "" for an empty folder
    std::vector<std::string> args;
    struct Check {
        std::string what, a, b, c, d;
    };
    std::vector<Check> checks;
    // The calls each service must have had, "STEP CALL", by service.
    std::map<std::string, std::vector<std::string>> calls;
};

Walk read_walk(const std::string& name) {
    Walk w;
    w.name = name;
    std::ifstream in(walks_folder() + "/" + name + ".txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string hash, what;
        if (!(words >> hash >> what) || hash != "#") continue;
        if (what == "steps") words >> w.steps;
        else if (what == "after") words >> w.after;
        else if (what == "save") words >> w.save;
        else if (what == "args")
            for (std::string a; words >> a;) w.args.push_back(a);
        else if (what == "browser" || what == "adverts" || what == "dialogs") {
            // Only "STEP CALL": a comment may begin with the same word.
            long long step = 0;
            std::string call;
            if (words >> step && std::getline(words >> std::ws, call) && !call.empty())
                w.calls[what].push_back(std::to_string(step) + " " + call);
        } else if (what == "file") {
            Walk::Check c{what, "", "", "", ""};
            words >> c.a >> c.b >> c.c;
            std::getline(words >> std::ws, c.d);
            w.checks.push_back(c);
        } else if (what == "room" || what == "global" || what == "ini" || what == "ended" || what == "nofile") {
            Walk::Check c{what, "", "", "", ""};
            words >> c.a >> c.b >> c.c;
            w.checks.push_back(c);
        }
    }
    return w;
}

std::vector<std::string> find_walks() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(walks_folder(), ec))
        if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

int run(const std::vector<std::string>& args, const std::string& log) {
    std::vector<std::string> all = {RITMO_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int none = open("/dev/null", O_RDONLY);
        if (out < 0 || none < 0) _exit(126);
        dup2(none, 0);
        dup2(out, 1);
        dup2(out, 2);
        // Walks name their files from the top of the source tree, as a player of the
        // checkout would.
        if (chdir(RITMO_TEST_DIR "/..") != 0) _exit(125);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

// Plays a walk (and first the walk it starts after) into the save folder `save`.
bool play(const Walk& w, const std::string& save, const std::string& state) {
    if (!w.after.empty() && !play(read_walk(w.after), save, state)) return false;
    if (!w.save.empty()) {
        std::error_code ec;
        fs::copy_file(std::string(RITMO_TEST_DIR) + "/../" + w.save, save + "/data.ini",
                      fs::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << w.name << ": " << w.save << ": " << ec.message();
        if (ec) return false;
    }
    std::vector<std::string> args = {"--headless", "--steps", std::to_string(w.steps),
                                     "--input", walks_folder() + "/" + w.name + ".txt",
                                     "--save-dir", save, "--state", state};
    args.insert(args.end(), w.args.begin(), w.args.end());
    const int status = run(args, save + "/../" + w.name + ".log");
    EXPECT_EQ(status, 0) << w.name << ": " << slurp(save + "/../" + w.name + ".log");
    return status == 0;
}

// The value written after "KEY": in the state file's globals (a number, or the element
// of an array), as text; "" when it is missing.
std::string global_value(const std::string& json, const std::string& name) {
    std::string key = name;
    int element = -1;
    if (const auto open = name.find('['); open != std::string::npos) {
        key = name.substr(0, open);
        element = std::atoi(name.c_str() + open + 1);
    }
    const auto globals = json.find("\"globals\":");
    if (globals == std::string::npos) return "";
    auto at = json.find("\"" + key + "\":", globals);
    if (at == std::string::npos) return "";
    at += key.size() + 3;
    if (element >= 0) {
        if (json[at] != '[') return "";
        ++at;
        for (int i = 0; i < element; ++i) at = json.find(',', at) + 1;
    }
    const auto end = json.find_first_of(",]}", at);
    std::string v = json.substr(at, end - at);
    if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

// The calls of one service in the state file's "services", each as "STEP CALL".
std::vector<std::string> service_calls(const std::string& json, const std::string& service) {
    std::vector<std::string> out;
    const auto services = json.find("\"services\":");
    if (services == std::string::npos) return out;
    auto at = json.find("\"" + service + "\":[", services);
    if (at == std::string::npos) return out;
    const auto end = json.find(']', at);
    while ((at = json.find("\"step\":", at)) != std::string::npos && at < end) {
        const long long step = std::atoll(json.c_str() + at + 7);
        at = json.find("\"call\":\"", at) + 8;
        std::string call;
        for (; at < json.size() && json[at] != '"'; ++at) {
            // A dialog's later lines name this machine's folders.
            if (service == "dialogs" && json.compare(at, 2, "\\n") == 0) break;
            if (json[at] == '\\' && at + 1 < json.size()) ++at;
            call += json[at];
        }
        out.push_back(std::to_string(step) + " " + call);
    }
    return out;
}

class MenuWalk : public ::testing::TestWithParam<std::string> {};

TEST_P(MenuWalk, EndsWhereItsLinesSay) {
    const Walk w = read_walk(GetParam());
    ASSERT_GT(w.steps, 0) << "a walk names its steps";
    testing::TempFolder dir;
    const std::string save = dir.file("save"), state = dir.file("state.json");
    fs::create_directories(save);
    ASSERT_TRUE(play(w, save, state));
    const std::string json = slurp(state);
    for (const Walk::Check& c : w.checks) {
        SCOPED_TRACE(c.what + " " + c.a + " " + c.b + " " + c.c);
        if (c.what == "room") EXPECT_NE(json.find("\"room\":\"" + c.a + "\""), std::string::npos) << json.substr(0, 60);
        else if (c.what == "ended") EXPECT_NE(json.find("\"ended\":true"), std::string::npos);
        else if (c.what == "global") EXPECT_DOUBLE_EQ(std::atof(global_value(json, c.a).c_str()), std::atof(c.b.c_str()))
            << global_value(json, c.a);
        else if (c.what == "ini") {
            IniFile ini;
            ini.open(save + "/data.ini");
            EXPECT_DOUBLE_EQ(ini.read_real(c.a, c.b, -12345), std::atof(c.c.c_str()));
        } else if (c.what == "file") {
            IniFile ini;
            EXPECT_TRUE(ini.open(save + "/" + c.a)) << c.a;
            EXPECT_EQ(ini.read_string(c.b, c.c, "(missing)"), c.d);
        } else if (c.what == "nofile") {
            EXPECT_FALSE(fs::exists(save + "/" + c.a));
        }
    }
    for (const auto& [service, calls] : w.calls) EXPECT_EQ(service_calls(json, service), calls) << service;
}

INSTANTIATE_TEST_SUITE_P(Walks, MenuWalk, ::testing::ValuesIn(find_walks()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
}  // namespace ritmo
