#include "engine/input/input_script.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace ritmo {

namespace {

std::vector<std::string_view> words_of(std::string_view line, std::size_t max_words) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size() && words.size() + 1 < max_words) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size()) words.push_back(line.substr(i));
    return words;
}

template <class T>
bool number(std::string_view s, T& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    // "nan" and "inf" read as doubles, but no pointer can stand there.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

}  // namespace

InputScript InputScript::parse(std::string_view text, std::string_view file_name, std::vector<std::string>& problems) {
    InputScript script;
    int line_no = 0;
    std::size_t pos = 0;
    auto problem = [&](const std::string& msg) {
        problems.push_back(std::string(file_name) + ":" + std::to_string(line_no) + ": " + msg);
    };
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Typed text may hold '#', so only the other statements lose a comment.
        auto first_words = words_of(line, 3);
        if (first_words.empty() || first_words[0].front() == '#') continue;
        if (first_words.size() < 2) {
            problem("needs a step and an event");
            continue;
        }
        std::uint64_t step = 0;
        if (!number(first_words[0], step)) {
            problem("'" + std::string(first_words[0]) + "' is not a step number");
            continue;
        }
        const std::string_view what = first_words[1];
        if (what == "type") {
            ScriptEvent e;
            e.type = ScriptEvent::Type::type_text;
            e.text = first_words.size() > 2 ? std::string(first_words[2]) : std::string();
            script.add(step, std::move(e));
            continue;
        }
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = words_of(line, 16);
        if (what == "key_press" || what == "key_release") {
            if (w.size() != 3) {
                problem(std::string(what) + " needs one key");
                continue;
            }
            ScriptEvent e;
            e.type = what == "key_press" ? ScriptEvent::Type::key_press : ScriptEvent::Type::key_release;
            e.key = key_from_name(w[2]);
            if (e.key == Key::none) {
                problem("unknown key '" + std::string(w[2]) + "'");
                continue;
            }
            script.add(step, std::move(e));
            continue;
        }
        if (what == "press" || what == "release" || what == "hold") {
            if (w.size() != 5) {
                problem(std::string(what) + " needs a pointer and a position");
                continue;
            }
            ScriptEvent e;
            e.type = what == "press" ? ScriptEvent::Type::press
                          : what == "release" ? ScriptEvent::Type::release
                                              : ScriptEvent::Type::hold;
            std::string_view dev = w[2];
            int button = 1;
            if (const auto colon = dev.find(':'); colon != std::string_view::npos) {
                if (!number(dev.substr(colon + 1), button) || button < 1 || button > pointer_buttons) {
                    problem("bad button in '" + std::string(dev) + "'");
                    continue;
                }
                dev = dev.substr(0, colon);
            }
            if (!number(dev, e.device) || e.device < 0 || e.device >= pointer_devices) {
                problem("pointer must be 0 to 9");
                continue;
            }
            e.button = button - 1;
            if (!number(w[3], e.x) || !number(w[4], e.y)) {
                problem("bad position");
                continue;
            }
            script.add(step, std::move(e));
            continue;
        }
        problem("unknown event '" + std::string(what) + "'");
    }
    return script;
}

const RawInput& InputScript::input_for(std::uint64_t step) {
    state_.typed.clear();
    state_.pressed_order.clear();
    // A position holds for the step it is given in; afterwards the pointer stays where it
    // is on the screen, as a finger does while the view moves under it.
    state_.has_position.fill(false);
    auto it = events_.find(step);
    if (it == events_.end()) return state_;
    for (const ScriptEvent& e : it->second) {
        switch (e.type) {
            case ScriptEvent::Type::press:
            case ScriptEvent::Type::hold:
                state_.buttons_down[e.device][e.button] = true;
                [[fallthrough]];
            case ScriptEvent::Type::release:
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
