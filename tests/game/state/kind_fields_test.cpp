// Every kind of the game, through its one list of fields: each listed field is in the
// state file under its name, moves the state hash, and comes back with a save state.
#include <gtest/gtest.h>

#include "engine/services/services.h"

#include <string>
#include <vector>

#include "game/state/assets.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

// Notes each field's name and gives it a value no creation value has, different by `seed`.
class Scribble : public FieldVisitor {
public:
    explicit Scribble(int seed) : seed_(seed) {}
    std::vector<std::string> names;
    void field(const char* n, double& v) override { names.push_back(n), v = 1000.25 + seed_; }
    void field(const char* n, int& v) override { names.push_back(n), v = 1000 + seed_; }
    void field(const char* n, bool& v) override { names.push_back(n), v = seed_ % 2 == 0; }
    void field(const char* n, std::string& v) override { names.push_back(n), v = "f" + std::to_string(seed_); }

private:
    int seed_;
};

std::string instances_part(const World& w) {
    const std::string json = w.state_json();
    return json.substr(json.find("\"instances\""));
}

TEST(KindFields, EveryListedFieldIsDumpedHashedAndRestored) {
    int with_fields = 0;
    for (const KindInfo& info : game_assets().kinds.all()) {
        testing::Scenario s;
        s.start("R_ENGINE_DEMO");
        // In a level's context: the progress bar removes itself at creation in a menu's.
        s.g().juego[0] = 1;
        // With every effect shown: an effect that a setting hides removes itself at once.
        s.g().dash[0] = 0;
        s.g().particulitas[0] = 1;
        s.g().pobre[0] = 0;
        // On the touch layout: the beat joystick removes itself on desktop.
        s.services().settings.os = OsKind::mobile;
        World& w = s.world();
        Instance* inst = w.create_instance(info.number, 100, 100);
        ASSERT_NE(inst, nullptr) << info.name;
        const Handle h = inst->handle();
        // Asleep, so no handler of its own changes a field between the save and the check.
        w.deactivate_kind(info.number);

        Scribble saved(1);
        inst->visit_fields(saved);
        if (saved.names.empty()) continue;
        ++with_fields;
        const std::string saved_json = instances_part(w);
        for (const std::string& name : saved.names)
            EXPECT_NE(saved_json.find("\"" + name + "\":"), std::string::npos) << info.name << "." << name;
        const std::uint64_t saved_hash = w.state_hash();
        w.save_state("check");

        Scribble changed(2);
        inst->visit_fields(changed);
        EXPECT_NE(w.state_hash(), saved_hash) << info.name;
        w.restore_state("check");
        s.step();
        ASSERT_NE(w.get(h), nullptr) << info.name;
        EXPECT_EQ(instances_part(w), saved_json) << info.name;
    }
    EXPECT_GT(with_fields, 0);
}

}  // namespace
}  // namespace ritmo
