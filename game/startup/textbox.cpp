/*
 * Edits, draws and hit-tests keyboard text boxes whose state sits in parallel global arrays
 * indexed by box number. TextBox_Step turns key input into the stored content, textshow;
 * TextBox_Draw derives the display string from it and keeps that in text. TextBox_DrawBackground
 * measures text and stores the size, which TextBox_Click then uses to decide the focus that
 * TextBox_Step needs before it takes a key. When the background is drawn first in a pass, it
 * therefore fits the string of the previous draw.
 */
#include "game/startup/textbox.h"

#include <algorithm>
#include <cmath>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/draw/font.h"
#include "game/state/globals.h"

namespace ritmo {

namespace {

bool known_box(int b) { return b >= 0 && b < text_box_count; }

// UTF-8 continuation bytes have the form 10xxxxxx: in "ñ" (C3 B1), B1 matches and the lead byte C3
// does not.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the bytes that start a character, so "año" gives 3 although it takes 4 bytes.
std::size_t code_points(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !is_continuation(c); }));
}

// Strips the trailing continuation bytes, then the lead byte they belong to; an empty string stays
// empty.
void pop_code_point(std::string& s) {
    while (!s.empty() && is_continuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

bool ascii_letter(const std::string& c) {
    return c.size() == 1 && ((c[0] >= 'A' && c[0] <= 'Z') || (c[0] >= 'a' && c[0] <= 'z'));
}

bool ascii_digit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// A rejected character becomes an empty string, so appending it later changes nothing. Letters and
// digits must be a single byte, which makes filter 1 refuse "ñ".
std::string filtered(const std::string& c, int filter) {
    if (filter == 1) return ascii_letter(c) ? c : std::string();
    if (filter == 2) return ascii_digit(c) ? c : std::string();
    return c;
}

enum class Align { left, right, centre };

Align align_of(double a) {
    if (real_eq(a, 0)) return Align::left;
    if (real_eq(a, 1)) return Align::right;
    return Align::centre;
}

// The static pointer keeps the fallback font alive after the call, so the returned reference stays
// valid; it is built once, on the first call that finds no registry.
const Font& font_for(World& w, int font) {
    if (const FontRegistry* fonts = w.fonts()) return fonts->get_or_fallback(font);
    static const std::shared_ptr<Font> plain = Font::fallback(12);
    return *plain;
}

}  // namespace

void TextBox_Create(World& w, int b, double x, double y, int filter, const std::string& placeholder) {
    if (!known_box(b)) return;
    Globals& g = globals_of(w);
    g.xx[b] = x;
    g.yy[b] = y;
    g.InputType[b] = filter;
    g.textdef[b] = placeholder;
    g.textAlign[b] = 2;
    g.textshow[b].clear();
    g.text[b].clear();
    g.MaxChar[b] = -1;
    g.pass[b] = 0;
    g.Selected[b] = 0;
    g.EnterAllow[b] = 0;
    g.SpaceAllow[b] = 1;
}

void TextBox_AllowChar(World& w, int b, bool enter, bool space) {
    if (!known_box(b)) return;
    Globals& g = globals_of(w);
    g.EnterAllow[b] = enter ? 1 : 0;
    g.SpaceAllow[b] = space ? 1 : 0;
}

void TextBox_Select(World& w, int b, bool flag) {
    if (known_box(b)) globals_of(w).Selected[b] = flag ? 1 : 0;
}

void TextBox_Pass(World& w, int b, bool flag) {
    if (known_box(b)) globals_of(w).pass[b] = flag ? 1 : 0;
}

void TextBox_TextAlign(World& w, int b, int alignment) {
    if (known_box(b)) globals_of(w).textAlign[b] = alignment;
}

void TextBox_MaxChar(World& w, int b, int maximum) {
    if (known_box(b)) globals_of(w).MaxChar[b] = maximum;
}

void TextBox_Step(World& w, int b) {
    if (!known_box(b)) return;
    Globals& g = globals_of(w);
    if (!truthy(g.Selected[b])) return;
    Input& in = w.input();
    Key lk = in.last_key;
    // The filter works on a copy. The test below looks at the unfiltered character, so a refused
    // one still counts as a key and is cleared from the record.
    std::string lc = filtered(in.last_char, static_cast<int>(g.InputType[b]));
    // Our key list has no code for many keys that type a character ("ñ", AltGr
    // symbols); the character itself shows that a key went down.
    const bool key_taken = lk != Key::none || !in.last_char.empty();
    if (!key_taken) return;

    std::string& content = g.textshow[b];
    const double limit = g.MaxChar[b];
    // A full box blocks typing but not Backspace: only Enter and Space are turned into no key, and
    // the emptied character makes the default branch append nothing. With a limit of 5, four
    // stored characters still let a key through and five do not.
    if (!real_eq(limit, -1) && static_cast<double>(code_points(content)) >= limit - real_tolerance) {
        if (lk == Key::enter || lk == Key::space) lk = Key::none;
        lc.clear();
    }

    switch (lk) {
        case Key::backspace:
            // A typed "#" is stored as two characters, so both go together: "a\#" loses "#" here
            // and the backslash in the next call, leaving "a".
            if (!content.empty() && content.back() == '#') content.pop_back();
            pop_code_point(content);
            break;
        case Key::space:
            // Space bypasses the character filter, so a digits-only box takes it unless SpaceAllow
            // is off. A second space in a row is dropped.
            if (truthy(g.SpaceAllow[b]) && (content.empty() || content.back() != ' ')) content += ' ';
            break;
        case Key::enter:
            if (truthy(g.EnterAllow[b])) content += lc;
            break;
        default:
            content += lc == "#" ? std::string("\\#") : lc;
            break;
    }

    // Clearing the record keeps the same key from being entered again in the next step or by
    // another focused box.
    in.last_key = Key::none;
    in.last_char.clear();
}

void TextBox_Click(World& w, int b, double margin, double /*min_width*/, double /*min_height*/) {
    if (!known_box(b)) return;
    const PointerState& p = w.input().pointer(0);
    // Without a press the focus stays as it was; only a press can give or remove it here.
    if (!p.pressed[0]) return;
    Globals& g = globals_of(w);
    const double x0 = g.xx[b], y0 = g.yy[b];
    const double W = g.textWidth[b], H = g.textHeight[b], m = margin;
    double left = 0, right = 0;
    // The edges match those of TextBox_backalign. Centred at 100 with width 60 and margin 10, the
    // box spans 65 to 135, and a press exactly on 65 counts as outside.
    switch (align_of(g.textAlign[b])) {
        case Align::left: left = x0 - m / 2, right = x0 + W + m / 2; break;
        case Align::right: left = x0 - W - m / 2, right = x0 + m / 2; break;
        case Align::centre: left = x0 - W / 2 - m / 2, right = x0 + W / 2 + m / 2; break;
    }
    const double top = y0 - H / 2 - m / 2, bottom = y0 + H / 2 + m / 2;
    const bool inside = p.room_x > left && p.room_x < right && p.room_y > top && p.room_y < bottom;
    TextBox_Select(w, b, inside);
}

void TextBox_Draw(World& w, int b, const TextPen& pen) {
    if (!known_box(b)) return;
    Globals& g = globals_of(w);
    const std::string& content = g.textshow[b];
    std::string shown;
    if (content.empty()) shown = g.textdef[b];
    else if (truthy(g.pass[b])) shown.assign(code_points(content), '*');
    else shown = content;
    // This copy must come before the string is moved into the draw call, because
    // TextBox_DrawBackground and the size getters measure it later.
    g.text[b] = shown;
    w.draw_list().text(DrawText{pen.font, std::move(shown), g.xx[b], g.yy[b], pen.halign, pen.valign, pen.colour,
                                pen.alpha});
}

// Reads the stored size, so the measuring has to come first. An unknown box gives a zero rectangle
// and leaves the pen unchanged.
TextBoxRect TextBox_backalign(World& w, int b, double margin, TextPen& pen) {
    TextBoxRect r;
    if (!known_box(b)) return r;
    Globals& g = globals_of(w);
    const double x0 = g.xx[b], y0 = g.yy[b];
    const double W = g.textWidth[b], H = g.textHeight[b], m = margin;
    pen.valign = VAlign::middle;
    switch (align_of(g.textAlign[b])) {
        case Align::left:
            pen.halign = HAlign::left;
            r = {x0 - m / 2, y0 - H / 2 - m / 2, x0 + W + m / 2, y0 + H / 2 + m / 2};
            break;
        case Align::right:
            pen.halign = HAlign::right;
            r = {x0 + m / 2, y0 + H / 2 + m / 2, x0 - W - m / 2, y0 - H / 2 - m / 2};
            break;
        case Align::centre:
            pen.halign = HAlign::center;
            r = {x0 - W / 2 - m / 2, y0 - H / 2 - m / 2, x0 + W / 2 + m / 2, y0 + H / 2 + m / 2};
            break;
    }
    return r;
}

void TextBox_DrawBackground(World& w, int b, double margin, double min_width, double min_height, double radius,
                            Colour focused, Colour idle, int mode, TextPen& pen) {
    if (!known_box(b)) return;
    Globals& g = globals_of(w);
    const std::string& shown = g.text[b];
    // Returning here also keeps the old size and the pen's alignment, as happens after
    // TextBox_Create until the first TextBox_Draw.
    if (shown.empty()) return;
    const Font& font = font_for(w, pen.font);
    // The minimum is applied before storing, so it widens the click area too: a text 40 wide with
    // a minimum of 120 is stored as 120.
    g.textWidth[b] = std::max(font.string_width(shown), min_width);
    g.textHeight[b] = std::max(font.string_height(shown), min_height);
    const TextBoxRect r = TextBox_backalign(w, b, margin, pen);
    const Colour colour = (mode == 0 || truthy(g.Selected[b])) ? focused : idle;
    // The corners may come in either order; the draw list wants them top-left first.
    w.draw_list().round_rect(DrawRoundRect{std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2),
                                           std::max(r.y1, r.y2), radius, false, colour, pen.alpha});
}

