// The cube's vocabulary: each piece, in its easiest and its hardest form, laid alone in a
// small room of the test's own (a run-up, the piece, the level end) and completed by the
// automatic player at 60 and at 30 steps per second, every press with a window a person
// can hit, and the floor back at its base height where the piece ends.
#include "tools/recipes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state/assets.h"
#include "tools/autoplay.h"
#include "tools/course.h"

namespace ritmo {
namespace {

constexpr int piece_at = 600;

std::unique_ptr<GameAssets> assets_with(const std::string& room, const std::string& text) {
    std::unique_ptr<GameAssets> assets = load_game_assets();
    std::vector<RoomProblem> problems;
    RoomDesc desc = parse_room(text, room + ".room", problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().text()) << "\n" << text;
    assets->rooms.add(std::move(desc));
    assets->rooms.set_setup(room, *assets->rooms.setup("R_DEV_CUBE"));
    return assets;
}

TEST(Recipes, EachPieceIsCompletedAtBothRatesWithWindowsAPersonCanHit) {
    // The narrowest true window each piece allows at 60, the later presses planned again
    // (at 30, half, rounded up); 0 where the piece asks for no press.
    struct Case {
        Piece piece;
        int presses_least;
        int window;
    };
    const Case cases[] = {
        {PLATFORM, 1, 6}, {STAIRS, 2, 6}, {RAISED, 2, 6}, {GAP, 2, 6},  {PILLAR, 1, 6},
        {UNDERPASS, 1, 6}, {EDGE, 2, 6},  {PAD_UP, 0, 0}, {ORB_UP, 2, 2}, {FLIP, 1, 6},
    };
    for (const Case& c : cases) {
        for (double hard : {0.0, 1.0}) {
            const std::string room = "R_TEST_PIECE";
            Terrain ground(4000);
            std::vector<Placed> things;
            Ground g{ground, things};
            const int span = lay_piece(c.piece, g, piece_at, hard);
            const std::string name = piece_names(c.piece).front();
            SCOPED_TRACE(name + (hard > 0 ? ", hardest" : ", easiest"));
            ASSERT_GT(span, 0);
            EXPECT_EQ(ground.floor_cells(piece_at + span), 0) << "the floor is back at its base";
            EXPECT_EQ(ground.ceiling_cells(piece_at + span), 0);
            const int end = piece_at + span + 600;
            const std::string text = course_room_text(room, {name}, ground, things, end);
            const auto assets = assets_with(room, text);
            for (int fps : {60, 30}) {
                const AutoplayResult r = autoplay(*assets, room, fps);
                ASSERT_TRUE(r.completed) << fps << ": " << r.why << "\n" << text;
                EXPECT_TRUE(replay_completes(*assets, room, fps, r.script, r.steps)) << fps;
                EXPECT_GE(static_cast<int>(r.choices.size()), c.presses_least) << fps << "\n" << r.script;
                const int want = fps == 60 ? c.window : (c.window + 1) / 2;
                if (!r.choices.empty()) EXPECT_GE(r.narrowest_true, want) << fps << "\n" << r.script << "\n" << text;
            }
        }
    }
}

}  // namespace
}  // namespace ritmo
