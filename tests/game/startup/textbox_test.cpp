// The keyboard text box: key sequences, the "#" escape, the limit, masking, filters,
// focus by click in the three alignments, and the background it draws.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "game/startup/textbox.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// Drives the text box functions on a started world and reads back the text, the focus, the globals
// and the draw list they leave. Typed keys go into the input record and TextBox_Step takes them
// from there, but only while the box has focus. Clicks go in through pointer 0. Drawing has an
// order: TextBox_Draw sets the shown text, TextBox_DrawBackground then measures it and stores the
// size, and TextBox_Click tests against that size. A new fixture is made for each test and table
// row, so no text or focus carries over.
constexpr int box = 14;

// The scenario must be started before TextBox_Create, which writes into its world. The box stands
// at (400, 250) with alignment 0, and the rectangles worked out further down rest on that anchor.
struct TextBoxFixture {
    Scenario s;
    TextBoxFixture() {
        s.start("MENU_PRINCIPAL");
        TextBox_Create(w(), box, 400, 250, 0, "...");
    }
    World& w() { return s.world(); }
    Globals& g() { return s.g(); }

    // A key as the platform records it: "<BS>", "<SP>", "<EN>" (typing `enter_char`),
    // "#" (shift and 3), or any other text typed by the key of its first letter.
    void press(const std::string& token, const std::string& enter_char = "") {
        // The named tokens are tested first, since the last branch would look up "<" as a key
        // name. That branch passes the whole token as the character but only its first byte as the
        // key, so a two-byte letter arrives in one piece.
        Input& in = w().input();
        if (token == "<BS>") in.last_key = Key::backspace, in.last_char = "";
        else if (token == "<SP>") in.last_key = Key::space, in.last_char = " ";
        else if (token == "<EN>") in.last_key = Key::enter, in.last_char = enter_char;
        else if (token == "#") in.last_key = Key::n3, in.last_char = "#";
        else in.last_key = key_from_name(token.substr(0, 1)), in.last_char = token;
        TextBox_Step(w(), box);
    }
};

// One row of typing. `filter` goes to InputType: 0 takes letters and digits, 1 letters only, 2
// digits only. A `max_char` of -1 is what TextBox_Create leaves, and no limit is in play in those
// rows.
struct KeyCase {
    const char* name;
    int filter;
    int max_char;
    bool enter, space;
    std::string start;   // set with TextBox_SetText
    std::vector<std::string> keys;
    std::string expected;
};

TEST(TextBox, KeySequences) {
    // The starts lie at, just below and above the limit of 20. The limit is checked before a key
    // is added, not after: at 19 a "#" still fits and is stored as two characters, giving 21, and
    // the next "b" is refused. From 25, six Backspaces leave 19, "b" makes 20 and "c" is refused.
    const std::string twenty(20, 'a'), nineteen(19, 'a'), twentyfive(25, 'a');
    const KeyCase cases[] = {
        {"plain typing", 0, -1, false, true, "", {"a", "b", "C", "7"}, "abC7"},
        {"limit 20 swallows Enter and Space", 0, 20, true, true, twenty, {"<SP>", "<EN>", "b"}, twenty},
        {"Backspace still works at the limit", 0, 20, false, true, twenty, {"<BS>", "b"},
         nineteen + "b"},
        {"a # at 19 is stored whole", 0, 20, false, true, nineteen, {"#", "b"}, nineteen + "\\#"},
        {"Backspace takes an escaped # in one press", 0, -1, false, true, "", {"a", "#", "<BS>"}, "a"},
        {"Backspace on a bare # from SetText removes two", 0, -1, false, true, "ab#", {"<BS>"}, "a"},
        {"Backspace on empty stays empty", 0, -1, false, true, "", {"<BS>", "<BS>"}, ""},
        {"no double blank", 0, -1, false, true, "", {"a", "<SP>", "<SP>", "b"}, "a b"},
        {"a first blank in an empty box", 0, -1, false, true, "", {"<SP>"}, " "},
        {"Space not allowed", 0, -1, false, false, "", {"<SP>", "a"}, "a"},
        {"Enter not allowed", 0, -1, false, true, "", {"<EN>"}, ""},
        {"letters only", 1, -1, false, true, "", {"1", "a", "#", "Z"}, "aZ"},
        {"digits only", 2, -1, false, true, "", {"a", "5", "x", "0"}, "50"},
        {"a text past the limit takes nothing until shortened", 0, 20, false, true, twentyfive,
         {"b", "<BS>", "<BS>", "<BS>", "<BS>", "<BS>", "<BS>", "b", "c"}, nineteen + "b"},
        {"a letter of two bytes goes in one Backspace", 0, -1, false, true, "", {"a", "\xC3\xB1", "<BS>"}, "a"},
    };
    for (const KeyCase& c : cases) {
        TextBoxFixture f;
        TextBox_MaxChar(f.w(), box, c.max_char);
        TextBox_AllowChar(f.w(), box, c.enter, c.space);
        f.g().InputType[box] = c.filter;
        // SetText does not cut its text to the limit set above: if the 25 letters were cut to 20,
        // six Backspaces would leave 14 and not 19.
        TextBox_SetText(f.w(), box, c.start);
        TextBox_Select(f.w(), box, true);
        for (const std::string& key : c.keys) {
            // The "x" is used by "<EN>" alone, so an Enter that is wrongly taken shows up as an
            // extra x in the result.
            f.press(key, "x");
            // Every key is taken, whether or not it added anything.
            EXPECT_EQ(f.w().input().last_key, Key::none) << c.name << ", key " << key;
            EXPECT_EQ(f.w().input().last_char, "") << c.name << ", key " << key;
        }
        EXPECT_EQ(TextBox_GetText(f.w(), box, false), c.expected) << c.name;
    }
}

