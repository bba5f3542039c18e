#!/usr/bin/env python3
"""Room files for development levels, built from sections.

A level is a corridor of 50 px blocks (a floor row and a ceiling row, both inside the
500 px view) with sections laid along it, each adding its obstacles and portals. The
sections are functions of a Level; later levels reuse them in other orders.

    python3 tools/level_sections.py vehicles > data/rooms/R_DEV_VEHICLES.room
    python3 tools/level_sections.py wave > data/rooms/R_DEV_WAVE.room
"""

import sys

CELL = 50
ROOM_HEIGHT = 500
CEILING_Y = 0            # the ceiling row's top; its underside is at 50
FLOOR_Y = 400            # the floor row's top
PORTAL_Y = 225           # a portal's centre: 75 px clear of the floor and of the ceiling


class Level:
    def __init__(self, name, width, comment):
        self.name = name
        self.width = width
        self.comment = comment
        self.lines = []

    def put(self, kind, x, y):
        self.lines.append(f"instance {kind} {int(x)} {int(y)}")

    def text(self):
        head = [f"# {line}" if line else "#" for line in self.comment]
        head += [
            f"room {self.name}",
            f"size {self.width} {ROOM_HEIGHT}",
            "speed 60",
            "colour #141a2e",
            "screen 889 500",
            "view 0 0 889 500",
        ]
        return "\n".join(head + self.lines) + "\n"


# ---- the corridor and its pieces ----

def corridor(level, x0, x1):
    """Floor and ceiling rows from x0 to x1 (x1 excluded), one block deep each."""
    for x in range(x0, x1, CELL):
        level.put("OBJ_0_SOLID", x, FLOOR_Y)
        level.put("OBJ_0_SOLID", x, CEILING_Y)


def floor_spikes(level, x0, x1):
    """A spike in every cell from x0 to x1, standing on the floor."""
    for x in range(x0, x1, CELL):
        level.put("OBJ_25_HAZARD", x, FLOOR_Y - CELL)


def ceiling_spikes(level, x0, x1):
    """A spike in every cell from x0 to x1, just under the ceiling: whatever runs along
    the ceiling meets its core."""
    for x in range(x0, x1, CELL):
        level.put("OBJ_25_HAZARD", x, CEILING_Y + CELL)


def portal(level, kind, x, y=PORTAL_Y):
    level.put(kind, x, y)


def floor_row(level, x0, x1):
    for x in range(x0, x1, CELL):
        level.put("OBJ_0_SOLID", x, FLOOR_Y)


def ceiling_row(level, x0, x1):
    for x in range(x0, x1, CELL):
        level.put("OBJ_0_SOLID", x, CEILING_Y)


# A wave's teeth: a floor tooth rises to 250, a ceiling tooth hangs to 200, so that no
# straight line passes a pair of them; the wave flies over the one (in the opening from
# the ceiling down to 250) and under the other (from 200 down to the floor).
FLOOR_TOOTH_TOP = 250
CEILING_TOOTH_BOTTOM = 200


def floor_tooth(level, x):
    for y in range(FLOOR_TOOTH_TOP, FLOOR_Y, CELL):
        level.put("OBJ_0_SOLID", x, y)


def ceiling_tooth(level, x):
    for y in range(CEILING_Y + CELL, CEILING_TOOTH_BOTTOM, CELL):
        level.put("OBJ_0_SOLID", x, y)


# ---- the sections ----

def runner_start(level, x):
    level.put("object294", x, 360)


def cube_start(level, x0, x1):
    """The cube's run: one spike to jump, then the room to reach the next portal."""
    floor_spikes(level, x0 + 500, x0 + 550)


def ship_section(level, x0, x1):
    """Spikes along the floor: the ship must be held up. A reversed-gravity portal, then
    the normal one 600 px later, with spikes along the ceiling while gravity is reversed;
    then the smallest size portal."""
    portal(level, "OBJ_72_SHIP_PORTAL", x0)
    floor_spikes(level, x0 + 100, x1 - 50)
    portal(level, "OBJ_39_GRAVITY_REVERSED", x0 + 250)
    ceiling_spikes(level, x0 + 350, x0 + 800)
    portal(level, "OBJ_38_GRAVITY_NORMAL", x0 + 850)
    portal(level, "OBJ_42_SIZE_025", x0 + 1050)


def ufo_section(level, x0, x1):
    """Spikes along the floor: the UFO must hop all the way."""
    portal(level, "OBJ_74_UFO_PORTAL", x0)
    floor_spikes(level, x0 + 100, x1 - 50)


def ball_section(level, x0, x1):
    """Two stretches of floor spikes that the ball passes on the ceiling, with a second
    ball portal between them, crossed as the ball changes sides."""
    portal(level, "OBJ_76_BALL_PORTAL", x0)
    floor_spikes(level, x0 + 300, x0 + 550)
    portal(level, "OBJ_76_BALL_PORTAL", x0 + 800)
    floor_spikes(level, x0 + 1100, x0 + 1350)


