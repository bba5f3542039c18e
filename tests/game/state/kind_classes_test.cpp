// What the kind table's compile-time check takes as a kind's class: through code-less
// kinds to the nearest ancestor with a class, and through plain helper classes to the
// nearest kind class below them.
#include "game/state/kind_classes.h"

#include <gtest/gtest.h>

#include "game/demo/engine_demo.h"
#include "game/startup/language.h"
#include "game/state/assets.h"
#include "game/state/kinds/demo.h"
#include "game/state/kinds/startup.h"

namespace ritmo {
namespace {

using kind_classes::kind_above;
using kind_classes::of;

// A plain class over a kind class, and a kind class over it.
class DemoBlockHelper : public DEMO_BLOCK {};
class DemoBlockChild : public Kind<DemoBlockChild, DemoBlockHelper> {};

static_assert(std::is_same_v<of<k::DEMO_HEAVY_BLOCK>::type, DEMO_BLOCK>, "code-less: the parent's class");
static_assert(std::is_same_v<of<k::DEMO_BALL>::type, DEMO_BALL>);
static_assert(std::is_same_v<of<k::NONE>::type, Instance>);
static_assert(std::is_same_v<kind_above<DemoBlockChild::parent_type>::type, DEMO_BLOCK>);
static_assert(std::is_same_v<kind_above<DEMO_BLOCK>::type, DEMO_BLOCK>);
static_assert(std::is_same_v<kind_above<LanguageButton>::type, Instance>, "a helper straight over Instance");
static_assert(std::is_same_v<kind_above<Instance>::type, Instance>);

TEST(KindClasses, EveryKindMakesAnInstanceOfItsNearestClass) {
    const KindTable& kinds = game_assets().kinds;
    for (const KindInfo& info : kinds.all()) {
        std::unique_ptr<Instance> made = kinds.make(info.number);
        ASSERT_NE(made, nullptr) << info.name;
        EXPECT_EQ(made->kind(), info.number) << info.name;
    }
    EXPECT_NE(dynamic_cast<DEMO_BLOCK*>(kinds.make(k::DEMO_HEAVY_BLOCK).get()), nullptr);
    EXPECT_NE(dynamic_cast<LanguageButton*>(kinds.make(k::O_LENGUAJE_english).get()), nullptr);
}

}  // namespace
}  // namespace ritmo
