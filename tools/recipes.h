// tools/recipes.h
// The cube's vocabulary: the pieces a course is made of beyond spikes on a flat floor,
// each laid on the course's ground (tools/terrain.h) and its things at a column line.
// Every piece leaves the floor at its base height where it ends, and each is proven by
// the automatic player at 60 and at 30 steps per second (tests/tools/recipes_test.cpp).
//   platform   a block one cell high to jump onto, run along and drop from
//   stairs     two or three steps, a cell higher each, and the drop from the top
//   raised     a raised floor under a lowered ceiling, a spike on it to jump
//   gap        two platforms with a pit between, jumped from the one to the other
//   pillar     a column of blocks on the floor to pass over, two a beat apart when harder
//   underpass  a tower hanging from the ceiling to pass under, a pillar after it
//   edge       a platform with a spike on its far edge, jumped from the platform
//   pad_up     a jump pad that throws the cube onto a platform two cells high
//   orb_up     a run of spikes with a jump orb over it, which carries the cube onto a
//              platform two cells high
//   flip       gravity reversed between a raised floor and a lowered ceiling, the cube
//              running on the ceiling's underside, and turned back over the floor
#pragma once

#include <string>
#include <vector>

#include "tools/terrain.h"

namespace ritmo {

enum Piece : unsigned {
    PLATFORM = 1u << 0,
    STAIRS = 1u << 1,
    RAISED = 1u << 2,
    GAP = 1u << 3,
    PILLAR = 1u << 4,
    UNDERPASS = 1u << 5,
    EDGE = 1u << 6,
    PAD_UP = 1u << 7,
    ORB_UP = 1u << 8,
    FLIP = 1u << 9,
};
constexpr unsigned every_piece = (FLIP << 1) - 1;

// Their names, in the order of the bits.
std::vector<std::string> piece_names(unsigned pieces);

struct Placed {
    std::string kind;
    int x = 0, y = 0;
    int cells = 1;   // stretched along x
};

struct Ground {
    Terrain& terrain;
    std::vector<Placed>& things;
};

// Lays `piece` from the column line at or after `x`, `hard` from 0 (the easiest form: the
// most room) to 1, for a run of `px_step` px a step at 60 (its lengths grow with a faster
// run, so that a jump lands where it did at the level's own speed); the px from `x` to
// where the floor is free again.
int lay_piece(Piece piece, Ground& ground, int x, double hard, double px_step = 10);

}  // namespace ritmo
