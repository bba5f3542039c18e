// tests/engine/services/overlay_dialogs_test.cpp
#include "engine/services/overlay_dialogs.h"

#include <gtest/gtest.h>

namespace ritmo {
namespace {

constexpr double sw = 889, sh = 500;

class Dialogs : public ::testing::Test {
protected:
    // One step of input: keys down in this frame, typed text, and pointer 0.
    void frame(std::initializer_list<Key> keys = {}, std::string typed = "", bool button = false, double x = 0,
               double y = 0) {
        RawInput raw;
        for (Key k : keys) raw.keys_down[static_cast<std::size_t>(k)] = true;
        raw.typed = std::move(typed);
        raw.buttons_down[0][0] = button;
        raw.has_position[0] = true;
        raw.x[0] = x, raw.y[0] = y;
        d.handle(raw, sw, sh);
    }
    void click(bool accept) {
        double x = 0, y = 0;
        ASSERT_TRUE(d.button_centre(accept, sw, sh, x, y));
        frame({}, "", true, x, y);
        frame({}, "", false, x, y);
    }
    std::vector<AsyncNotice> answers() { return d.take_notices(); }
    OverlayDialogs d;
};

bool same(const AsyncNotice& a, const AsyncNotice& b) {
    return a.type == b.type && a.id == b.id && a.status == b.status && a.result == b.result;
}

TEST_F(Dialogs, ATextPromptAnswersWithWhatWasTyped) {
    const int id = d.ask_text("Your name", "Al");
    EXPECT_TRUE(d.is_open());
    frame({}, "ex");
    frame({}, "ñ\x01");   // a control character is not text
    EXPECT_EQ(d.current_text(), "Alexñ");
    frame({Key::backspace});
    EXPECT_EQ(d.current_text(), "Alex") << "a two-byte character goes whole";
    frame({Key::enter});
    EXPECT_FALSE(d.is_open());
    const auto got = answers();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(same(got[0], AsyncNotice{"dialog", std::to_string(id), "ok", "Alex"}));
    EXPECT_EQ(text_answer(got[0]), "Alex");
}

TEST_F(Dialogs, EscapeOrCancelGivesNoText) {
    const int a = d.ask_text("First", "");
    const int b = d.ask_text("Second", "x");
    frame({Key::escape});
    click(false);
    const auto got = answers();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(same(got[0], AsyncNotice{"dialog", std::to_string(a), "cancelled", ""}));
    EXPECT_TRUE(same(got[1], AsyncNotice{"dialog", std::to_string(b), "cancelled", ""})) << "dialogs wait their turn";
    EXPECT_FALSE(text_answer(got[1]).has_value());
}

TEST_F(Dialogs, AQuestionIsAnsweredByItsButtonsOrKeys) {
    struct Case { bool by_click, yes; };
    for (auto [by_click, yes] : {Case{true, true}, {true, false}, {false, true}, {false, false}}) {
        const int id = d.ask_yes_no("Delete the level?");
        if (by_click) click(yes);
        else frame({yes ? Key::enter : Key::escape}), frame();
        const auto got = answers();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_TRUE(same(got[0], AsyncNotice{"dialog", std::to_string(id), yes ? "yes" : "no", ""}));
    }
}

TEST_F(Dialogs, AClickCountsOnlyOnAButton) {
    d.ask_yes_no("Sure?");
    frame({}, "", true, 10, 10);
    frame({}, "", false, 10, 10);
    EXPECT_TRUE(d.is_open());
    EXPECT_TRUE(answers().empty());
}

TEST_F(Dialogs, AKeyAlreadyHeldWhenTheDialogOpensDoesNotAnswerIt) {
    frame({Key::enter});   // the press that made the game ask
    d.ask_yes_no("Sure?");
    frame({Key::enter});
    EXPECT_TRUE(d.is_open());
    frame();
    frame({Key::enter});
    EXPECT_FALSE(d.is_open());
}

TEST_F(Dialogs, AMessageBoxClosesWithoutAnAnswer) {
    d.message("Saved");
    double x, y;
    EXPECT_FALSE(d.button_centre(false, sw, sh, x, y)) << "only an OK button";
    click(true);
    EXPECT_FALSE(d.is_open());
    EXPECT_TRUE(answers().empty());
}

TEST_F(Dialogs, TypedTextIsCappedAtAWholeCharacter) {
    d.ask_text("Long", "");
    frame({}, std::string(OverlayDialogs::max_text_bytes - 1, 'a') + "ñ");
    EXPECT_EQ(d.current_text().size(), OverlayDialogs::max_text_bytes - 1);
}

TEST_F(Dialogs, DrawsOnTopOfTheScreenLayerOnlyWhileOpen) {
    DrawList list;
    d.draw(list, sw, sh, 0);
    EXPECT_TRUE(list.empty());
    d.ask_text("Level #3", "a#b");
    d.draw(list, sw, sh, 0);
    ASSERT_FALSE(list.empty());
    bool title = false, field = false;
    for (const DrawCommand& c : list.commands()) {
        EXPECT_EQ(c.layer, Layer::screen);
        if (const auto* t = std::get_if<DrawText>(&c.what)) {
            title = title || t->text == "Level #3";
            field = field || t->text == "a\\#b_";
        }
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(field) << "a typed # shows as itself";
}

}  // namespace
}  // namespace ritmo
