// game/startup/textbox.h
// The keyboard text box: a one-line field whose whole state lives in the global arrays
// of globals.def, indexed by a box number that its owner chooses (the vault text object
// owns box 14). Boxes 0 to 31 exist; another number reads as an empty box and keeps
// nothing.
//
// A typed "#" is stored as "\#", the draw list's literal "#": the box shows it as one
// "#", while the length limit, the mask and Backspace count stored characters, so it
// counts two. Characters are UTF-8 code points, never bytes, so Backspace can't leave
// half a letter behind.
//
// The caller's drawing state (font, colour, alignment) travels in a TextPen: set it,
// then TextBox_DrawBackground (which leaves the pen aligned for the text) and
// TextBox_Draw, in that order in each drawing pass.
#pragma once

#include <string>

#include "engine/draw/colour.h"
#include "engine/draw/draw_list.h"

namespace ritmo {

class World;

struct TextPen {
    int font = 0;
    Colour colour = c_white;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    double alpha = 1;
};

// The background rectangle's corners as TextBox_backalign places them (for a
// right-aligned box the first corner is the bottom-right one).
struct TextBoxRect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

inline constexpr int text_box_count = 32;

// filter: 0 any character, 1 letters A-Z and a-z, 2 digits. Every field but the stored
// background size goes back to its first value.
void TextBox_Create(World& w, int b, double x, double y, int filter, const std::string& placeholder);
void TextBox_AllowChar(World& w, int b, bool enter, bool space);
void TextBox_Select(World& w, int b, bool flag);
void TextBox_Pass(World& w, int b, bool flag);
// 0 left (the text starts at the anchor), 1 right (it ends there), 2 centred; any other
// value is treated as centred.
void TextBox_TextAlign(World& w, int b, int alignment);
void TextBox_MaxChar(World& w, int b, int maximum);   // -1: no limit

// Takes the keyboard record's last key and character, once per step, while the box has
// the focus, and clears the record.
void TextBox_Step(World& w, int b);
// In a step with a left-button press, gives the box the focus when the pointer lies
// strictly inside the last measured background grown by half the margin on every side,
// and takes it away otherwise. The minimum sizes are not used here.
void TextBox_Click(World& w, int b, double margin, double min_width, double min_height);

// Chooses the display text (placeholder, mask or content) and draws it at the anchor.
void TextBox_Draw(World& w, int b, const TextPen& pen);
// Measures the display text of the last TextBox_Draw, stores the size and draws the
// rounded background; mode 0 always uses the focused colour. Nothing at all happens
// while the display text is empty.
void TextBox_DrawBackground(World& w, int b, double margin, double min_width, double min_height, double radius,
                            Colour focused, Colour idle, int mode, TextPen& pen);
// Sets the pen's alignment for the box and returns where its background goes.
TextBoxRect TextBox_backalign(World& w, int b, double margin, TextPen& pen);

void TextBox_ResetText(World& w, int b);
// The content as stored; with reset, the box is then emptied and loses the focus.
std::string TextBox_GetText(World& w, int b, bool reset);
// Stored as given: no filter, no limit, no escaping.
void TextBox_SetText(World& w, int b, const std::string& text);

double TextBox_GetX(World& w, int b);
double TextBox_GetY(World& w, int b);
// Anchor plus the drawn size of the display text in the pen's font.
double TextBox_GetWidth(World& w, int b, const TextPen& pen);
double TextBox_GetHeight(World& w, int b, const TextPen& pen);
int TextBox_GetSelect(World& w, int b);

}  // namespace ritmo
