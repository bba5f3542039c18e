// The ritmo executable's command line, run as a separate program: the headless run, its
// state file, its mistakes, and golden hashes of the engine demo room.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/io/ini.h"
#include "game/state/assets.h"
#include "tests/support/ritmo_process.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::slurp;

using testing::Outcome;
using testing::run_ritmo;

// ---- a small JSON reader, enough to check the state file's shape ----

struct Json;
using JsonObject = std::map<std::string, Json>;
using JsonArray = std::vector<Json>;
// One JSON value. Arrays and objects are held through shared pointers because the type is not
// complete yet where it names them, which also means that copies share their contents. A value not
// yet filled in is null, the first alternative.
struct Json {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>> v;
    bool is_number() const { return std::holds_alternative<double>(v); }
    bool is_text() const { return std::holds_alternative<std::string>(v); }
    bool is_bool() const { return std::holds_alternative<bool>(v); }
    // Gives null for a value of another kind, so a test can assert on the pointer before using it.
    // `number` and `text` throw instead, so check the kind first where a clear failure message
    // matters.
    const JsonArray* array() const {
        auto p = std::get_if<std::shared_ptr<JsonArray>>(&v);
        return p ? p->get() : nullptr;
    }
    const JsonObject* object() const {
        auto p = std::get_if<std::shared_ptr<JsonObject>>(&v);
        return p ? p->get() : nullptr;
    }
    double number() const { return std::get<double>(v); }
    const std::string& text() const { return std::get<std::string>(v); }
};

