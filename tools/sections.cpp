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

}  // namespace ritmo
