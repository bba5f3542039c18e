// game/state/elements.h
// The element table (elements.def) as constants: one row per element a level places,
// found by its kind at compile time, and the lists of kinds that a family or a particle
// asks for, made from the rows in their order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/draw/colour.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/late_bodies.h"
#include "game/state/kinds/scenery.h"
#include "game/state/sprites/bodies.h"
#include "game/state/sprites/play.h"
#include "game/state/sprites/scenery.h"

namespace ritmo {

// What sort of element a row is. A rule or a tool that treats a whole family alike asks
// for the family, never for a list or a range of kinds.
enum class Family : std::uint8_t {
    solid, hazard, level_end, speed, pad, vehicle_portal, gravity_portal, mode_portal, size_portal,
    teleport, direction_portal, orb, checkpoint, save_point, zoom, view_trigger, background_trigger,
    colour_trigger, coin, uncounted_coin, pickup, spawn_trigger, laser_trigger,
};

// The particles of the element emitters that look for the element under them.
enum ElementParticle : unsigned {
    ELEMENT_PARTICLE = 1,   // obj_particle1: takes the element's colour
    PORTAL_PARTICLE = 2,    // O_PARTICULA_DE_VEHICULOS: heads for the element, in its colour
    BURST_PARTICLE = 4,     // the burst of the emitters: takes the element's colour
};

struct Element {
    int kind;
    const char* name;   // the kind's name, as room files place it
    Family family;
    int sprite;
    std::int64_t colour;   // BGR; -1 for none
    unsigned particles;    // ElementParticle flags
    int cell;              // the editor's palette cell offering it, 1 to 57; 0 for none

    constexpr bool has_colour() const { return colour >= 0; }
    constexpr Colour bgr() const { return static_cast<Colour>(colour); }
};

namespace element_rows {
enum : int {
#define ELEMENT(name, family, sprite, colour, particles, cell) name,
#include "game/state/elements.def"
#undef ELEMENT
};
}  // namespace element_rows

inline constexpr Element elements[] = {
#define ELEMENT(name, family, sprite, colour, particles, cell) \
    Element{k::name, #name, Family::family, spr::sprite, colour, static_cast<unsigned>(particles), cell},
#include "game/state/elements.def"
#undef ELEMENT
};

// The row of the kind itself; nullptr for a kind without one. A kind given two rows
// does not compile: its case would stand twice.
constexpr const Element* element_row(int kind) {
    switch (kind) {
#define ELEMENT(name, family, sprite, colour, particles, cell) \
    case k::name: return &elements[element_rows::name];
#include "game/state/elements.def"
#undef ELEMENT
    }
    return nullptr;
}

// The row of the kind or of its nearest ancestor that has one, as "is a kind of" goes:
// an element object made under an orb is an orb. nullptr when none has a row.
const Element* element_row_of(int kind);

constexpr bool in_family(int kind, Family family) {
    const Element* e = element_row(kind);
    return e && e->family == family;
}

// The editor's palette: 57 cells, three rows of 19.
inline constexpr int palette_cells = 57;
inline constexpr int palette_columns = 19;

// The kind that palette cell `cell` offers; k::NONE for a cell that offers none (0, 23,
// 24 or a number past the palette).
constexpr int palette_kind(int cell) {
    if (cell < 1 || cell > palette_cells) return k::NONE;
    for (const Element& e : elements)
        if (e.cell == cell) return e.kind;
    return k::NONE;
}

// The palette cell that offers the kind itself; 0 for a kind the palette does not offer.
constexpr int palette_cell_of(int kind) {
    const Element* e = element_row(kind);
    return e ? e->cell : 0;
}

namespace element_detail {
template <class Pick>
constexpr std::size_t count(Pick pick) {
    std::size_t n = 0;
    for (const Element& e : elements) n += pick(e) ? 1 : 0;
    return n;
}
template <std::size_t N, class Pick>
constexpr std::array<int, N> kinds(Pick pick) {
    std::array<int, N> out{};
    std::size_t i = 0;
    for (const Element& e : elements)
        if (pick(e)) out[i++] = e.kind;
    return out;
}
struct OfFamily {
    Family family;
    constexpr bool operator()(const Element& e) const { return e.family == family; }
};
struct UnderParticle {
    unsigned particle;
    constexpr bool operator()(const Element& e) const { return (e.particles & particle) != 0; }
};
}  // namespace element_detail

// The kinds of a family, in row order.
template <Family F>
inline constexpr auto family_kinds =
    element_detail::kinds<element_detail::count(element_detail::OfFamily{F})>(element_detail::OfFamily{F});

// The kinds a particle looks for under it, in row order: the order it asks in.
template <unsigned Particle>
inline constexpr auto particle_kinds = element_detail::kinds<element_detail::count(element_detail::UnderParticle{Particle})>(
    element_detail::UnderParticle{Particle});

}  // namespace ritmo
