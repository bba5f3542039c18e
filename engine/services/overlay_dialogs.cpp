/*
 * Shows modal dialogs over the game's screen and turns key presses and clicks into notices. Calls
 * to ask or tell something only append to a queue; the dialog at its front is the one drawn and
 * the one that takes input. Each frame's input goes through handle, which edits the text or closes
 * the front dialog through answer, and answer files the notice that take_notices later hands over.
 * Drawing, click tests and button_centre share one layout, so they must be given the same screen
 * size to agree.
 */
#include "engine/services/overlay_dialogs.h"

#include <algorithm>

namespace ritmo {

namespace {

constexpr double panel_width = 520, panel_height = 220, button_width = 140, button_height = 44;

// True only in the frame the key goes down, so holding Enter does not close one dialog after
// another.
bool pressed(const RawInput& now, const RawInput& before, Key k) {
    const auto i = static_cast<std::size_t>(k);
    return now.keys_down[i] && !before.keys_down[i];
}

// Drops the last UTF-8 character, not just its last byte.
void erase_last_character(std::string& s) {
    if (s.empty()) return;
    // Continuation bytes have the form 10xxxxxx, so this walks back to the byte that starts the
    // character. For C3 A9 it steps from A9 to C3 and both are erased.
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

// Typed text without control characters, cut at a whole character within the limit.
void append_typed(std::string& s, const std::string& typed, std::size_t limit) {
    for (std::size_t i = 0; i < typed.size();) {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        // The leading bits give the length: 110 means 2 bytes, 1110 means 3, 11110 means 4. A
        // stray byte counts as 1, so the loop still moves on.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (c < 0x20 || c == 0x7F) {
            ++i;
            continue;
        }
        // Ends the whole append rather than skipping one character, so a shorter one further on
        // cannot slip in after a gap. With 1 byte left, a 2-byte character stops it.
        if (s.size() + len > limit) return;
        s.append(typed, i, len);
        i += len;
    }
}

}  // namespace

// Used on the drawn copy of the typed text only: "a#1" is drawn from "a\#1", while the answer
// keeps "a#1".
std::string escape_draw_text(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '#') out += '\\';
        out += c;
    }
    return out;
}

int OverlayDialogs::ask_text(std::string title, std::string default_text) {
    const int id = next_id_++;
    log().add("ask_text " + title);
    std::string start;
    // The default text passes through the same filter as typing, so it too has no control
    // characters and stays within the limit.
    append_typed(start, default_text, max_text_bytes);
    queue_.push_back(Dialog{Kind::text, id, std::move(title), std::move(start)});
    return id;
}

int OverlayDialogs::ask_yes_no(std::string question) {
    const int id = next_id_++;
    log().add("ask_yes_no " + question);
    queue_.push_back(Dialog{Kind::yes_no, id, std::move(question), ""});
    return id;
}

// The 0 is a filler: answer files no notice for a message, so the number is never reported.
void OverlayDialogs::message(std::string text) {
    log().add("message " + text);
    queue_.push_back(Dialog{Kind::message, 0, std::move(text), ""});
}

std::vector<AsyncNotice> OverlayDialogs::take_notices() {
    std::vector<AsyncNotice> taken;
    taken.swap(notices_);
    return taken;
}

// Looks at the front dialog only; a text prompt still waiting behind another gives an empty
// string.
std::string OverlayDialogs::current_text() const {
    return queue_.empty() || queue_.front().kind != Kind::text ? std::string() : queue_.front().text;
}

bool OverlayDialogs::button_centre(bool accept, double sw, double sh, double& x, double& y) const {
    if (queue_.empty()) return false;
    const Layout l = layout(queue_.front(), sw, sh);
    // A message has no second button. On false, x and y are left untouched.
    if (!accept && !l.has_refuse) return false;
    const Box& b = accept ? l.accept : l.refuse;
    x = (b.x1 + b.x2) / 2;
    y = (b.y1 + b.y2) / 2;
    return true;
}

// The queue must not be empty, which handle checks first. The dialog is moved out before pop_front
// destroys it, and any reference to the front is dead afterwards.
void OverlayDialogs::answer(bool accepted) {
    Dialog d = std::move(queue_.front());
    queue_.pop_front();
    switch (d.kind) {
        case Kind::text:
            notices_.push_back(accepted ? AsyncNotice{"dialog", std::to_string(d.id), "ok", std::move(d.text)}
                                        : AsyncNotice{"dialog", std::to_string(d.id), "cancelled", ""});
            break;
        case Kind::yes_no:
            notices_.push_back(AsyncNotice{"dialog", std::to_string(d.id), accepted ? "yes" : "no", ""});
            break;
        case Kind::message: break;   // nothing to answer
    }
}