TEST(TextBox, EnterAddsTheTypedCharacterWhenAllowed) {
    TextBoxFixture f;
    TextBox_Select(f.w(), box, true);
    TextBox_AllowChar(f.w(), box, true, true);
    f.press("<EN>", "x");
    EXPECT_EQ(TextBox_GetText(f.w(), box, false), "x");
}

TEST(TextBox, AKeyPressedWithoutFocusWaitsForTheFocus) {
    TextBoxFixture f;
    f.w().input().last_key = Key::q;
    f.w().input().last_char = "q";
    // Without focus the step must leave the key record as it is. The second step below gets no new
    // key, so its "q" can only come from this one.
    TextBox_Step(f.w(), box);
    EXPECT_EQ(TextBox_GetText(f.w(), box, false), "");
    EXPECT_EQ(f.w().input().last_char, "q");
    TextBox_Select(f.w(), box, true);
    TextBox_Step(f.w(), box);
    EXPECT_EQ(TextBox_GetText(f.w(), box, false), "q");
}

TEST(TextBox, TypedKeysReachTheBoxThroughTheStep) {
    TextBoxFixture f;
    TextBox_Select(f.w(), box, true);
    // Steps 1 to 5 each have their script lines. The release steps must add nothing, and the space
    // comes from its key press alone, with no "type" line.
    f.s.script("1 key_press a\n1 type a\n2 key_release a\n3 key_press space\n4 key_release space\n5 type b\n");
    for (int i = 0; i < 5; ++i) {
        f.s.step();
        TextBox_Step(f.w(), box);
    }
    EXPECT_EQ(TextBox_GetText(f.w(), box, false), "a b");
}

TEST(TextBox, GetTextWithResetReturnsTheOldContent) {
    TextBoxFixture f;
    TextBox_SetText(f.w(), box, "hola");
    TextBox_Select(f.w(), box, true);
    // With reset, the old text is returned first, then both the text and the focus are cleared.
    EXPECT_EQ(TextBox_GetText(f.w(), box, true), "hola");
    EXPECT_EQ(TextBox_GetText(f.w(), box, false), "");
    EXPECT_EQ(TextBox_GetSelect(f.w(), box), 0);
}

TEST(TextBox, CreateKeepsOnlyTheMeasuredSize) {
    TextBoxFixture f;
    // These values differ from what TextBox_Create sets, so the checks below can tell a reset from
    // a value left alone.
    f.g().textWidth[box] = 120;
    TextBox_SetText(f.w(), box, "abc");
    TextBox_MaxChar(f.w(), box, 5);
    TextBox_Pass(f.w(), box, true);
    TextBox_Create(f.w(), box, 10, 20, 2, "?");
    EXPECT_EQ(TextBox_GetText(f.w(), box, false), "");
    EXPECT_EQ(f.g().MaxChar[box], -1);
    EXPECT_EQ(f.g().pass[box], 0);
    EXPECT_EQ(f.g().textAlign[box], 2);
    EXPECT_EQ(f.g().SpaceAllow[box], 1);
    EXPECT_EQ(f.g().textWidth[box], 120);
    EXPECT_EQ(TextBox_GetX(f.w(), box), 10);
    EXPECT_EQ(TextBox_GetY(f.w(), box), 20);
}

