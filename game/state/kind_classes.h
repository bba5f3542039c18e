// game/state/kind_classes.h
// The kinds that kinds.def gives a class (its KIND_CLASS lines). Each has a factory,
// make_NAME(), that the kind table is built with; the factory is defined where the class
// is known, by RITMO_KIND_CLASS(NAME) in the register.cpp of the kind's subsystem, so a
// class left unregistered fails to link.
#pragma once

#include <memory>

#include "game/state/kinds.h"

namespace ritmo {

class Instance;

#define KIND(number, name, parent)
#define KIND_CLASS(number, name, parent) \
    class name;                          \
    std::unique_ptr<Instance> make_##name();
#include "game/state/kinds.def"
#undef KIND
#undef KIND_CLASS

}  // namespace ritmo

// At namespace ritmo scope in a register.cpp that includes the class's header.
#define RITMO_KIND_CLASS(name) \
    std::unique_ptr<Instance> make_##name() { return std::make_unique<name>(); }
