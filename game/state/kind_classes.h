// game/state/kind_classes.h
// The kinds that kinds.def gives a class (its KIND_CLASS lines). Each has a factory,
// make_NAME(), that the kind table is built with; the factory is defined where the class
// is known, by RITMO_KIND_CLASS(NAME) in the register.cpp of the kind's subsystem, so a
// class left unregistered fails to link.
//
// A kind's parent is said twice: in kinds.def, which "is a kind of" follows, and as the
// C++ base in Kind<NAME, Base>, which handler and collision tables follow. The factory
// does not compile unless the two agree: Base (or the nearest kind class Base derives
// from, for a plain helper class such as LanguageButton) must be the class of the
// table parent, or of its nearest ancestor with a class, or Instance when there is none.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/instance.h"
#include "game/state/kinds.h"

namespace ritmo {

#define KIND(number, name, parent)
#define KIND_CLASS(number, name, parent) \
    class name;                          \
    std::unique_ptr<Instance> make_##name();
#include "game/state/kinds.def"
#undef KIND
#undef KIND_CLASS

namespace kind_classes {

// The class of the kind itself; void for a code-less kind.
template <int Number>
struct own {
    using type = void;
};
#define KIND(number, name, parent)
#define KIND_CLASS(number, name, parent) \
    template <>                          \
    struct own<number> {                 \
        using type = name;               \
    };
#include "game/state/kinds.def"
#undef KIND
#undef KIND_CLASS

constexpr int parent_of(int number) {
    switch (number) {
#define KIND(number, name, parent) \
    case number: return k::parent;
#define KIND_CLASS(number, name, parent) \
    case number: return k::parent;
#include "game/state/kinds.def"
#undef KIND
#undef KIND_CLASS
    }
    return k::NONE;
}

// The class a kind's instances have: its own, else its nearest ancestor's.
template <int Number>
struct of {
    using type = std::conditional_t<std::is_void_v<typename own<Number>::type>,
                                    typename of<parent_of(Number)>::type, typename own<Number>::type>;
};
template <>
struct of<k::NONE> {
    using type = Instance;
};

// The nearest kind class in T's C++ chain, T itself included (Kind<> names it as
// kind_type, and a plain helper class inherits the name); Instance when there is none.
template <class T>
struct kind_above {
    using type = Instance;
};
template <class T>
    requires requires { typename T::kind_type; }
struct kind_above<T> {
    using type = typename T::kind_type;
};

template <int Number>
struct tag {};

// One maker per KIND_CLASS line, holding that class to its line.
#define KIND(number, name, parent)
#define KIND_CLASS(number, name, parent)                                                                 \
    template <class C>                                                                                   \
    std::unique_ptr<Instance> make(tag<number>) {                                                        \
        static_assert(std::is_same_v<typename kind_above<typename C::parent_type>::type,                 \
                                     typename of<k::parent>::type>,                                      \
                      "the C++ base of " #name " is not the class of " #parent                            \
                      ", its parent in kinds.def (or of that kind's nearest ancestor with a class)");    \
        return std::make_unique<C>();                                                                    \
    }
#include "game/state/kinds.def"
#undef KIND
#undef KIND_CLASS

}  // namespace kind_classes

}  // namespace ritmo

// At namespace ritmo scope in a register.cpp that includes the class's header.
#define RITMO_KIND_CLASS(name)                                                                     \
    static_assert(std::is_same_v<kind_classes::own<k::name>::type, name>,                          \
                  #name " has no KIND_CLASS line in kinds.def");                                    \
    std::unique_ptr<Instance> make_##name() { return kind_classes::make<name>(kind_classes::tag<k::name>{}); }
