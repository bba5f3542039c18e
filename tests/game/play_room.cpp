/*
 * Builds a small level as room text, starts a scenario in it, and gives tests the moves they
 * share: landing, pressing, stopping the runner and changing the body. Input is queued in the
 * backend's script for a coming step, so it does nothing until the test steps the scenario. The
 * landing and stopping helpers step the game themselves.
 */
#include "tests/game/play_room.h"

#include <gtest/gtest.h>

#include "engine/base/real.h"

namespace ritmo::testing {

namespace {

std::string room_text(std::string_view placed, bool floor, double width, double height) {
    std::string text = "room R_TEST_PLAY\nsize " + std::to_string(static_cast<int>(width)) + " " +
                       std::to_string(static_cast<int>(height)) + "\nspeed 60\nscreen 889 500\nview 0 0 889 500\ninstance object294 100 360\n";
    // Blocks start at every 50 px below the width: 3000 gives sixty, the last at 2950.
    if (floor)
        for (int x = 0; x < width; x += 50) text += "instance OBJ_0_SOLID " + std::to_string(x) + " 400\n";
    text += placed;
    text += "\n";
    return text;
}

}  // namespace

PlayRoom::PlayRoom(std::string_view placed, int fps, bool floor, double width, double height)
    : s(Scenario::ExtraRoom{room_text(placed, floor, width, height), "R_DEV_RUN"}, 1, fps) {
    s.g().ya[0] = 1;
    s.start("R_TEST_PLAY");
}

void PlayRoom::land() {
    // Two quiet steps in a row on the floor: the landing has run and settled.
    int quiet = 0;
    // A step without a cube, in motion, or with room 3 px below puts the count back to 0. The wait
    // gives up after 300 steps.
    const bool ok = s.step_until([&] {
        const Instance* c = cube();
        quiet = c && real_eq(c->vspeed, 0) && !s.world().place_free(*c, c->x, c->y + 3) ? quiet + 1 : 0;
        return quiet >= 2;
    }, 300);
    ASSERT_TRUE(ok) << "the cube never stood";
}

void PlayRoom::press_next_step() {
    // Script points are in room coordinates, so the view's corner is added to keep the press on
    // the same spot of the screen as the level scrolls.
    const View& v = s.world().room().view;
    s.backend().script().add(s.world().step_count() + 1,
                             ScriptEvent{ScriptEvent::Type::press, 0, 0, v.x + 400, v.y + 250, Key::none, {}});
}

void PlayRoom::release_next_step() {
    const View& v = s.world().room().view;
    s.backend().script().add(s.world().step_count() + 1,
                             ScriptEvent{ScriptEvent::Type::release, 0, 0, v.x + 400, v.y + 250, Key::none, {}});
}

void PlayRoom::hold_for(int n) {
    press_next_step();
    const View& v = s.world().room().view;
    // The press falls on the next step and the release n steps after it; with n at 1 they are on
    // neighbouring steps.
    s.backend().script().add(s.world().step_count() + 1 + n,
                             ScriptEvent{ScriptEvent::Type::release, 0, 0, v.x + 400, v.y + 250, Key::none, {}});
}

void PlayRoom::stop_runner() {
    s.g().velocidad[0] = 0;
    if (Instance* r = runner()) r->alarm[11] = 1;
    s.step(2);
}

Instance& PlayRoom::become(int kind, double x, double y) {
    World& w = s.world();
    Instance* made = w.create_instance(kind, x, y);
    EXPECT_TRUE(made);
    // The new body exists before the cube goes, so there is no moment without one. The comparison
    // keeps a newly made cube from destroying itself.
    if (Instance* c = cube(); c && c != made) c->destroy();
    return *made;
}

Instance& PlayRoom::still_body(int kind, double y) {
    stop_runner();
    return become(kind, runner()->x, y);
}

}  // namespace ritmo::testing
