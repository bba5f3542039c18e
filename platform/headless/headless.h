// platform/headless/headless.h
// The no-window backend: steps the world as fast as it can, with input from a script,
// keeping what would be drawn and heard for tests and tools.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_script.h"

namespace ritmo {

class HeadlessBackend {
public:
    explicit HeadlessBackend(World& world) : world_(world) {}

    void set_script(InputScript script) { script_ = std::move(script); }
    InputScript& script() { return script_; }

    // One step: the script's input for the coming step number, then the world's step.
    void step();
    void run(std::uint64_t steps);

    // Called after the given step with the world as it stands (screenshots).
    using AfterStep = std::function<void(World&)>;
    void after_step(std::uint64_t step, AfterStep f) { after_.emplace_back(step, std::move(f)); }

private:
    World& world_;
    InputScript script_;
    std::vector<std::pair<std::uint64_t, AfterStep>> after_;
};

}  // namespace ritmo