// The display string is left alone, so a background drawn before the next TextBox_Draw still fits
// the old text. Limit, filter and alignment are kept.
void TextBox_ResetText(World& w, int b) {
    if (!known_box(b)) return;
    globals_of(w).textshow[b].clear();
    TextBox_Select(w, b, false);
}

std::string TextBox_GetText(World& w, int b, bool reset) {
    if (!known_box(b)) return {};
    // Copied before the reset, which clears the stored string.
    std::string content = globals_of(w).textshow[b];
    if (reset) TextBox_ResetText(w, b);
    return content;
}

void TextBox_SetText(World& w, int b, const std::string& text) {
    if (known_box(b)) globals_of(w).textshow[b] = text;
}

double TextBox_GetX(World& w, int b) { return known_box(b) ? globals_of(w).xx[b] : 0.0; }
double TextBox_GetY(World& w, int b) { return known_box(b) ? globals_of(w).yy[b] : 0.0; }

// Measures afresh, without the minimum width or the margin. The alignment is ignored, so the
// result is the text's right edge only when it starts at the anchor: 100 plus a width of 60 gives
// 160.
double TextBox_GetWidth(World& w, int b, const TextPen& pen) {
    if (!known_box(b)) return 0;
    Globals& g = globals_of(w);
    return g.xx[b] + font_for(w, pen.font).string_width(g.text[b]);
}

double TextBox_GetHeight(World& w, int b, const TextPen& pen) {
    if (!known_box(b)) return 0;
    Globals& g = globals_of(w);
    return g.yy[b] + font_for(w, pen.font).string_height(g.text[b]);
}

int TextBox_GetSelect(World& w, int b) { return known_box(b) && truthy(globals_of(w).Selected[b]) ? 1 : 0; }

}  // namespace ritmo
