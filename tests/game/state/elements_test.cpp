// The element table against the kind table: every element a level can place has its row,
// once, and what the rows say holds for the kinds the game makes.
#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/element_objects.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/world.h"

namespace ritmo {
namespace {

// Every placeable kind: the OBJ_ kinds (the numbers the editor's level files store) and
// the coins.
bool placeable(std::string_view name) { return name.starts_with("OBJ_") || name.starts_with("O_COINS_"); }

TEST(ElementTable, EveryPlaceableKindHasExactlyOneRow) {
    int placeable_kinds = 0;
    for (const KindInfo& info : game_assets().kinds.all()) {
        if (!placeable(info.name)) continue;
        ++placeable_kinds;
        int rows = 0;
        for (const Element& e : elements) rows += e.kind == info.number ? 1 : 0;
        EXPECT_EQ(rows, 1) << info.name;
    }
    EXPECT_GT(placeable_kinds, 100);
}

TEST(ElementTable, EveryRowIsAKindWithASprite) {
    const GameAssets& a = game_assets();
    for (const Element& e : elements) {
        const KindInfo* info = a.kinds.by_number(e.kind);
        ASSERT_NE(info, nullptr) << e.kind;
        EXPECT_NE(a.sprites.get(e.sprite), nullptr) << info->name;
        EXPECT_EQ(element_row(e.kind), &e) << info->name;
    }
}

TEST(ElementTable, AKindWithoutARowTakesItsNearestAncestorsRow) {
    EXPECT_EQ(element_row(k::O_ORBE_01), nullptr);
    EXPECT_EQ(element_row_of(k::O_ORBE_01), element_row(k::OBJ_99_ORB_JUMP));
    EXPECT_EQ(element_row_of(k::O_PORTAL_OYO_02), element_row(k::OBJ_49_TELEPORT_B_EXIT));
    EXPECT_EQ(element_row_of(k::object294), nullptr);
    EXPECT_EQ(element_row_of(123456), nullptr);
    const KindTable& kinds = game_assets().kinds;
    for (const KindInfo& info : kinds.all()) {
        const Element* e = element_row_of(info.number);
        EXPECT_TRUE(!e || kinds.is_a(info.number, e->kind)) << info.name;
    }
}

// The lists made from the rows keep the rows' order: the particles ask in that order.
TEST(ElementTable, FamilyAndParticleListsFollowTheRows) {
    static_assert(family_kinds<Family::coin>.size() == 10);
    static_assert(family_kinds<Family::coin>.front() == k::O_COINS_01);
    static_assert(family_kinds<Family::orb>.size() == 14);
    for (int orb : family_kinds<Family::orb>) EXPECT_TRUE(in_family(orb, Family::orb));
    const auto& burst = particle_kinds<BURST_PARTICLE>;
    EXPECT_EQ(burst.front(), k::OBJ_38_GRAVITY_NORMAL);
    EXPECT_EQ(burst.back(), k::OBJ_324_SAVE_POINT);
    const auto& element_particle = particle_kinds<ELEMENT_PARTICLE>;
    EXPECT_EQ(element_particle.front(), k::OBJ_81_SPEED_STOP);
    EXPECT_EQ(element_particle.back(), k::OBJ_53_DIRECTION_RIGHT);
}

}  // namespace
}  // namespace ritmo
