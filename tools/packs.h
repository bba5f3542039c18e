// tools/packs.h
// The packs' designs (tools/packs.def) and where each level room stands in them: its
// pack, its place in the pack, and the play length of its track.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace ritmo {

// The element families a pack may use, one bit each.
enum PackElement : unsigned {
    SPIKES = 1u << 0,
    DOUBLE = 1u << 1,       // the two-cell spike 33
    THIN = 1u << 2,         // the thin spike 37
    PITS = 1u << 3,         // pits lined with short spikes
    PLATFORMS = 1u << 4,    // blocks one cell high to jump onto
    PADS = 1u << 5,
    ORBS = 1u << 6,
    SPEED = 1u << 7,        // speed changers
    GRAVITY = 1u << 8,      // gravity portals
    SHIP = 1u << 9,
    UFO = 1u << 10,
    BALL = 1u << 11,
    WAVE = 1u << 12,
    SWING = 1u << 13,
    ROBOT = 1u << 14,
    TELEPORTS = 1u << 15,
    ZOOM = 1u << 16,
    COLOURS = 1u << 17,     // colour triggers
    BACKGROUNDS = 1u << 18, // background triggers
    MINI = 1u << 19,        // size portals: stretches at the smallest size
    MIRROR = 1u << 20,      // the mirror triggers
    ANGLES = 1u << 21,      // the view's angle triggers
    MOVING = 1u << 22,      // element objects that turn as they stand: the turning orb and saw
    FAR_ZOOM = 1u << 23,    // the zooms far out and close in
    SPIN = 1u << 24,        // the view-spin triggers
    CAMERA = 1u << 25,      // the free-flight and free-view triggers
    FALLING = 1u << 26,     // blocks that fall once stood on
    WALKER = 1u << 27,      // the walking enemy
    SPIDER = 1u << 28,
    VOIDER = 1u << 29,
    OLD_CUBE = 1u << 30,    // the legacy cube
};

// Their names in the level table, in the order of the bits.
std::vector<std::string> element_names(unsigned elements);

struct Pack {
    const char* name;
    const char* title;
    double first_seconds, last_seconds;
    double density;
    std::vector<double> tiers;   // speed factors, the level's own first
    unsigned elements;
    double effects;              // share of the scenery's places with a laser or an effect picture
};

std::span<const Pack> packs();

struct LevelPlan {
    const Pack* pack = nullptr;
    int position = 0;           // the level's place in its pack, from 0
    int count = 1;              // levels in the pack
    double seconds = 30;        // the track's play length, and the course's
    unsigned introduced = 0;    // elements that this pack is the first to use
    bool free_movement = false;
    bool coins = false;         // one of the ten levels with ten coins
    // The level's place among its pack's auto-run levels, from 0, and how many there are:
    // the vehicles' sections stand in those alone, and the pack's vehicles go round them.
    int runs_position = 0, runs_count = 1;
    // How far along its pack the level stands: 0 the pack's first, 1 its last, 0.5 the
    // one level of a pack of one.
    double along() const { return count > 1 ? static_cast<double>(position) / (count - 1) : 0.5; }
};

// The plan of a level room; a room of no pack gets the first pack's.
LevelPlan level_plan(const std::string& room);

// Every level room, in the order of the level-room tables.
std::vector<std::string> every_level_room();

}  // namespace ritmo
