// engine/input/input_script.h
// Scripted input for headless runs, tests and replays. One event a line:
//   STEP press|release|hold POINTER X Y      POINTER is 0..9, or 0:2 for button 2; X Y in room coordinates
//   STEP key_press KEY | STEP key_release KEY
//   STEP type TEXT                            the rest of the line, as typed characters
// '#' starts a comment. A press holds until its release; hold moves a held pointer (or
// presses it when it was up).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace ritmo {

struct ScriptEvent {
    enum class Type { press, release, hold, key_press, key_release, type_text };
    Type type = Type::press;
    int device = 0;
    int button = 0;   // 0 left, 1 right
    double x = 0, y = 0;
    Key key = Key::none;
    std::string text;
};

class InputScript {
public:
    // Problems ("FILE:LINE: ...") are collected; bad lines are skipped.
    static InputScript parse(std::string_view text, std::string_view file_name, std::vector<std::string>& problems);
    // The same, a line at a time, so a long script is never held whole as text.
    static InputScript read(std::istream& in, std::string_view file_name, std::vector<std::string>& problems);

    void add(std::uint64_t step, ScriptEvent e) { events_[step].push_back(std::move(e)); }
    // Applies the events of `step` to the held state and returns the raw input for that step.
    const RawInput& input_for(std::uint64_t step);
    bool empty() const { return events_.empty(); }
    std::uint64_t last_step() const { return events_.empty() ? 0 : events_.rbegin()->first; }

private:
    void parse_line(std::string_view line, int line_no, std::string_view file_name, std::vector<std::string>& problems);

    std::map<std::uint64_t, std::vector<ScriptEvent>> events_;
    RawInput state_;
};

}  // namespace ritmo
