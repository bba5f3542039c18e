// Every committed level input, played as the command line plays it: through the start
// room into the level, at the rate of its file (ROOM.txt and ROOM-coins.txt at 60 steps
// per second, ROOM-30.txt at 30), for the N of its last line "# steps N". It passes when the
// body reached a level end by step N with no death after it, and for a coin run when every
// coin of the room was taken by then. Beside it: every level room file reads
// cleanly, holds a runner and a level end, and has both inputs; and a level room played
// with no input never reaches its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/real.h"
#include "game/game.h"
#include "game/levelflow/level_rooms.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "tests/support/replay_input.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// Development rooms whose run does not end in a completion: their own scenario tests
// cover them (the runner's room has no inputs; the pause room's leave by the pause screen;
// the editor's room ends where the player builds an end).
const std::set<std::string> left_out = {"R_DEV_RUN", "R_DEV_PAUSE", "R_EDITOR"};

struct Replay {
    std::string room;
    int fps;
    std::string file;
    bool coins = false;   // the run takes every coin of the room too
};

std::string replay_folder() { return data_folder() + "/replays"; }

// ROOM.txt with its ROOM-30.txt beside it, in the order of the room names.
std::vector<Replay> find_replays() {
    std::vector<Replay> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(replay_folder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".txt") continue;
        const std::string stem = entry.path().stem().string();
        if (stem.size() > 3 && stem.ends_with("-30")) out.push_back({stem.substr(0, stem.size() - 3), 30, name});
        else if (stem.size() > 6 && stem.ends_with("-coins")) out.push_back({stem.substr(0, stem.size() - 6), 60, name, true});
        else out.push_back({stem, 60, name});
    }
    std::erase_if(out, [](const Replay& r) { return left_out.count(r.room) > 0; });
    std::sort(out.begin(), out.end(), [](const Replay& a, const Replay& b) {
        if (a.room != b.room) return a.room < b.room;
        return a.fps != b.fps ? a.fps > b.fps : a.coins < b.coins;
    });
    return out;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rooms with inputs, each once: one test plays both of a room's files, so that the
// start of a test process is paid once a room.
std::vector<std::string> replayed_rooms() {
    std::vector<std::string> out;
    for (const Replay& r : find_replays())
        if (out.empty() || out.back() != r.room) out.push_back(r.room);
    return out;
}

// The coins of the room in play, taken or not: a coin out of the view is asleep, not gone.
int coins_left(const World& w) {
    int n = 0;
    for (int kind : {k::O_COINS_00, k::O_COINS_01, k::O_COINS_02, k::O_COINS_03, k::O_COINS_04, k::O_COINS_05,
                     k::O_COINS_06, k::O_COINS_07, k::O_COINS_08, k::O_COINS_09, k::O_COINS_10})
        n += w.count_including_inactive(kind);
    return n;
}

// Plays one file; a failure names the file.
void expect_replay_completes(const Replay& r) {
    const std::string script = read_text(replay_folder() + "/" + r.file);
    const std::size_t at = script.rfind("# steps ");
    ASSERT_NE(at, std::string::npos) << r.file << " ends with its step count";
    const int steps = std::stoi(script.substr(at + 8));

    Scenario s(1, r.fps, r.room);
    s.script(script);
    s.start(first_game_room());
    long completed_at = -1;
    int coins_placed = -1, level_ends = -1;
    for (int n = 0; n < steps; ++n) {
        s.step();
        // The room's coins and level ends, counted once the run is in the level room.
        if (coins_placed < 0 && s.room() == r.room) {
            coins_placed = coins_left(s.world());
            level_ends = s.world().count_including_inactive(k::OBJ_300_LEVEL_END);
        }
        if (completed_at < 0 && s.world().exists(k::O_GG)) {
            completed_at = static_cast<long>(s.world().step_count());
            // Leaving the room completes a level too; the body's touch takes a level end.
            EXPECT_LT(s.world().count_including_inactive(k::OBJ_300_LEVEL_END), level_ends)
                << r.file << ": completed at step " << completed_at << " without reaching a level end";
            if (r.coins) {
                EXPECT_GT(coins_placed, 0) << r.file << ": a coin run of a room without coins";
                EXPECT_EQ(coins_left(s.world()), 0)
                    << r.file << ": " << coins_left(s.world()) << " of the room's " << coins_placed
                    << " coins left at the level end";
            }
        }
        if (completed_at >= 0) {
            ASSERT_FALSE(s.world().exists(k::O_MUERTE_01))
                << r.file << ": a death at step " << s.world().step_count() << " after the level end at " << completed_at;
        }
    }
    EXPECT_GE(completed_at, 0) << r.file << ": no level end within " << steps << " steps";
}

class LevelReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelReplay, EachInputReachesTheLevelEndWithNoDeathAfter) {
    for (const Replay& r : find_replays())
        if (r.room == GetParam()) expect_replay_completes(r);
}

INSTANTIATE_TEST_SUITE_P(Rooms, LevelReplay, ::testing::ValuesIn(replayed_rooms()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The culling around the view, done by the world as one change of only what changes state,
// ends every committed input in the very state that its three region passes one after
// another give.
std::uint64_t end_state_hash(const Replay& r, bool cull_in_passes) {
    const testing::ReplayInput input = testing::read_replay(r.file);
    Scenario s(1, r.fps, r.room);
    s.world().cull_in_passes = cull_in_passes;
    s.script(input.script);
    s.start(first_game_room());
    s.step(input.steps);
    return s.world().state_hash();
}

class CullInPasses : public ::testing::TestWithParam<std::string> {};

TEST_P(CullInPasses, EndsEachInputInTheSameState) {
    for (const Replay& r : find_replays()) {
        if (r.room != GetParam()) continue;
        EXPECT_EQ(end_state_hash(r, false), end_state_hash(r, true)) << r.file;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, CullInPasses, ::testing::ValuesIn(replayed_rooms()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The drawing's order, kept from step to step and found from the pictures near the view,
// gives every step of every committed input the very draw list that an order made afresh
// from every awake instance gives.
class DrawListHash {
public:
    void add(const DrawList& list) {
        for (const DrawCommand& c : list.commands()) {
            put(c.layer, c.depth, c.order, c.what.index());
            std::visit([&](const auto& w) { add(w); }, c.what);
        }
    }
    std::uint64_t value() const { return h_; }

private:
    template <class... T>
    void put(const T&... v) {
        (bytes(&v, sizeof v), ...);
    }
    void bytes(const void* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= static_cast<const unsigned char*>(p)[i];
            h_ *= 1099511628211ull;
        }
    }
    void add(const DrawSprite& w) { put(w.sprite, w.frame, w.x, w.y, w.xscale, w.yscale, w.angle, w.blend, w.alpha); }
    void add(const DrawText& w) {
        bytes(w.text.data(), w.text.size());
        put(w.font, w.text.size(), w.x, w.y, w.halign, w.valign, w.colour, w.alpha, w.xscale, w.yscale, w.angle);
    }
    void add(const DrawLine& w) { put(w.x1, w.y1, w.x2, w.y2, w.width, w.colour, w.alpha); }
    void add(const DrawRect& w) { put(w.x1, w.y1, w.x2, w.y2, w.outline, w.colour, w.alpha); }
    void add(const DrawRoundRect& w) { put(w.x1, w.y1, w.x2, w.y2, w.radius, w.outline, w.colour, w.alpha); }
    void add(const DrawCircle& w) { put(w.x, w.y, w.r, w.outline, w.colour, w.alpha); }
    void add(const DrawEffect& w) { put(w.kind, w.x, w.y, w.size, w.colour, w.age); }
    void add(const DrawParticle& w) { put(w.x, w.y, w.size, w.angle, w.colour, w.alpha, w.shape, w.additive); }

    std::uint64_t h_ = 1469598103934665603ull;
};

// Each step's draw list hash over the whole input.
std::vector<std::uint64_t> draw_list_hashes(const Replay& r, bool afresh) {
    const testing::ReplayInput input = testing::read_replay(r.file);
    Scenario s(1, r.fps, r.room);
    s.world().draw_order_afresh = afresh;
    s.script(input.script);
    s.start(first_game_room());
    std::vector<std::uint64_t> out;
    for (int n = 0; n < input.steps; ++n) {
        s.step();
        DrawListHash h;
        h.add(s.draw_list());
        out.push_back(h.value());
    }
    return out;
}

class KeptDrawOrder : public ::testing::TestWithParam<std::string> {};

TEST_P(KeptDrawOrder, DrawsEachStepOfEachInputAsAnOrderMadeAfresh) {
    for (const Replay& r : find_replays()) {
        if (r.room != GetParam()) continue;
        const std::vector<std::uint64_t> kept = draw_list_hashes(r, false), afresh = draw_list_hashes(r, true);
        ASSERT_EQ(kept.size(), afresh.size()) << r.file;
        const auto differ = std::mismatch(kept.begin(), kept.end(), afresh.begin());
        EXPECT_TRUE(differ.first == kept.end()) << r.file << ": the lists part at step " << (differ.first - kept.begin() + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, KeptDrawOrder, ::testing::ValuesIn(replayed_rooms()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Nothing piles up behind the view: a fading picture (a trail square, the body's ghost, a
// ray) that the culling would put to sleep, where it would stand for ever unseen, ends
// instead. The longest level holds about what its file places, to its end. The wave's
// trail, a piece for each change of its input while it rides, is counted apart: it may
// hold a hundred pieces in a long zigzag, and they all end with the ride.
class InstanceCount : public ::testing::TestWithParam<std::string> {};

TEST_P(InstanceCount, StaysNearWhatTheRoomPlacesToTheLevelEnd) {
    const testing::ReplayInput input = testing::read_replay(GetParam() + ".txt");
    Scenario s(1, 60, GetParam());
    s.script(input.script);
    s.start(first_game_room());
    int placed = -1, most = 0;
    for (int n = 0; n < input.steps; ++n) {
        s.step();
        if (s.room() != GetParam()) continue;
        const int now = s.world().count_including_inactive(all_kinds) - s.world().count_including_inactive(k::O_WAVE_LINE);
        if (placed < 0) placed = now;
        most = std::max(most, now);
    }
    ASSERT_GT(placed, 0);
    EXPECT_TRUE(s.world().exists(k::O_GG)) << "the run reached its end";
    EXPECT_LT(most, placed + placed / 4) << "placed " << placed;
    EXPECT_EQ(s.world().count_including_inactive(k::O_WAVE_LINE), 0) << "the wave's trail outlived its ride";
}

INSTANTIATE_TEST_SUITE_P(Rooms, InstanceCount, ::testing::Values("QL_PARTY_TIME"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The level rooms: the rows of the set-up tables that have a room file, and every room
// file that places the runner.
std::vector<std::string> level_room_files() {
    std::vector<std::string> out;
    const RoomTable& rooms = game_assets().rooms;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const RoomDesc& d = *rooms.get(static_cast<int>(i));
        if (d.file.empty()) continue;
        const bool runner = std::any_of(d.instances.begin(), d.instances.end(), [](const PlacedInstance& p) {
            return p.kind == k::object294 || p.kind_name == "object294";
        });
        if (runner || level_room(d.name)) out.push_back(d.name);
    }
    return out;
}

TEST(LevelRoomFiles, EachReadsCleanlyAndHoldsARunnerAndALevelEnd) {
    const std::vector<std::string> rooms = level_room_files();
    EXPECT_TRUE(std::find(rooms.begin(), rooms.end(), "R_DEV_CUBE") != rooms.end()) << "the runner's rooms are found";
    for (const std::string& name : rooms) {
        if (left_out.count(name)) continue;
        const std::string file = data_folder() + "/rooms/" + name + ".room";
        std::vector<RoomProblem> problems;
        const RoomDesc again = parse_room(read_text(file), file, problems);
        EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front().text());
        int runners = 0, ends = 0;
        for (const PlacedInstance& p : again.instances) {
            int kind = game_assets().kinds.number_of(p.kind_name);
            if (kind < 0 && !p.kind_name.empty() && std::all_of(p.kind_name.begin(), p.kind_name.end(), ::isdigit) &&
                game_assets().kinds.by_number(std::stoi(p.kind_name)))
                kind = std::stoi(p.kind_name);
            EXPECT_GE(kind, 0) << name << ": unknown kind " << p.kind_name << " at line " << p.line;
            runners += kind == k::object294;
            ends += kind == k::OBJ_300_LEVEL_END;
        }
        EXPECT_EQ(runners, 1) << name;
        EXPECT_GE(ends, 1) << name;
    }
}

TEST(LevelRoomFiles, EachHasItsInputsAtBothRates) {
    std::set<std::string> have;
    for (const Replay& r : find_replays()) have.insert(r.file);
    for (const std::string& name : level_room_files()) {
        if (left_out.count(name)) continue;
        EXPECT_TRUE(have.count(name + ".txt")) << name << ": no input at 60";
        EXPECT_TRUE(have.count(name + "-30.txt")) << name << ": no input at 30";
    }
}

// Every room with a coin run has every coin to take; rooms with coins and no coin run are
// named once coin runs exist at all.
TEST(LevelRoomFiles, EachRoomWithCoinsHasItsCoinRun) {
    std::set<std::string> with_run;
    for (const Replay& r : find_replays())
        if (r.coins) with_run.insert(r.room);
    if (with_run.empty()) GTEST_SKIP() << "no coin runs are committed yet";
    for (const std::string& name : level_room_files()) {
        if (left_out.count(name) || name.starts_with("R_DEV_")) continue;
        const RoomDesc* d = game_assets().rooms.get(game_assets().rooms.find(name));
        ASSERT_TRUE(d) << name;
        const bool coins = std::any_of(d->instances.begin(), d->instances.end(), [](const PlacedInstance& p) {
            return p.kind_name.starts_with("O_COINS_") || (p.kind >= k::O_COINS_01 && p.kind <= k::O_COINS_00);
        });
        if (coins) {
            EXPECT_TRUE(with_run.count(name)) << name << ": coins, and no " << name << "-coins.txt";
        }
    }
}

// The level rooms (not the development rooms) with their committed run at 60.
std::vector<std::string> idle_rooms() {
    std::vector<std::string> out;
    for (const std::string& r : replayed_rooms())
        if (!r.starts_with("R_DEV_") && level_room(r)) out.push_back(r);
    return out;
}

// A level asks something of its player: with no input at all the auto-run body meets an
// obstacle and dies before the level end. A free-movement body given no input stands where
// it begins, which is safe; there, neither standing still nor walking right with D and
// never jumping reaches the level end in the steps the committed run takes.
class IdleRun : public ::testing::TestWithParam<std::string> {};

TEST_P(IdleRun, NeverReachesTheLevelEnd) {
    const std::string room = GetParam();
    const int steps = testing::read_replay(room + ".txt").steps;
    ASSERT_GT(steps, 0);
    const LevelRoom* row = level_room(room);
    const bool free_movement = row && real_eq(row->play_mode, 2);
    for (const char* input : free_movement ? std::vector<const char*>{"", "1 key_press D\n"}
                                           : std::vector<const char*>{""}) {
        Scenario s(1, 60, room);
        s.script(input);
        s.start(first_game_room());
        bool died = false, completed = false;
        for (int n = 0; n < steps && !completed && !(died && !free_movement); ++n) {
            s.step();
            died = died || s.world().exists(k::O_MUERTE_01);
            completed = s.world().exists(k::O_GG);
        }
        EXPECT_FALSE(completed) << room << (*input ? " with D held" : " with no input") << " reached the level end";
        if (!free_movement) {
            EXPECT_TRUE(died) << room << ": no death with no input in " << steps << " steps";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, IdleRun, ::testing::ValuesIn(idle_rooms()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Without input the runner takes the cube into the first obstacle: the death, and the room
// starting again 60 steps later.
TEST(LevelRoomFiles, WithoutInputTheFirstClassicLevelDiesAndStartsAgain) {
    Scenario s(1, 60, "QL_WILDFIRE");
    s.start(first_game_room());
    ASSERT_TRUE(s.step_until([&] { return s.world().exists(k::O_MUERTE_01); }, 600));
    EXPECT_EQ(s.room(), "QL_WILDFIRE");
    EXPECT_FALSE(s.world().exists(k::O_GG));
    s.step(60);
    EXPECT_FALSE(s.world().exists(k::O_MUERTE_01)) << "the room started again";
    ASSERT_TRUE(s.first(k::O_PLAYER_01));
    EXPECT_LT(s.first(k::O_PLAYER_01)->x, 200) << "back at the start";
}

}  // namespace
}  // namespace ritmo
