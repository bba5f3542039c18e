// engine/services/overlay_dialogs.h
// The platform dialogs as the game's own modal overlays: a text prompt, a yes-or-no
// question and a message box, drawn with the game's draw commands on top of the screen
// layer, so they look the same in the window, in headless runs and in screenshots. While
// one is open it takes the input (DialogFrames hands the world a frame with nothing
// held). Several asked at once wait their turn.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/input/input.h"
#include "engine/services/dialogs.h"

namespace ritmo {

class OverlayDialogs : public DialogService {
public:
    struct Labels {
        std::string ok = "OK", cancel = "Cancel", yes = "Yes", no = "No";
    };
    static constexpr std::size_t max_text_bytes = 256;

    int ask_text(std::string title, std::string default_text) override;
    int ask_yes_no(std::string question) override;
    void message(std::string text) override;
    std::vector<AsyncNotice> take_notices() override;

    bool is_open() const { return !queue_.empty(); }

    // One frame of the window's input, pointer positions in screen-layer pixels. Enter
    // answers OK (yes), Escape cancels (no), Backspace takes back a character, a click
    // on a button answers with it.
    void handle(const RawInput& frame, double screen_width, double screen_height);

    // The open dialog's commands, on the screen layer in front of everything the game
    // draws there. `font` is a font index of the world's registry.
    void draw(DrawList& list, double screen_width, double screen_height, int font) const;

    // The open dialog's text as typed so far ("" when none is open or it is no prompt).
    std::string current_text() const;

    // The centre of the open dialog's accepting (OK, Yes) or refusing (Cancel, No)
    // button in screen pixels; false when there is none.
    bool button_centre(bool accept, double screen_width, double screen_height, double& x, double& y) const;

    Labels labels;

private:
    enum class Kind { text, yes_no, message };
    struct Dialog {
        Kind kind;
        int id;
        std::string title;
        std::string text;
    };
    struct Box {
        double x1, y1, x2, y2;
        bool contains(double x, double y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    };
    struct Layout {
        Box panel, field, accept, refuse;   // refuse is empty for a message box
        bool has_refuse;
    };
    Layout layout(const Dialog& d, double screen_width, double screen_height) const;
    void answer(bool accepted);

    std::deque<Dialog> queue_;
    std::vector<AsyncNotice> notices_;
    RawInput previous_;
    int next_id_ = 1;
};

// "#" breaks a drawn line; a typed one should show as itself.
std::string escape_draw_text(const std::string& text);

}  // namespace ritmo
