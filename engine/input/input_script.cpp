/*
 * Turns script text into events filed by step number, then plays them back as one raw input per
 * step. Both loaders feed single lines to one parser, which adds at most one event a line and
 * reports a bad line without adding any. Playback keeps one state across calls: keys and buttons
 * stay as the last event left them, while typed text, key order and position flags last a single
 * step. An event takes effect only when its own step is asked for, so callers must not skip steps.
 */
#include "engine/input/input_script.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <type_traits>

#include "engine/io/text_lines.h"

namespace ritmo {

namespace {

// The whole text must be a number: "12x" fails because reading stops before the x. An unsigned
// target such as the step refuses a minus sign too. On failure `out` may already have changed, so
// callers drop the line.
template <class T>
bool number(std::string_view s, T& out) {
    // from_chars accepts no leading plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    // "nan" and "inf" read as doubles, but no pointer can stand there.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

}  // namespace

void InputScript::parse_line(std::string_view line, int line_no, std::string_view file_name,
                             std::vector<std::string>& problems) {
    InputScript& script = *this;
    auto problem = [&](const std::string& msg) {
        problems.push_back(printable_text(std::string(file_name) + ":" + std::to_string(line_no) + ": " + msg));
    };
    {
        // Typed text may hold '#', so only the other statements lose a comment.
        auto first_words = split_words(line, 3);
        if (first_words.empty() || first_words[0].front() == '#') return;
        if (first_words.size() < 2) {
            problem("needs a step and an event");
            return;
        }
        std::uint64_t step = 0;
        if (!number(first_words[0], step)) {
            problem("'" + std::string(first_words[0]) + "' is not a step number");
            return;
        }
        const std::string_view what = first_words[1];
        // This must come before the '#' cut below. With no text after it, the event is still added
        // and types nothing.
        if (what == "type") {
            ScriptEvent e;
            e.type = ScriptEvent::Type::type_text;
            e.text = first_words.size() > 2 ? std::string(first_words[2]) : std::string();
            script.add(step, std::move(e));
            return;
        }
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // The limit is well above the five words of the longest statement, so surplus words show
        // in the count and the line is refused.
        const auto w = split_words(line, 16);
        if (what == "key_press" || what == "key_release") {
            if (w.size() != 3) {
                problem(std::string(what) + " needs one key");
                return;
            }
            ScriptEvent e;
            e.type = what == "key_press" ? ScriptEvent::Type::key_press : ScriptEvent::Type::key_release;
            e.key = key_from_name(w[2]);
            // The word "none" is refused here too, since it reads as Key::none.
            if (e.key == Key::none) {
                problem("unknown key '" + std::string(w[2]) + "'");
                return;
            }
            script.add(step, std::move(e));
            return;
        }
        if (what == "press" || what == "release" || what == "hold") {
            if (w.size() != 5) {
                problem(std::string(what) + " needs a pointer and a position");
                return;
            }
            ScriptEvent e;
            e.type = what == "press" ? ScriptEvent::Type::press
                          : what == "release" ? ScriptEvent::Type::release
                                              : ScriptEvent::Type::hold;
            std::string_view dev = w[2];
            // Scripts count buttons from 1, events from 0: "0:2" gives device 0 with button index
            // 1, and plain "0" gives index 0.
            int button = 1;
            if (const auto colon = dev.find(':'); colon != std::string_view::npos) {
                if (!number(dev.substr(colon + 1), button) || button < 1 || button > pointer_buttons) {
                    problem("bad button in '" + std::string(dev) + "'");
                    return;
                }
                dev = dev.substr(0, colon);
            }
            // input_for indexes its arrays with device and button unchecked, so their ranges are
            // settled here.
            if (!number(dev, e.device) || e.device < 0 || e.device >= pointer_devices) {
                problem("pointer must be 0 to 9");
                return;
            }
            e.button = button - 1;
            if (!number(w[3], e.x) || !number(w[4], e.y)) {
                problem("bad position");
                return;
            }
            script.add(step, std::move(e));
            return;
        }
        problem("unknown event '" + std::string(what) + "'");
    }
}

InputScript InputScript::parse(std::string_view text, std::string_view file_name, std::vector<std::string>& problems) {
    InputScript script;
    for_each_line(text, [&](std::string_view line, int at) { script.parse_line(line, at, file_name, problems); });
    return script;
}

InputScript InputScript::read(std::istream& in, std::string_view file_name, std::vector<std::string>& problems) {
    InputScript script;
    std::string line;
    int at = 0;
    while (std::getline(in, line)) {
        std::string_view l = line;
        // getline leaves the '\r' of a CRLF line, which would otherwise end up in typed text.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        script.parse_line(l, ++at, file_name, problems);
    }
    return script;
}

// The result refers to state_, so the next call changes what the caller sees through it.
const RawInput& InputScript::input_for(std::uint64_t step) {
    state_.typed.clear();
    state_.pressed_order.clear();
    // A position holds for the step it is given in; afterwards the pointer stays where it
    // is on the screen, as a finger does while the view moves under it.
    state_.has_position.fill(false);
    // Unlike operator[], find adds no empty entry for a quiet step, which would change empty() and
    // last_step().
    auto it = events_.find(step);
    if (it == events_.end()) return state_;
    // Events apply in the order they were added, and the last one wins. A key pressed and released
    // within one step ends up, yet stays in pressed_order, so Input still records it as last_key.
    for (const ScriptEvent& e : it->second) {
        switch (e.type) {
            case ScriptEvent::Type::press:
            case ScriptEvent::Type::hold:
                state_.buttons_down[e.device][e.button] = true;
                [[fallthrough]];
            case ScriptEvent::Type::release:
                // Release shares the position code below with press and hold, so a pointer is let
                // go at the place its line gives.
                if (e.type == ScriptEvent::Type::release) state_.buttons_down[e.device][e.button] = false;
                state_.has_position[e.device] = true;
                state_.position_in_room[e.device] = true;
                state_.x[e.device] = e.x;
                state_.y[e.device] = e.y;
                break;
            case ScriptEvent::Type::key_press:
                state_.keys_down.set(static_cast<std::size_t>(e.key));
                state_.pressed_order.push_back(e.key);
                break;
            case ScriptEvent::Type::key_release:
                state_.keys_down.reset(static_cast<std::size_t>(e.key));
                break;
            case ScriptEvent::Type::type_text:
                state_.typed += e.text;
                break;
        }
    }
    return state_;
}

}  // namespace ritmo
