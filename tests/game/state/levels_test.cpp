// The level rows: one per level room, each room one the game has; every room the browser,
// a pack page or a classic slot enters is a row; the coins and track columns say what the
// room holds and what its music starts.
#include "game/state/levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "game/menus/classic_levels.h"
#include "game/menus/pack_pages.h"
#include "game/state/assets.h"
#include "game/state/catalogue.h"
#include "game/state/kinds/level_life.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

TEST(LevelRows, EachRowIsARoomOfItsOwn) {
    std::set<std::string> rooms;
    for (const LevelRow& r : levels()) {
        EXPECT_TRUE(rooms.insert(r.room).second) << r.room << " has one row";
        EXPECT_GE(game_assets().rooms.find(r.room), 0) << r.room << " has a room file";
        EXPECT_NE(std::string(r.pack), "") << r.room;
        EXPECT_EQ(level_room(r.room), &r);
    }
    EXPECT_EQ(level_room("R_DEV_CUBE"), nullptr) << "a development room is no level";
    EXPECT_EQ(level_room("MENU_PRINCIPAL"), nullptr);
}

TEST(LevelRows, EveryCatalogueEntryAndPackPageEntersALevelRow) {
    for (const CatalogueEntry& e : catalogue()) EXPECT_NE(level_room(e.room), nullptr) << e.index << " " << e.room;
    int count = 0;
    const PackScreen* screens = pack_screens(count);
    int entries = 0;
    for (int i = 0; i < count; ++i) {
        if (!screens[i].rows) continue;
        for (int p = 0; p < screens[i].pages; ++p) {
            const std::string_view room = screens[i].rows[p].room;
            if (room.empty()) continue;   // a last page: no level
            EXPECT_NE(level_room(room), nullptr) << screens[i].room << " page " << p + 1 << ": " << room;
            ++entries;
        }
    }
    EXPECT_EQ(entries, 1 + 3 + 5 + 5 + 3) << "BR, QL, SW, DN and SP";
    int classics = 0;
    for (int page = 1; page <= 2; ++page) {
        for (int slot = 1; slot <= 3; ++slot) {
            const ClassicOffer* offer = classic_offer(page, slot);
            ASSERT_NE(offer, nullptr) << page << "/" << slot;
            if (offer->room.empty()) continue;   // the vault slot
            EXPECT_NE(level_room(offer->room), nullptr) << "classic " << page << "/" << slot << ": " << offer->room;
            ++classics;
        }
    }
    EXPECT_EQ(classics, 5);
}

// A row has coins exactly when its room holds a coin.
TEST(LevelRows, TheCoinsColumnIsWhatTheRoomHolds) {
    const KindTable& kinds = game_assets().kinds;
    for (const LevelRow& r : levels()) {
        const RoomDesc* d = game_assets().rooms.get(game_assets().rooms.find(r.room));
        ASSERT_NE(d, nullptr) << r.room;
        const bool coins = std::any_of(d->instances.begin(), d->instances.end(), [&](const PlacedInstance& p) {
            const std::string_view name = p.kind >= 0 ? kinds.name_of(p.kind) : std::string_view(p.kind_name);
            return name.starts_with("O_COINS_");
        });
        EXPECT_EQ(r.coins, coins) << r.room;
    }
}

// The level music of a room's set-up starts the row's track as the row says it loops,
// and nothing else; a room with a track of its own is one its flags and identity value
// leave silent (the level music tests play each in its room, where it starts its own).
TEST(LevelRows, TheTrackColumnIsWhatTheLevelMusicStarts) {
    int silent = 0, own = 0;
    for (const LevelRow& r : levels()) {
        testing::Scenario s;
        s.start("R_ENGINE_DEMO");
        s.g().world[1] = 0;   // the start-up's adventure value, which a level room clears
        (*game_assets().rooms.setup(r.room))(s.world());
        s.world().create_instance(k::O_MUSICA_DARKNESS, 0, 0);
        std::set<std::pair<int, bool>> started;
        for (const Audio::Voice& v : s.world().audio().voices()) started.insert({v.sound, v.loop});
        if (r.own_track) {
            EXPECT_NE(r.track, k::NONE) << r.room;
            EXPECT_TRUE(started.empty()) << r.room << " has a track of its own only where the flags give none";
            EXPECT_EQ(own_track_row(r.room), &r);
            ++own;
        } else if (r.track == k::NONE) {
            EXPECT_TRUE(started.empty()) << r.room << " starts no track";
            ++silent;
        } else {
            EXPECT_EQ(started, (std::set<std::pair<int, bool>>{{r.track, r.track_loops}})) << r.room;
            EXPECT_EQ(own_track_row(r.room), nullptr) << r.room;
        }
    }
    EXPECT_EQ(silent, 0) << "every level room starts a track";
    EXPECT_EQ(own, 16);
    EXPECT_EQ(own_track_row("MENU_PRINCIPAL"), nullptr);
}

}  // namespace
}  // namespace ritmo