OverlayDialogs::Layout OverlayDialogs::layout(const Dialog& d, double sw, double sh) const {
    Layout l;
    // The panel shrinks on a small screen to keep 10 units free on each side. At 800 by 600 it
    // spans 140 to 660 across and 190 to 410 down.
    const double pw = std::min(panel_width, sw - 20), ph = std::min(panel_height, sh - 20);
    l.panel = {(sw - pw) / 2, (sh - ph) / 2, (sw + pw) / 2, (sh + ph) / 2};
    l.field = {l.panel.x1 + 24, l.panel.y1 + 84, l.panel.x2 - 24, l.panel.y1 + 128};
    const double by = l.panel.y2 - 20 - button_height;
    l.has_refuse = d.kind != Kind::message;
    const double cx = (l.panel.x1 + l.panel.x2) / 2;
    if (l.has_refuse) {
        // Two buttons stand 24 apart around the centre: with cx 400, accept runs from 248 to 388
        // and refuse from 412 to 552.
        l.accept = {cx - 12 - button_width, by, cx - 12, by + button_height};
        l.refuse = {cx + 12, by, cx + 12 + button_width, by + button_height};
    } else {
        l.accept = {cx - button_width / 2, by, cx + button_width / 2, by + button_height};
        l.refuse = {0, 0, 0, 0};
    }
    return l;
}

void OverlayDialogs::handle(const RawInput& frame, double sw, double sh) {
    const RawInput before = previous_;
    // Stored even when no dialog is open, so a key already held when one appears is not taken for
    // a new press. This relies on handle being called every frame.
    previous_ = frame;
    if (queue_.empty()) return;
    Dialog& d = queue_.front();
    if (d.kind == Kind::text) {
        // Typing is applied before Enter is tested, so characters arriving in the same frame are
        // part of the answer.
        append_typed(d.text, frame.typed, max_text_bytes);
        if (pressed(frame, before, Key::backspace)) erase_last_character(d.text);
    }
    // Must return at once, because answer removes the dialog `d` refers to. It also means at most
    // one dialog closes per frame.
    if (pressed(frame, before, Key::enter)) return answer(true);
    if (pressed(frame, before, Key::escape)) return answer(false);
    // A click counts where it is let go, on the button it went down on.
    const bool was = before.buttons_down[0][0], now = frame.buttons_down[0][0];
    if (was && !now && frame.has_position[0]) {
        const Layout l = layout(d, sw, sh);
        if (l.accept.contains(frame.x[0], frame.y[0])) return answer(true);
        if (l.has_refuse && l.refuse.contains(frame.x[0], frame.y[0])) return answer(false);
    }
}

void OverlayDialogs::draw(DrawList& list, double sw, double sh, int font) const {
    if (queue_.empty()) return;
    const Dialog& d = queue_.front();
    const Layout l = layout(d, sw, sh);
    // In front of every depth the game could use on the screen layer.
    constexpr double front = -1e300;
    auto add = [&](DrawWhat w) { list.add(Layer::screen, front, std::move(w)); };
    const Colour panel = make_colour_rgb(34, 38, 54), edge = make_colour_rgb(120, 200, 255);
    // Pieces are added from back to front at one shared depth: the dimmed screen, the panel, its
    // edge, then the contents.
    add(DrawRect{0, 0, sw, sh, false, c_black, 0.55});
    add(DrawRoundRect{l.panel.x1, l.panel.y1, l.panel.x2, l.panel.y2, 14, false, panel, 0.97});
    add(DrawRoundRect{l.panel.x1, l.panel.y1, l.panel.x2, l.panel.y2, 14, true, edge, 1});
    // A text prompt puts its title above the field; the other kinds centre it between the panel's
    // top and the buttons, so 190 and 346 give 268.
    const double title_y = d.kind == Kind::text ? l.panel.y1 + 48 : (l.panel.y1 + l.accept.y1) / 2;
    add(DrawText{font, d.title, (l.panel.x1 + l.panel.x2) / 2, title_y, HAlign::center, VAlign::middle, c_white, 1});
    if (d.kind == Kind::text) {
        add(DrawRect{l.field.x1, l.field.y1, l.field.x2, l.field.y2, false, make_colour_rgb(12, 14, 22), 1});
        add(DrawRect{l.field.x1, l.field.y1, l.field.x2, l.field.y2, true, edge, 1});
        // The underscore marks the end of the text on screen and is not part of the answer.
        add(DrawText{font, escape_draw_text(d.text) + "_", l.field.x1 + 10, (l.field.y1 + l.field.y2) / 2, HAlign::left,
                     VAlign::middle, c_white, 1});
    }
    auto button = [&](const Box& b, const std::string& label, Colour c) {
        add(DrawRoundRect{b.x1, b.y1, b.x2, b.y2, 10, false, c, 1});
        add(DrawRoundRect{b.x1, b.y1, b.x2, b.y2, 10, true, c_white, 0.6});
        add(DrawText{font, label, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, HAlign::center, VAlign::middle, c_white, 1});
    };
    // Only a question uses the yes and no labels; a message shares the ok label with the text
    // prompt.
    const bool question = d.kind == Kind::yes_no;
    button(l.accept, question ? labels.yes : labels.ok, make_colour_rgb(40, 150, 80));
    if (l.has_refuse) button(l.refuse, question ? labels.no : labels.cancel, make_colour_rgb(160, 50, 60));
}

}  // namespace ritmo
