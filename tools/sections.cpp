#include "tools/sections.h"

#include <cstdlib>
#include <utility>

namespace ritmo {

namespace {

constexpr int cell = 50;
constexpr int room_height = 500;
constexpr int ceiling_y = 0;     // the ceiling row's top; its underside is at 50
constexpr int floor_y = 400;     // the floor row's top
constexpr int portal_y = 225;    // a portal's centre, between the two
// A column's two portals, 200 px tall each: from the ceiling's underside down to 250, and
// from 200 down to the floor's top.
constexpr int portal_high = 150, portal_low = 300;
constexpr int section_length = 1600;
// The wave's corridor: the teeth's ends, a wave portal's centre 100 px clear of the floor
// (the portal is 200 px tall), and the distance from one tooth to the next.
constexpr int floor_tooth_top = 250;
constexpr int ceiling_tooth_bottom = 200;
constexpr int wave_portal_y = 200;
constexpr int tooth_pitch = 300;

}  // namespace

SectionLevel::SectionLevel(std::string name, int width, std::vector<std::string> comment)
    : name_(std::move(name)), width_(width), comment_(std::move(comment)) {}

void SectionLevel::put(const char* kind, double x, double y) {
    lines_.push_back(std::string("instance ") + kind + " " + std::to_string(static_cast<int>(x)) + " " +
                     std::to_string(static_cast<int>(y)));
}

std::string SectionLevel::text() const {
    std::string out;
    for (const std::string& c : comment_) out += c.empty() ? "#\n" : "# " + c + "\n";
    out += "room " + name_ + "\n";
    out += "size " + std::to_string(width_) + " " + std::to_string(room_height) + "\n";
    out += "speed 60\ncolour #141a2e\nscreen 889 500\nview 0 0 889 500\n";
    for (const std::string& l : lines_) out += l + "\n";
    return out;
}

void SectionLevel::corridor(int x0, int x1) {
    for (int x = x0; x < x1; x += cell) {
        put("OBJ_0_SOLID", x, floor_y);
        put("OBJ_0_SOLID", x, ceiling_y);
    }
}

void SectionLevel::floor_spikes(int x0, int x1) {
    for (int x = x0; x < x1; x += cell) put("OBJ_25_HAZARD", x, floor_y - cell);
}

void SectionLevel::ceiling_spikes(int x0, int x1) {
    for (int x = x0; x < x1; x += cell) put("OBJ_25_HAZARD", x, ceiling_y + cell);
}

void SectionLevel::portal(const char* kind, int x) { put(kind, x, portal_y); }

void SectionLevel::under_floor_spikes(int x0, int x1) {
    for (int x = x0; x < x1; x += cell) put("OBJ_25_HAZARD", x, floor_y + cell);
}

void SectionLevel::portal_column(const char* kind, int x) {
    put(kind, x, portal_high);
    put(kind, x, portal_low);
}

void SectionLevel::floor_row(int x0, int x1) {
    for (int x = x0; x < x1; x += cell) put("OBJ_0_SOLID", x, floor_y);
}

void SectionLevel::ceiling_row(int x0, int x1) {
    for (int x = x0; x < x1; x += cell) put("OBJ_0_SOLID", x, ceiling_y);
}

void SectionLevel::floor_tooth(int x) {
    for (int y = floor_tooth_top; y < floor_y; y += cell) put("OBJ_0_SOLID", x, y);
}

void SectionLevel::ceiling_tooth(int x) {
    for (int y = ceiling_y + cell; y < ceiling_tooth_bottom; y += cell) put("OBJ_0_SOLID", x, y);
}

void runner_start(SectionLevel& l, int x) { l.put("object294", x, 360); }

void cube_start(SectionLevel& l, int x0, int) { l.floor_spikes(x0 + 500, x0 + 550); }

// Held up over the spikes; reversed gravity for 600 px with spikes along the ceiling
// meanwhile; then the smallest size until the section's end.
void ship_section(SectionLevel& l, int x0, int x1) {
    l.portal("OBJ_72_SHIP_PORTAL", x0);
    l.floor_spikes(x0 + 100, x1 - 50);
    l.portal("OBJ_39_GRAVITY_REVERSED", x0 + 250);
    l.ceiling_spikes(x0 + 350, x0 + 800);
    l.portal("OBJ_38_GRAVITY_NORMAL", x0 + 850);
    l.portal("OBJ_42_SIZE_025", x0 + 1050);
}

void ufo_section(SectionLevel& l, int x0, int x1) {
    l.portal("OBJ_74_UFO_PORTAL", x0);
    l.floor_spikes(x0 + 100, x1 - 50);
}

// The ball passes both stretches on the ceiling and crosses the second portal as it
// changes sides.
void ball_section(SectionLevel& l, int x0, int) {
    l.portal("OBJ_76_BALL_PORTAL", x0);
    l.floor_spikes(x0 + 300, x0 + 550);
    l.portal("OBJ_76_BALL_PORTAL", x0 + 800);
    l.floor_spikes(x0 + 1100, x0 + 1350);
}

void swing_section(SectionLevel& l, int x0, int x1) {
    l.portal("OBJ_78_SWING_PORTAL", x0);
    l.floor_spikes(x0 + 150, x1 - 50);
    l.ceiling_spikes(x0 + 150, x1 - 50);
}

// The first spikes lie far enough on for a robot made in the corridor's middle to have
// landed, at 30 steps per second too; the second portal is crossed in a boost.
void robot_section(SectionLevel& l, int x0, int) {
    l.portal("OBJ_75_ROBOT_PORTAL", x0);
    l.floor_spikes(x0 + 500, x0 + 650);
    l.portal("OBJ_75_ROBOT_PORTAL", x0 + 850);
    l.floor_spikes(x0 + 1300, x0 + 1450);
}

// The wave portal stands in open air: the floor 100 px below it, no ceiling within 130
// px. Then the ceiling, and teeth from the floor and the ceiling in turn, which only a
// zigzag passes; a reversed-gravity portal a third of the way along, the smallest size
// half-way and the normal-gravity portal at two thirds, each between two teeth.
void wave_section(SectionLevel& l, int x0, int x1) {
    l.put("OBJ_77_WAVE_PORTAL", x0, wave_portal_y);
    l.ceiling_row(x0 + 150, x1);
    const int length = x1 - x0;
    const struct {
        const char* kind;
        int x;
    } portals[] = {{"OBJ_39_GRAVITY_REVERSED", x0 + length / 3},
                   {"OBJ_42_SIZE_025", x0 + length / 2},
                   {"OBJ_38_GRAVITY_NORMAL", x0 + 2 * length / 3}};
    bool floor_side = true;
    for (int x = x0 + 400; x < x1 - 250; x += tooth_pitch) {
        bool near = false;
        for (const auto& p : portals) near = near || std::abs(x + cell / 2 - p.x) < tooth_pitch / 2;
        if (near) continue;
        if (floor_side) l.floor_tooth(x);
        else l.ceiling_tooth(x);
        floor_side = !floor_side;
    }
    for (const auto& p : portals) l.portal(p.kind, p.x);
}

void cube_finish(SectionLevel& l, int x0) {
    l.portal("OBJ_73_CUBE_PORTAL", x0);
    l.put("OBJ_300_LEVEL_END", x0 + 400, floor_y - 100);
}

// The later bodies keep their constants at 30 steps per second, where a run covers twice
// the ground in their moves: a body made at a portal settles within some 300 px, so the
// first spikes lie 600 px on, and the stretches between leave as much room again.
namespace {

constexpr int settle = 600;
constexpr int stretch = 400;

// Whatever side the body leaves on, it leaves as the cube with gravity set back.
void close_section(SectionLevel& l, int x1) {
    l.portal_column("OBJ_73_CUBE_PORTAL", x1);
    l.portal_column("OBJ_38_GRAVITY_NORMAL", x1 + 2 * cell);
}

// Three stretches of spikes from `settle` past x0, on the floor, on the other side (laid
// by `other`) and on the floor, with as much room between as each is long; gives where a
// fourth would begin.
int floor_and_other_side(SectionLevel& l, int x0, void (SectionLevel::*other)(int, int)) {
    int x = x0 + settle;
    for (bool floor : {true, false, true}) {
        if (floor) l.floor_spikes(x, x + stretch);
        else (l.*other)(x, x + stretch);
        x += 2 * stretch;
    }
    return x;
}

}  // namespace

// Floor, ceiling, floor: the spider shoots to the ceiling before the first stretch, back
// to the floor before the second, and up again before the third, where it leaves.
void spider_section(SectionLevel& l, int x0, int x1) {
    l.portal_column("OBJ_SPIDER_PORTAL", x0);
    floor_and_other_side(l, x0, &SectionLevel::ceiling_spikes);
    close_section(l, x1);
}

// On the floor, under it, on it, under it: the voider passes through before each
// stretch. The last stretch under the floor runs on past the cube's portals, so it
// crosses them on top, where the cube that comes out runs on.
void voider_section(SectionLevel& l, int x0, int x1) {
    l.portal_column("OBJ_VOIDER_PORTAL", x0);
    l.under_floor_spikes(floor_and_other_side(l, x0, &SectionLevel::under_floor_spikes), x1 + 6 * cell);
    close_section(l, x1);
}

// A spike pair for its own jump; a jump pad just before spikes, whose throw carries it
// over; a jump orb over a run of spikes longer than its jump at 60 steps per second,
// met on the way down; a colour trigger on the floor; the old robot portal standing on
// the floor, which the running legacy cube meets and leaves as the robot; spikes for
// the robot's boost.
void legacy_cube_section(SectionLevel& l, int x0, int x1) {
    constexpr int apart = 700;   // between its obstacles: a jump at 30 covers some 540 px
    l.portal_column("OBJ_OLD_CUBE_PORTAL", x0);
    int x = x0 + settle;
    l.floor_spikes(x, x + 2 * cell);
    x += apart;
    l.put("OBJ_115_PAD_JUMP", x, floor_y - cell);
    l.floor_spikes(x + 2 * cell, x + 4 * cell);
    x += apart;
    l.floor_spikes(x, x + 6 * cell);
    l.put("OBJ_99_ORB_JUMP", x + 160, 300);
    x += apart;
    l.put("OBJ_137_COLOR_12", x, floor_y - cell);
    x += apart;
    l.put("OBJ_79_OLD_ROBOT_PORTAL", x, portal_low);
    // A robot made at the legacy cube's height lands within 500 px, at 30 too.
    l.floor_spikes(x + 500, x + 650);
    close_section(l, x1);
}

SectionLevel vehicles_level() {
    SectionLevel l("R_DEV_VEHICLES", 10000,
                   {"A development room for the vehicles, written by build/tools/ritmo_vehicles: a",
                    "corridor whose floor and ceiling lie in the view, a cube start with a spike to",
                    "jump, then a ship, a UFO, a ball, a swing and a robot section, each 1,600 px with",
                    "obstacles that need its input, a cube portal and the level end. Its set-up is the",
                    "runner's room's (auto-run, speed factor 1, gravity 1, running right). Reached with",
                    "--room R_DEV_VEHICLES; data/replays/R_DEV_VEHICLES.txt and -30.txt play it through."});
    runner_start(l, 100);
    l.corridor(0, l.width());
    int x = 1000;
    cube_start(l, 0, x);
    for (auto section : {ship_section, ufo_section, ball_section, swing_section, robot_section}) {
        section(l, x, x + section_length);
        x += section_length;
    }
    cube_finish(l, x);
    return l;
}

SectionLevel wave_level() {
    SectionLevel l("R_DEV_WAVE", 6000,
                   {"A development room for the wave, written by build/tools/ritmo_vehicles R_DEV_WAVE:",
                    "a cube start with a spike to jump and a wave portal in open air; then 3,200 px of",
                    "corridor whose teeth, from the floor and the ceiling in turn, force the wave's",
                    "zigzag, with a reversed-gravity portal, the smallest size portal and the",
                    "normal-gravity portal on the way; then a cube portal, a stretch of floor and the",
                    "level end. Its set-up is the runner's room's (auto-run, speed factor 1, gravity 1,",
                    "running right). Reached with --room R_DEV_WAVE; data/replays/R_DEV_WAVE.txt and",
                    "-30.txt play it through."});
    runner_start(l, 100);
    l.floor_row(0, l.width());
    cube_start(l, 0, 1000);
    wave_section(l, 1000, 4200);
    cube_finish(l, 4200);
    return l;
}

SectionLevel bodies_level() {
    constexpr int spider_length = 3000, voider_length = 3400, legacy_length = 4200;
    // After a section's close, room for a cube left under the ceiling to fall to the floor.
    constexpr int between = 600;
    SectionLevel l("R_DEV_BODIES", 14000,
                   {"A development room for the later bodies, written by build/tools/ritmo_vehicles",
                    "R_DEV_BODIES: a corridor whose floor and ceiling lie in the view, the floor one",
                    "block deep with the room's lower edge 50 px under it; a cube start with a spike to",
                    "jump; a spider section (spikes on the floor and under the ceiling in turn), a voider",
                    "section (spikes on the floor and hanging under it in turn), and a legacy cube section",
                    "(spikes, a jump pad, a jump orb over a long run of spikes, a colour trigger, the old",
                    "robot portal and spikes for the robot), each opened by a column of its portals and",
                    "closed by cube portals and normal gravity; then the level end. Its set-up is the",
                    "runner's room's (auto-run, speed factor 1, gravity 1, running right). Reached with",
                    "--room R_DEV_BODIES; data/replays/R_DEV_BODIES.txt and -30.txt play it through."});
    runner_start(l, 100);
    l.corridor(0, l.width());
    int x = 1000;
    cube_start(l, 0, x);
    using Section = void (*)(SectionLevel&, int, int);
    for (auto [section, length] : {std::pair<Section, int>{spider_section, spider_length}, {voider_section, voider_length},
                                   {legacy_cube_section, legacy_length}}) {
        section(l, x, x + length);
        x += length + between;
    }
    l.put("OBJ_300_LEVEL_END", x, floor_y - 100);
    return l;
}

}  // namespace ritmo