// ---- drawing ----

const DrawText* last_text(const DrawList& list) {
    // Stays null when the list holds no text. The result points into the list's own command, so
    // use it before the list is cleared or drawn to again.
    const DrawText* found = nullptr;
    for (const DrawCommand& c : list.commands())
        if (auto* t = std::get_if<DrawText>(&c.what)) found = t;
    return found;
}

const DrawRoundRect* last_round_rect(const DrawList& list) {
    const DrawRoundRect* found = nullptr;
    for (const DrawCommand& c : list.commands())
        if (auto* r = std::get_if<DrawRoundRect>(&c.what)) found = r;
    return found;
}

// An empty box shows its placeholder even when masked. The content literal is four characters, a,
// b, backslash and #, hence four stars.
TEST(TextBox, DrawShowsPlaceholderMaskOrContent) {
    struct Case { const char* content; bool masked; const char* shown; };
    for (auto [content, masked, shown] : {Case{"", false, "..."}, Case{"", true, "..."}, Case{"ab\\#", false, "ab\\#"},
                                          Case{"ab\\#", true, "****"}}) {
        TextBoxFixture f;
        TextBox_SetText(f.w(), box, content);
        TextBox_Pass(f.w(), box, masked);
        f.w().draw_list().clear();
        TextBox_Draw(f.w(), box, TextPen{});
        ASSERT_NE(last_text(f.w().draw_list()), nullptr);
        EXPECT_EQ(last_text(f.w().draw_list())->text, shown) << content << " masked " << masked;
        EXPECT_EQ(f.g().text[box], shown);
    }
}

// An escaped "#" counts as two: 19 letters plus backslash and # give 21 stars.
TEST(TextBox, MaskCountsStoredCharacters) {
    TextBoxFixture f;
    TextBox_SetText(f.w(), box, std::string(19, 'a') + "\\#");
    TextBox_Pass(f.w(), box, true);
    TextBox_Draw(f.w(), box, TextPen{});
    EXPECT_EQ(f.g().text[box], std::string(21, '*'));
}

// TextBox_Draw is not called here, so there is no shown text yet, and the background must draw
// nothing, store no size and leave the pen alone.
TEST(TextBox, BackgroundWaitsForADisplayText) {
    TextBoxFixture f;
    f.w().draw_list().clear();
    TextPen pen;
    TextBox_DrawBackground(f.w(), box, 10, 100, 30, 22, c_red, c_blue, 1, pen);
    EXPECT_EQ(last_round_rect(f.w().draw_list()), nullptr);
    EXPECT_EQ(f.g().textWidth[box], 0);
    EXPECT_EQ(pen.halign, HAlign::left);   // left as it was
}

TEST(TextBox, BackgroundPlacesTheRectangleByAlignment) {
    struct Case { int align; HAlign halign; double x1, x2; };
    // Anchor (400, 250), measured 100 by 30 (the minimum sizes), margin 10.
    const Case cases[] = {{0, HAlign::left, 395, 505}, {1, HAlign::right, 295, 405}, {2, HAlign::center, 345, 455}};
    // Half the margin, 5, goes on each side. Left aligned, x runs from 400 - 5 to 400 + 100 + 5;
    // right aligned, from 400 - 100 - 5 to 400 + 5; centred, from 400 - 50 - 5 to 400 + 50 + 5. In
    // height the box is centred in all three: 250 - 15 - 5 to 250 + 15 + 5.
    for (const Case& c : cases) {
        TextBoxFixture f;
        TextBox_TextAlign(f.w(), box, c.align);
        TextPen pen;
        TextBox_Draw(f.w(), box, pen);   // the placeholder is narrower than 100 and lower than 30
        f.w().draw_list().clear();
        TextBox_DrawBackground(f.w(), box, 10, 100, 30, 22, c_red, c_blue, 1, pen);
        const DrawRoundRect* r = last_round_rect(f.w().draw_list());
        ASSERT_NE(r, nullptr) << c.align;
        EXPECT_DOUBLE_EQ(r->x1, c.x1) << c.align;
        EXPECT_DOUBLE_EQ(r->x2, c.x2) << c.align;
        EXPECT_DOUBLE_EQ(r->y1, 230) << c.align;
        EXPECT_DOUBLE_EQ(r->y2, 270) << c.align;
        EXPECT_DOUBLE_EQ(r->radius, 22);
        EXPECT_EQ(r->colour, c_blue) << "idle in mode 1 without focus";
        EXPECT_EQ(pen.halign, c.halign) << c.align;
        EXPECT_EQ(pen.valign, VAlign::middle);
        // The minimum sizes are stored, not the smaller measure of the text, so clicks meet the
        // same rectangle that is drawn.
        EXPECT_EQ(f.g().textWidth[box], 100);
        EXPECT_EQ(f.g().textHeight[box], 30);
    }
}

