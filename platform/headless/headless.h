// platform/headless/headless.h
// The no-window backend: steps the world as fast as it can, with input from a script,
// keeping what would be drawn and heard for tests and tools. Given the overlay dialogs,
// it answers them from the script as the window answers them from the player.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/draw/draw_list.h"
#include "engine/input/input_script.h"
#include "platform/shared/dialog_frames.h"

namespace ritmo {

class HeadlessBackend {
public:
    // `dialogs` are the world's own (in its services), or nullptr when the world's
    // dialogs answer by themselves (ScriptedDialogs).
    explicit HeadlessBackend(World& world, OverlayDialogs* dialogs = nullptr) : world_(world), frames_(dialogs) {}

    void set_script(InputScript script) { script_ = std::move(script); }
    InputScript& script() { return script_; }

    // One step: the script's input for the coming step number, through an open dialog
    // first, then the world's step.
    void step();
    void run(std::uint64_t steps);

    // Called after the given step with the world as it stands (screenshots).
    using AfterStep = std::function<void(World&)>;
    void after_step(std::uint64_t step, AfterStep f) { after_.emplace_back(step, std::move(f)); }

    // What goes over the picture of the last step: the open dialog, if any.
    DrawList overlay() const;

private:
    World& world_;
    InputScript script_;
    DialogFrames frames_;
    std::vector<std::pair<std::uint64_t, AfterStep>> after_;
};

}  // namespace ritmo