def swing_section(level, x0, x1):
    """Spikes along the floor and the ceiling: the swing must turn between them."""
    portal(level, "OBJ_78_SWING_PORTAL", x0)
    floor_spikes(level, x0 + 150, x1 - 50)
    ceiling_spikes(level, x0 + 150, x1 - 50)


def robot_section(level, x0, x1):
    """Two stretches of spikes to boost over, far enough on for a robot made in the
    corridor's middle to have landed, with a second robot portal between them, crossed
    in a boost."""
    portal(level, "OBJ_75_ROBOT_PORTAL", x0)
    floor_spikes(level, x0 + 500, x0 + 650)
    portal(level, "OBJ_75_ROBOT_PORTAL", x0 + 850)
    floor_spikes(level, x0 + 1300, x0 + 1450)


WAVE_PORTAL_Y = 200      # 100 px clear of the floor, in open air
TOOTH_PITCH = 300        # from one tooth to the next, a floor one and a ceiling one in turn


def wave_section(level, x0, x1):
    """A wave portal in open air (no ceiling within 130 px of it, the floor 100 px below
    it), then a corridor from x0 + 150 to x1 whose teeth, from the floor and the ceiling
    in turn, force the zigzag; a reversed-gravity portal a third of the way along, the
    smallest size portal after it, and the normal-gravity portal two thirds along, each
    between two teeth."""
    portal(level, "OBJ_77_WAVE_PORTAL", x0, WAVE_PORTAL_Y)
    ceiling_row(level, x0 + 150, x1)
    length = x1 - x0
    portals = {
        "OBJ_39_GRAVITY_REVERSED": x0 + length // 3,
        "OBJ_42_SIZE_025": x0 + length // 2,
        "OBJ_38_GRAVITY_NORMAL": x0 + 2 * length // 3,
    }
    x, floor_side = x0 + 400, True
    while x < x1 - 250:
        near = any(abs(x + CELL // 2 - px) < TOOTH_PITCH // 2 for px in portals.values())
        if not near:
            (floor_tooth if floor_side else ceiling_tooth)(level, x)
            floor_side = not floor_side
        x += TOOTH_PITCH
    for kind, px in portals.items():
        portal(level, kind, px)


def cube_finish(level, x0, x1):
    """Back to the cube, and the level end on the floor."""
    portal(level, "OBJ_73_CUBE_PORTAL", x0)
    level.put("OBJ_300_LEVEL_END", x0 + 400, FLOOR_Y - 100)


# ---- the levels ----

def vehicles():
    comment = [
        "A development room for the vehicles, written by tools/level_sections.py: a",
        "corridor whose floor and ceiling lie in the view, a cube start with a spike to",
        "jump, then a ship, a UFO, a ball, a swing and a robot section, each 1,600 px with",
        "obstacles that need its input, a cube portal and the level end. Its set-up is the",
        "runner's room's (auto-run, speed factor 1, gravity 1, running right). Reached with",
        "--room R_DEV_VEHICLES; data/replays/R_DEV_VEHICLES.txt and -30.txt play it through.",
    ]
    level = Level("R_DEV_VEHICLES", 10000, comment)
    runner_start(level, 100)
    corridor(level, 0, level.width)
    sections = [cube_start, ship_section, ufo_section, ball_section, swing_section, robot_section]
    x = 1000
    cube_start(level, 0, x)
    for section in sections[1:]:
        section(level, x, x + 1600)
        x += 1600
    cube_finish(level, x, level.width)
    return level


def wave():
    comment = [
        "A development room for the wave, written by tools/level_sections.py: a cube start",
        "with a spike to jump and a wave portal in open air; then 3,200 px of corridor whose",
        "teeth, from the floor and the ceiling in turn, force the wave's zigzag, with a",
        "reversed-gravity portal, the smallest size portal and the normal-gravity portal on",
        "the way; then a cube portal, a stretch of floor and the level end. Its set-up is",
        "the runner's room's (auto-run, speed factor 1, gravity 1, running right). Reached",
        "with --room R_DEV_WAVE; data/replays/R_DEV_WAVE.txt and -30.txt play it through.",
    ]
    level = Level("R_DEV_WAVE", 6000, comment)
    runner_start(level, 100)
    floor_row(level, 0, level.width)
    cube_start(level, 0, 1000)
    wave_section(level, 1000, 4200)
    cube_finish(level, 4200, level.width)
    return level


LEVELS = {"vehicles": vehicles, "wave": wave}

if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in LEVELS:
        sys.exit("usage: level_sections.py " + "|".join(LEVELS))
    sys.stdout.write(LEVELS[sys.argv[1]]().text())