// Mode 0 draws the first colour without needing focus; mode 1 draws it only with focus and the
// second colour otherwise.
TEST(TextBox, BackgroundColourFollowsModeAndFocus) {
    struct Case { int mode; bool focus; Colour colour; };
    for (auto [mode, focus, colour] : {Case{0, false, c_red}, Case{1, false, c_blue}, Case{1, true, c_red}}) {
        TextBoxFixture f;
        TextBox_Select(f.w(), box, focus);
        TextPen pen;
        TextBox_Draw(f.w(), box, pen);
        TextBox_DrawBackground(f.w(), box, 10, 100, 30, 22, c_red, c_blue, mode, pen);
        ASSERT_NE(last_round_rect(f.w().draw_list()), nullptr);
        EXPECT_EQ(last_round_rect(f.w().draw_list())->colour, colour) << mode << focus;
    }
}

// ---- focus by click ----

void click(World& w, double x, double y, bool pressed = true) {
    PointerState& p = w.input().pointer(0);
    p.pressed[0] = pressed;
    p.room_x = x;
    p.room_y = y;
    TextBox_Click(w, box, 10, 0, 0);
}

TEST(TextBox, ClickFocusesStrictlyInsideTheRectangleOfEachAlignment) {
    // Anchor (400, 250), measured 100 by 30, margin 10: y from 230 to 270.
    struct Case { int align; double x, y; bool focus; };
    const Case cases[] = {
        {0, 396, 250, true},  {0, 504, 250, true},  {0, 395, 250, false}, {0, 505, 250, false},
        {0, 450, 230, false}, {0, 450, 231, true},  {0, 450, 270, false}, {0, 350, 250, false},
        {1, 296, 250, true},  {1, 404, 250, true},  {1, 295, 250, false}, {1, 405, 250, false},
        {1, 450, 250, false}, {2, 346, 250, true},  {2, 454, 269, true},  {2, 345, 250, false},
        {2, 455, 250, false}, {2, 400, 270, false}, {2, 400, 250, true},
    };
    for (const Case& c : cases) {
        TextBoxFixture f;
        TextBox_TextAlign(f.w(), box, c.align);
        f.g().textWidth[box] = 100;
        f.g().textHeight[box] = 30;
        // Starting from the opposite focus makes every row prove a change: a click inside must
        // give focus and one outside must take it away.
        TextBox_Select(f.w(), box, !c.focus);
        click(f.w(), c.x, c.y);
        EXPECT_EQ(TextBox_GetSelect(f.w(), box), c.focus ? 1 : 0) << "align " << c.align << " at " << c.x << ", " << c.y;
    }
}

TEST(TextBox, ClickActsOnlyInAPressStep) {
    TextBoxFixture f;
    f.g().textWidth[box] = 100;
    f.g().textHeight[box] = 30;
    TextBox_Select(f.w(), box, true);
    // The point (10, 10) lies far outside the box, so a press there would clear the focus.
    click(f.w(), 10, 10, /*pressed=*/false);
    EXPECT_EQ(TextBox_GetSelect(f.w(), box), 1);
}

TEST(TextBox, ClickBeforeAnyMeasureUsesNoSize) {
    TextBoxFixture f;
    click(f.w(), 404, 254);   // inside the margin alone: x 395..405, y 245..255
    EXPECT_EQ(TextBox_GetSelect(f.w(), box), 1);
    click(f.w(), 406, 250);
    EXPECT_EQ(TextBox_GetSelect(f.w(), box), 0);
}

// Box 99 is not a valid number: writes to it are dropped, and reads give an empty text and no
// focus.
TEST(TextBox, UnknownBoxNumbersKeepNothing) {
    TextBoxFixture f;
    TextBox_Create(f.w(), 99, 1, 2, 0, "x");
    TextBox_SetText(f.w(), 99, "abc");
    TextBox_Select(f.w(), 99, true);
    EXPECT_EQ(TextBox_GetText(f.w(), 99, false), "");
    EXPECT_EQ(TextBox_GetSelect(f.w(), 99), 0);
}

}  // namespace
}  // namespace ritmo