// A recursive reader over one cursor, `i_`: each step that succeeds leaves it just past what it
// took, and a failure ends the whole read without putting it back. The text is only viewed, so it
// must live as long as the reader; a temporary string in the same expression does. The values read
// own their strings.
class JsonReader {
public:
    explicit JsonReader(std::string_view s) : s_(s) {}
    // False when the text is not one whole, well-formed JSON value.
    bool read(Json& out) {
        if (!value(out)) return false;
        blanks();
        // Anything but blanks after the value makes the read fail, so {} x is refused although it
        // begins with a good value.
        return i_ == s_.size();
    }

private:
    void blanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    // Moves the cursor only on a match, which lets `value` try one word after another from the
    // same place.
    bool literal(std::string_view word) {
        if (s_.substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }
    bool string(std::string& out) {
        if (i_ >= s_.size() || s_[i_] != '"') return false;
        for (++i_; i_ < s_.size(); ++i_) {
            const char c = s_[i_];
            if (c == '"') {
                ++i_;
                return true;
            }
            // JSON allows no raw control characters in a string. The cast matters where char is
            // signed: the bytes of UTF-8 letters would be negative, and so below 0x20.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (++i_ >= s_.size()) return false;
            const char e = s_[i_];
            if (e == 'u') {
                // The cursor is on the u, so the four digits end at `i_ + 4`, which must be inside
                // the text. They are skipped, not decoded: one question mark stands for the
                // character, and the loop's own step then passes the last digit.
                if (i_ + 4 >= s_.size()) return false;
                out += '?';
                i_ += 4;
            } else if (std::string_view("\"\\/bfnrt").find(e) != std::string_view::npos) {
                // The letter after the backslash is kept as it stands: an escaped quote gives a
                // quote, while an escaped n gives the letter n, not a line break.
                out += e;
            } else {
                return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }
    bool value(Json& out) {
        blanks();
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        if (c == '{') {
            auto obj = std::make_shared<JsonObject>();
            ++i_;
            blanks();
            // The empty object is taken here because the loop below demands a key on every turn.
            // For the same reason a comma before the closing brace is refused.
            if (i_ < s_.size() && s_[i_] == '}') {
                ++i_;
            } else {
                for (;;) {
                    blanks();
                    std::string key;
                    if (!string(key)) return false;
                    blanks();
                    if (i_ >= s_.size() || s_[i_++] != ':') return false;
                    // The entry is made first and filled in place; map references stay valid while
                    // nested values are read. A key that comes twice ends up with its last value.
                    if (!value((*obj)[key])) return false;
                    blanks();
                    if (i_ < s_.size() && s_[i_] == ',') { ++i_; continue; }
                    if (i_ < s_.size() && s_[i_] == '}') { ++i_; break; }
                    return false;
                }
            }
            out.v = obj;
            return true;
        }
        if (c == '[') {
            auto arr = std::make_shared<JsonArray>();
            ++i_;
            blanks();
            if (i_ < s_.size() && s_[i_] == ']') {
                ++i_;
            } else {
                for (;;) {
                    // The new element is filled where it lies, which works because nothing adds to
                    // this array until the nested read is back. In [1,] the second element finds a
                    // bracket where a value should be, and the read fails.
                    arr->emplace_back();
                    if (!value(arr->back())) return false;
                    blanks();
                    if (i_ < s_.size() && s_[i_] == ',') { ++i_; continue; }
                    if (i_ < s_.size() && s_[i_] == ']') { ++i_; break; }
                    return false;
                }
            }
            out.v = arr;
            return true;
        }
        if (c == '"') {
            std::string t;
            if (!string(t)) return false;
            out.v = std::move(t);
            return true;
        }
        // The comma operator sets the value and then returns true, so the result says that a value
        // was read, not which one; false and null return true as well.
        if (literal("true")) return out.v = true, true;
        if (literal("false")) return out.v = false, true;
        if (literal("null")) return out.v = nullptr, true;
        // What is left can only be a number. The scan takes any run of number characters and
        // leaves the checking to stod, which must use all of it: 1-2 is scanned as three
        // characters, stod uses one, and the value is refused. Words such as nan never reach stod,
        // as their letters are not in the set.
        const std::size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        while (i_ < s_.size() && std::string_view("0123456789.eE+-").find(s_[i_]) != std::string_view::npos) ++i_;
        if (i_ == start) return false;
        std::size_t used = 0;
        const std::string num(s_.substr(start, i_ - start));
        try {
            out.v = std::stod(num, &used);
        } catch (...) {
            // stod throws on text with no number, such as a lone minus sign, and on one out of
            // range; both count as malformed here.
            return false;
        }
        return used == num.size();
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

// Puts the save folder inside the test's own temporary folder, so a run neither reads nor changes
// the player's saves. Runs given the same `dir` share that folder, and what one run saves is there
// for the next.
std::vector<std::string> headless(const testing::TempFolder& dir, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--save-dir", dir.file("save")};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The state hash the one-line summary ends with.
std::string summary_hash(const std::string& out) {
    // Searches from the end, as the same word may come earlier in the output. The 6 skips the word
    // and its blank, and the next 16 characters are the hash. Without a summary the result is
    // empty, which matches no golden hash.
    const auto at = out.rfind("state ");
    return at == std::string::npos ? "" : out.substr(at + 6, 16);
}

// Two runs with the same arguments except for the state file's name must give equal bytes. The
// first text is then parsed to check its shape and a few known values of the demo room.
TEST(CommandLine, TheSameSeedWritesTheSameStateFileByteForByte) {
    testing::TempFolder dir;
    std::string texts[2];
    for (int i = 0; i < 2; ++i) {
        const std::string file = dir.file("state" + std::to_string(i) + ".json");
        const Outcome r = run_ritmo(
            headless(dir, {"--room", "R_ENGINE_DEMO", "--steps", "120", "--seed", "5", "--state", file}), dir);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("ritmo headless: 120 steps, room R_ENGINE_DEMO"), std::string::npos) << r.out;
        texts[i] = slurp(file);
    }
    ASSERT_FALSE(texts[0].empty());
    EXPECT_EQ(texts[0], texts[1]);

    Json state;
    ASSERT_TRUE(JsonReader(texts[0]).read(state)) << texts[0];
    const JsonObject* top = state.object();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->count("room") && top->at("room").is_text());
    EXPECT_EQ(top->at("room").text(), "R_ENGINE_DEMO");
    ASSERT_TRUE(top->count("step") && top->at("step").is_number());
    EXPECT_EQ(top->at("step").number(), 120);

    ASSERT_TRUE(top->count("instances"));
    const JsonObject* instances = top->at("instances").object();
    ASSERT_NE(instances, nullptr);
    std::map<std::string, std::size_t> counts;
    // One set for all kinds, so an id used by instances of two different kinds is caught too.
    std::set<double> ids;
    for (const auto& [kind, list] : *instances) {
        ASSERT_NE(list.array(), nullptr) << kind;
        counts[kind] = list.array()->size();
        for (const Json& inst : *list.array()) {
            const JsonObject* o = inst.object();
            ASSERT_NE(o, nullptr) << kind;
            for (const char* field : {"id", "x", "y"}) {
                ASSERT_TRUE(o->count(field) && o->at(field).is_number()) << kind << "." << field;
            }
            ASSERT_TRUE(o->count("active") && o->at("active").is_bool()) << kind;
            EXPECT_TRUE(ids.insert(o->at("id").number()).second) << "ids are unique";
            // The box is optional, but when present it holds the low x and y and then the high x
            // and y, which is why 0 is compared with 2 and 1 with 3.
            if (o->count("bbox")) {
                const JsonArray* b = o->at("bbox").array();
                ASSERT_NE(b, nullptr) << kind;
                ASSERT_EQ(b->size(), 4u) << kind;
                for (const Json& n : *b) EXPECT_TRUE(n.is_number()) << kind;
                EXPECT_LE((*b)[0].number(), (*b)[2].number()) << kind;
                EXPECT_LE((*b)[1].number(), (*b)[3].number()) << kind;
            }
        }
    }
    // Indexing the map gives 0 for a kind that is not listed, so its absence shows up as a wrong
    // count and not as an exception.
    EXPECT_EQ(counts["DEMO_BALL"], 2u);
    EXPECT_EQ(counts["DEMO_BLOCK"], 2u);
    EXPECT_EQ(counts["DEMO_HEAVY_BLOCK"], 1u) << "a kind's descendants are listed under their own name";
    EXPECT_EQ(counts["DEMO_TICKER"], 1u) << "placed by number in the room file";
    const JsonObject& block = *instances->at("DEMO_BLOCK").array()->front().object();
    ASSERT_TRUE(block.count("bbox"));
    const JsonArray& b = *block.at("bbox").array();
    EXPECT_EQ(b[0].number(), 0);
    EXPECT_EQ(b[1].number(), 400);
    EXPECT_EQ(b[2].number(), 256);
    EXPECT_EQ(b[3].number(), 432);
    EXPECT_FALSE(instances->at("DEMO_TICKER").array()->front().object()->count("bbox")) << "no shape, no box";

    ASSERT_TRUE(top->count("globals"));
    const JsonObject* globals = top->at("globals").object();
    ASSERT_NE(globals, nullptr);
    ASSERT_TRUE(globals->count("demo_ticks"));
    // A global is a number, a text or an array of these; nothing nested deeper, no object, bool or
    // null may appear.
    for (const auto& [name, value] : *globals) {
        const bool ok = value.is_number() || value.is_text() || value.array() != nullptr;
        EXPECT_TRUE(ok) << name;
        if (const JsonArray* a = value.array()) {
            for (const Json& e : *a) EXPECT_TRUE(e.is_number() || e.is_text()) << name;
        }
    }
    // The first of the 120 steps is the start room's: eleven ticks of a ten-step timer in
    // the 119 steps in the demo room.
    EXPECT_EQ(globals->at("demo_ticks").array()->front().number(), 11);
}

TEST(CommandLine, BadArgumentsExitWithStatusTwoAndTheUsage) {
    testing::TempFolder dir;
    // The cases cover an unknown option, values that are not whole numbers in their entirety
    // (10x), options without their value, empty names, headless options given without --headless,
    // and two window modes at once. A headless run must also say how many steps it takes.
    const std::vector<std::vector<std::string>> cases = {
        {"--frobnicate"},
        {"--headless", "--steps", "abc"},
        {"--headless", "--steps", "-5"},
        {"--headless", "--steps", "10x"},
        {"--headless", "--steps"},
        {"--headless"},
        {"--headless", "--steps", "10", "--fps", "45"},
        {"--headless", "--steps", "10", "--seed", "seven"},
        {"--headless", "--steps", "10", "--screenshot", "shot.png"},
        {"--headless", "--steps", "10", "--screenshot", "12:"},
        {"--headless", "--steps", "10", "--room", ""},
        {"--headless", "--steps", "10", "--save-dir", ""},
        {"--headless", "--steps", "10", "--settings", ""},
        {"--steps", "10"},
        {"--state", "x.json"},
        {"--windowed", "--fullscreen"},
    };
    for (const auto& args : cases) {
        // The quotes around each argument make an empty one visible in a failure message.
        std::string line;
        for (const std::string& a : args) line += "'" + a + "' ";
        const Outcome r = run_ritmo(args, dir);
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_NE(r.err.find("usage: ritmo"), std::string::npos) << line << "\n" << r.err;
        // The colon after the name keeps the usage line's own "usage: ritmo" from satisfying this
        // check, so a separate message is needed.
        EXPECT_NE(r.err.find("ritmo: "), std::string::npos) << "says what was wrong: " << line;
        EXPECT_EQ(r.out, "") << line;
    }
    // Asking for help is no mistake: the same usage goes to standard output, with status 0.
    const Outcome help = run_ritmo({"--help"}, dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: ritmo"), std::string::npos);
}

// These arguments are well formed but name something that does not exist; they end with the same
// status 2 as a malformed command line.
TEST(CommandLine, AnUnknownRoomOrMissingInputFileFails) {
    testing::TempFolder dir;
    const Outcome room = run_ritmo(headless(dir, {"--steps", "5", "--room", "NO_SUCH_ROOM"}), dir);
    EXPECT_EQ(room.status, 2);
    EXPECT_NE(room.err.find("no room named NO_SUCH_ROOM"), std::string::npos) << room.err;
    const Outcome input = run_ritmo(headless(dir, {"--steps", "5", "--input", dir.file("missing.txt")}), dir);
    EXPECT_EQ(input.status, 2);
    EXPECT_NE(input.err.find("cannot read the input file"), std::string::npos) << input.err;
}

// --settings names the file from the working folder; the state file then holds the
// browser's and the adverts' calls, each with the step the input file gives it.
TEST(CommandLine, ASettingsFileGivesTheLinksAndTheStateFileTheirCalls) {
    testing::TempFolder dir;
    const std::string settings = dir.file("links.ini");
    std::ofstream(settings) << "[links]\nstore=https://example.org/store\nweb=javascript:alert(1)\n";
    const std::string script = dir.file("taps.txt"), file = dir.file("state.json");
    // The store button, then where the web button stands (hidden: its address is no web address).
    std::ofstream(script) << "30 press 0 580 935\n31 release 0 580 935\n40 press 0 1540 935\n41 release 0 1540 935\n";
    // The path is made relative to the test's working folder, so it leads to the file only if the
    // executable resolves it from that folder too. The assertion makes sure that an absolute path
    // is not what gets tested.
    const std::string relative = std::filesystem::relative(settings).string();
    ASSERT_NE(relative.front(), '/');
    const Outcome r = run_ritmo(headless(dir, {"--room", "MENU_PRINCIPAL", "--steps", "60", "--input", script,
                                               "--settings", relative, "--state", file}),
                                dir);
    ASSERT_EQ(r.status, 0) << r.err;
    Json state;
    ASSERT_TRUE(JsonReader(slurp(file)).read(state));
    const JsonObject& services = *state.object()->at("services").object();
    const JsonArray& browser = *services.at("browser").array();
    // Both buttons' places were tapped, so exactly one call also proves that the second tap opened
    // nothing.
    ASSERT_EQ(browser.size(), 1u);
    EXPECT_EQ(browser[0].object()->at("step").number(), 33) << "two steps after the release";
    EXPECT_EQ(browser[0].object()->at("call").text(), "open https://example.org/store");
    EXPECT_TRUE(services.at("adverts").array()->empty());

    // The window takes the option too, and is not opened without its file; a folder is no file.
    for (const bool window : {false, true}) {
        const std::vector<std::string> args = {"--settings", window ? dir.path() : dir.file("none.ini")};
        // The window run gets the two arguments alone, since leaving out --headless is what asks
        // for a window. The headless run needs --steps as well, or it would be refused for that
        // and not for the file.
        const Outcome missing = run_ritmo(window ? args : headless(dir, {"--steps", "5", args[0], args[1]}), dir);
        EXPECT_EQ(missing.status, 2) << window;
        EXPECT_NE(missing.err.find("cannot read the settings file"), std::string::npos) << missing.err;
    }
}

TEST(CommandLine, ABadInputLineIsReportedWithFileAndLine) {
    testing::TempFolder dir;
    const std::string script = dir.file("moves.txt");
    std::ofstream(script) << "# taps\n10 press 0 100 100\n12 jump 0 1 2\n14 release 0 100 100\n20 key_press nokey\n";
    const Outcome r = run_ritmo(headless(dir, {"--steps", "30", "--room", "R_ENGINE_DEMO", "--input", script}), dir);
    EXPECT_NE(r.err.find(script + ":3: unknown event 'jump'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(script + ":5: unknown key 'nokey'"), std::string::npos) << r.err;
    EXPECT_EQ(r.status, 2) << "a replay with an unreadable line is not the run it claims to be";
    EXPECT_EQ(r.out.find("ritmo headless:"), std::string::npos) << r.out;
}

// The development room as the command line reaches it: through the start room, a warm-up
// and its restart, then the runner at the play rate with the camera target ahead.
TEST(CommandLine, TheRunnersRoomRunsAtThePlayRateWithTheTargetAhead) {
    testing::TempFolder dir;
    struct Case { const char* fps; double per_step; };
    // Both rates cover the same distance in a second: 60 steps of 10 and 30 steps of 20 are 600.
    // After 300 steps the runner has moved for 283, so it stands at 2930 at 60 and at 5760 at 30,
    // with the target 140 and 130 ahead.
    for (auto [fps, per_step] : {Case{"60", 10}, Case{"30", 20}}) {
        const std::string file = dir.file(std::string("run") + fps + ".json");
        const Outcome r = run_ritmo(
            headless(dir, {"--room", "R_DEV_RUN", "--steps", "300", "--fps", fps, "--state", file}), dir);
        ASSERT_EQ(r.status, 0) << r.err;
        Json state;
        ASSERT_TRUE(JsonReader(slurp(file)).read(state));
        const JsonObject& top = *state.object();
        EXPECT_EQ(top.at("room").text(), "R_DEV_RUN");
        EXPECT_EQ(top.at("globals").object()->at("ya").array()->front().number(), 1) << "the warm-up is over";
        const JsonObject& instances = *top.at("instances").object();
        const JsonObject& runner = *instances.at("object294").array()->front().object();
        const JsonObject& target = *instances.at("O_VIEW_1").array()->front().object();
        // Placed at 100; the speed is set two steps after the restart at the end of step 16.
        EXPECT_EQ(runner.at("x").number(), 100 + per_step * (300 - 17)) << fps;
        EXPECT_EQ(target.at("dimesiones").number(), 150) << fps;
        // The target placed itself in its step, before the runner's motion of that step.
        EXPECT_EQ(target.at("x").number() - runner.at("x").number(), 150 - per_step) << fps;
    }
}

// The state file names view 0 as it was last drawn and the image of the first background
// layer, which a level start picks from 0, 1 and 2.
TEST(CommandLine, TheStateFileNamesTheViewAndTheBackgroundImage) {
    testing::TempFolder dir;
    const std::string file = dir.file("view.json");
    const Outcome r = run_ritmo(headless(dir, {"--room", "R_DEV_RUN", "--steps", "100", "--state", file}), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    Json state;
    ASSERT_TRUE(JsonReader(slurp(file)).read(state));
    const JsonObject& top = *state.object();
    const JsonObject& view = *top.at("view").object();
    // A missing key makes `at` throw, which fails the test just as a value of the wrong kind does.
    for (const char* key : {"x", "y", "width", "height", "angle", "xscale"}) EXPECT_TRUE(view.at(key).is_number()) << key;
    EXPECT_EQ(view.at("width").number(), 889);
    EXPECT_EQ(view.at("height").number(), 500);
    EXPECT_EQ(view.at("angle").number(), 0);
    EXPECT_EQ(view.at("xscale").number(), 1);
    // No seed is given here, so any of the three images is accepted.
    const double image = top.at("background").object()->at("image").number();
    EXPECT_TRUE(image == 0 || image == 1 || image == 2) << image;
}

TEST(CommandLine, GoldenStateHashesOfTheDemoRoom) {
    // A change of either hash must come with its reason in the commit message.
    testing::TempFolder dir;
    // Each rate has its own hash, as the number of steps in a second changes how the room plays.
    // Room, step count, seed and rate are all fixed, because the hash is for exactly this run.
    struct Case { const char* fps; const char* hash; };
    for (auto [fps, hash] : {Case{"60", "54d1aa508122dbf4"}, Case{"30", "d9a702b57f02aad5"}}) {
        const Outcome r = run_ritmo(headless(dir, {"--room", "R_ENGINE_DEMO", "--steps", "240", "--seed", "1", "--fps", fps}), dir);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string got = summary_hash(r.out);
        // Printed on success too, so the current hashes can be read from the test's output.
        std::printf("R_ENGINE_DEMO, 240 steps, seed 1, --fps %s: state %s\n", fps, got.c_str());
        EXPECT_EQ(got, hash) << "--fps " << fps;
    }
}

}  // namespace
}  // namespace ritmo

// ---- a level played from its committed input ----

namespace ritmo {
namespace {

TEST(CommandLine, TheFirstClassicLevelsInputFinishesItRecordsItAndReturnsToItsPage) {
    const std::string input = data_folder() + "/replays/QL_WILDFIRE.txt";
    const std::string text = slurp(input);
    // The step count is kept in the input file itself, in a comment line; the last such line is
    // used. The 8 skips the marker, and stoi stops at the end of the digits.
    const std::size_t at = text.rfind("# steps ");
    ASSERT_NE(at, std::string::npos);
    const int n = std::stoi(text.substr(at + 8));
    testing::TempFolder dir;
    const std::string state = dir.file("state.json");
    // Runs exactly as long as the file says. The save folder is new at this point, so the record
    // checked below can only come from this run.
    Outcome r = run_ritmo(headless(dir, {"--room", "QL_WILDFIRE", "--input", input, "--steps", std::to_string(n),
                                         "--state", state}), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("room QL_WILDFIRE"), std::string::npos) << r.out;
    EXPECT_NE(slurp(state).find("\"O_GG\""), std::string::npos) << "the level end is reached";
    const IniDocument saved = IniDocument::parse(slurp(dir.file("save") + "/data.ini"));
    EXPECT_EQ(saved.number("vantor", "global.winner[01]").value_or(0), 1);

    // The return to the page is pinned to a single step: 100 steps after the input's end the level
    // is still the room, and at 101 it no longer is. Both runs start again from the beginning,
    // with the save the first run left.
    r = run_ritmo(headless(dir, {"--room", "QL_WILDFIRE", "--input", input, "--steps", std::to_string(n + 100)}), dir);
    EXPECT_NE(r.out.find("room QL_WILDFIRE"), std::string::npos) << r.out;
    r = run_ritmo(headless(dir, {"--room", "QL_WILDFIRE", "--input", input, "--steps", std::to_string(n + 101)}), dir);
    EXPECT_NE(r.out.find("room O_MENU_LEVELS"), std::string::npos) << r.out << ": the classic levels' page";
}

}  // namespace
}  // namespace ritmo
