// A save-state restore brings the run back and leaves the player's progress alone.
#include <gtest/gtest.h>

#include "game/startup/save_file.h"
#include "tests/game/startup/save_support.h"

namespace ritmo {
namespace {

using save_test::number_in;
using save_test::read_doc;
using testing::Scenario;

// A free-movement level: a save point, then a coin, a death that restores the save point,
// and another coin. Each coin writes the whole coin section from the shared state.
TEST(RestoreProgress, ACoinTakenAfterTheSavePointSurvivesTheDeath) {
    Scenario s;
    s.start("Valores");
    s.step(3);
    s.world().save_state("worlds");

    s.g().moneda01 = 1;
    s.g().monedasxd = 1;
    save_coins(s.world());
    s.g().gravedad[0] = -1;   // the run goes on upside down, then dies
    s.g().anuncio[0] = 4;     // the death is counted for advertising

    s.world().restore_state("worlds");
    s.step();
    EXPECT_EQ(s.g().gravedad[0], 1) << "the run state comes back";
    EXPECT_EQ(s.g().anuncio[0], 4) << "the death count lives on";
    EXPECT_EQ(s.g().moneda01, 1);

    s.g().moneda02 = 2;
    s.g().monedasxd += 1;
    save_coins(s.world());
    const IniDocument doc = read_doc(s);
    EXPECT_EQ(number_in(doc, "monedas", "global.moneda01"), 1.0) << "the first coin is still in the file";
    EXPECT_EQ(number_in(doc, "monedas", "global.moneda02"), 2.0);
    EXPECT_EQ(number_in(doc, "monedas", "global.monedasxd"), 2.0);
}

// Every key of the save file, and the two that only level completion writes, keep the
// value they have when the restore comes.
TEST(RestoreProgress, EverySavedGlobalKeepsItsPresentValue) {
    Scenario s;
    s.start("Valores");
    s.step(3);
    s.world().save_state("s");
    double v = 100;
    s.g().visit_saved([&v](std::string_view, const std::string&, double& value, double) { value = ++v; });
    s.g().winderstered = s.g().winnerlullaby = 7;
    s.world().restore_state("s");
    s.step();
    v = 100;
    s.g().visit_saved([&v](std::string_view, const std::string& key, double& value, double) {
        EXPECT_EQ(value, ++v) << key;
    });
    EXPECT_EQ(s.g().winderstered, 7);
    EXPECT_EQ(s.g().winnerlullaby, 7);
}

}  // namespace
}  // namespace ritmo
