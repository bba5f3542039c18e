// tests/platform/headless/dialogs_test.cpp
// The overlay dialogs on the headless backend: the input script answers them as a
// player does, and the world sees none of that input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/overlay_dialogs.h"
#include "platform/headless/headless.h"
#include "tests/support/engine_world.h"

namespace ritmo {
namespace {

constexpr int asker_kind = 1;

// What the world let through to the game, step by step ("5 answer 1 ok Bo").
inline std::vector<std::string> seen;

// Asks at step 2 and notes every key, click, typed text and answer it is given.
class Asker : public Kind<Asker, Instance> {
public:
    bool question = false;   // a yes-or-no question instead of a text prompt

    void on_step() override {
        const std::uint64_t n = world().step_count();
        if (n == 2) {
            DialogService& d = *world().services().dialogs;
            question ? d.ask_yes_no("Delete the level?") : d.ask_text("Your name", "");
        }
        // Taken as a text field takes it, so each note is that step's typing.
        std::string& typed = world().input().keyboard_string;
        if (!typed.empty()) note("typed " + typed);
        typed.clear();
    }
    void on_key_pressed(Key k) override { note("key_pressed " + std::string(key_name(k))); }
    void on_key_released(Key k) override { note("key_released " + std::string(key_name(k))); }
    void on_global_pointer_pressed(int b) override { note("pressed " + std::to_string(b)); }
    void on_global_pointer_released(int b) override { note("released " + std::to_string(b)); }
    void on_async(const AsyncNotice& n) override {
        if (n.type == "dialog") note("answer " + n.id + " " + n.status + (n.result.empty() ? "" : " " + n.result));
    }

private:
    void note(const std::string& what) { seen.push_back(std::to_string(world().step_count()) + " " + what); }
};

constexpr double sw = 889, sh = 500;   // the screen layer's default size

// A headless run with the overlay dialogs in a room twice the screen layer's size, seen
// whole through view 0, so the script's room coordinates are not the screen pixels the
// dialog is laid out in.
struct DialogRun {
    DialogRun(bool question, const std::string& script) {
        seen.clear();
        ew.kinds.add(asker_kind, "ASKER", no_kind, &make_kind_instance<Asker>);
        ew.room("R", 2 * sw, 2 * sh);
        auto owned = std::make_unique<OverlayDialogs>();
        dialogs = owned.get();
        ew.services.dialogs = std::move(owned);
        World& w = ew.start("R");
        dynamic_cast<Asker&>(*w.create_instance(asker_kind, 0, 0)).question = question;
        backend = std::make_unique<HeadlessBackend>(w, dialogs);
        std::vector<std::string> problems;
        backend->set_script(InputScript::parse(script, "dialog.txt", problems));
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    ~DialogRun() { seen.clear(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) backend->step();
    }

    testing::EngineWorld ew;
    OverlayDialogs* dialogs = nullptr;
    std::unique_ptr<HeadlessBackend> backend;
};

// Where a script clicks on a dialog's button: its centre in the room's coordinates.
std::string at_button(bool accept, bool question) {
    OverlayDialogs probe;
    question ? probe.ask_yes_no("") : probe.ask_text("", "");
    double x = 0, y = 0;
    EXPECT_TRUE(probe.button_centre(accept, sw, sh, x, y));
    return std::to_string(2 * x) + " " + std::to_string(2 * y);
}

TEST(HeadlessDialogs, TheScriptTypesAndClicksOkAndTheAnswerBringsTheText) {
    const std::string ok = at_button(true, false);
    DialogRun run(false,
                  "3 key_press a\n"   // held through the dialog, let go after it has gone
                  "3 type Bo\n"
                  "4 press 0 " + ok + "\n"
                  "5 release 0 " + ok + "\n"
                  "7 key_release a\n"
                  "8 key_press a\n"
                  "8 type x\n"
                  "8 press 0 10 10\n"
                  "9 release 0 10 10\n");
    run.steps(2);
    ASSERT_TRUE(run.dialogs->is_open());
    EXPECT_FALSE(run.backend->overlay().empty()) << "a picture of this step shows the prompt";
    run.steps(2);
    EXPECT_EQ(run.dialogs->current_text(), "Bo");
    // The button is held down now; the game's pointer is where the script put it, in the
    // room, though the game was told of no press.
    const PointerState& p = run.ew.world().input().pointer(0);
    EXPECT_FALSE(p.held[0]);
    EXPECT_EQ(std::to_string(p.room_x) + " " + std::to_string(p.room_y), ok);
    run.steps(1);
    EXPECT_FALSE(run.dialogs->is_open());
    EXPECT_TRUE(run.backend->overlay().empty());
    run.steps(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"5 answer 1 ok Bo", "8 key_pressed a", "8 pressed 1", "8 typed x",
                                              "9 released 1"}))
        << "the typing, the click and the held key were the dialog's; the game's input starts again at step 8";
}

TEST(HeadlessDialogs, AQuestionIsAnsweredByEnterEscapeOrItsButtons) {
    struct Case { std::string script, answer; };
    const std::string yes = at_button(true, true), no = at_button(false, true);
    const Case cases[] = {
        {"3 key_press enter\n", "3 answer 1 yes"},   // held to the end: never the game's
        {"3 key_press escape\n", "3 answer 1 no"},
        {"3 press 0 " + yes + "\n4 release 0 " + yes + "\n", "4 answer 1 yes"},
        {"3 press 0 " + no + "\n4 release 0 " + no + "\n", "4 answer 1 no"},
    };
    for (const Case& c : cases) {
        DialogRun run(true, c.script);
        run.steps(6);
        EXPECT_EQ(seen, (std::vector<std::string>{c.answer})) << c.script << "nothing but the answer reaches the game";
    }
}

}  // namespace
}  // namespace ritmo
