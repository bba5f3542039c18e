#include "game/editor/test_play.h"

#include "engine/core/world.h"
#include "game/editor/control.h"
#include "game/editor/palette.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/editor.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/run_state.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

// The resets a test's end makes back to a level's start.
constexpr double normal_speed_factor = 1, normal_walking_tier = 3;

// The controller's part of a start.
void start_in_controller(World& w, obj_control& c, bool sweep_crosses) {
    Globals& g = globals_of(w);
    c.playing = 1;
    g.editortest = 1;
    low_detail_sweep(w);
    if (sweep_crosses && real_eq(g.pobre[0], 1)) w.destroy_all(k::obj_x);
    runners_recompute_speed(w);
}

// Each start marker in turn makes the runner again 3 px above itself.
void runners_at_markers(World& w) {
    for (Instance* m : w.all_of(k::EDITOR_CUBO_START)) replace_runner(w, m->x, m->y - editor_start_lift);
}

// One start marker after a test: where the newest body stood, or at the start when no
// body is left (it left the room) or the test ended in a death (the body the death's
// runner made has begun to fall), so the next test always has one place to start from.
void one_start_marker(World& w, bool died) {
    const std::vector<Instance*> bodies = w.all_of(k::O_CONTROL_PLAYERS_ALV_XD);
    const bool at_start = bodies.empty() || died;
    const double mx = at_start ? editor_start_x : static_cast<double>(bodies.back()->x);
    const double my = at_start ? editor_start_y : static_cast<double>(bodies.back()->y);
    for (Instance* b : bodies) b->destroy();
    w.destroy_all(k::EDITOR_CUBO_START);
    w.create_instance(k::EDITOR_CUBO_START, mx, my);
}

}  // namespace

// Asleep ones go too: the cull of the step that made them, at the view's old place, may
// have put them to sleep, and they would wake with the view as a second camera or music.
void replace_runner(World& w, double x, double y) {
    for (int kind : {k::object294, k::O_VIEW_1, k::O_CAMERA_NEW, k::O_MUSICA_DARKNESS})
        w.destroy_all_including_inactive(kind);
    w.create_instance(k::object294, x, y);
}

void start_test(World& w, StartPath path) {
    obj_control* c = editor_controller(w);
    if (!c || !c->editing_now()) return;
    if (path == StartPath::release) {
        runners_at_markers(w);
        start_in_controller(w, *c, false);
    } else {
        start_in_controller(w, *c, true);
        runners_at_markers(w);
    }
    w.destroy_all(k::EDITOR_CUBO_START);
}

void end_test(World& w, EndPath path) {
    obj_control* c = editor_controller(w);
    if (!c || c->editing_now()) return;
    Globals& g = globals_of(w);
    if (path == EndPath::timer) {
        w.room().view.width = editor_view_width;
        w.room().view.height = editor_view_height;
    }
    if (path != EndPath::button) {
        g.dimension[0] = 0;
        g.gravedad[0] = 1;
    }
    one_start_marker(w, real_eq(c->died, 1));
    c->died = 0;
    if (path != EndPath::button) {
        g.velocidad[0] = normal_speed_factor;
        g.valocidad[1] = normal_walking_tier;
    }
    c->playing = 0;
    g.editortest = 0;
    low_detail_sweep(w);
    runners_recompute_speed(w);
    // A completion's fade goes with it, so the editor is heard again.
    w.destroy_all(k::O_GG);
}

void editor_death(World& w, double x, double y) {
    if (obj_control* c = editor_controller(w)) c->died = 1;
    replace_runner(w, editor_start_x, editor_start_y);
    w.create_instance(k::obj_x, x, y);
    keep_controls_awake(w);
    w.with(k::obj_stop_game, [](Instance& stop) { stop.alarm[10] = 1; });
}

// ---- the play button ----

int obj_play_game::picture() const { return spr::S_EDITOR_PLAY; }

void obj_play_game::on_create() {
    EditorControl::on_create();
    if (real_eq(globals_of(*this).loading, 0)) build_palette(world(), x, y);
}

// After every creation in the room: the body the room's runner made becomes the start.
void obj_play_game::on_room_start() {
    World& w = world();
    bodies_to_start_markers(w);
    globals_of(w).editortest = 0;
    low_detail_sweep(w);
    runners_recompute_speed(w);
}

void obj_play_game::on_timer(int n) {
    if (n == 10) start_test(world(), StartPath::key_or_timer);
}

void obj_play_game::on_key_released(Key key) {
    if (key == Key::space || key == Key::enter) start_test(world(), StartPath::key_or_timer);
}

void obj_play_game::on_pointer_released(int button) {
    if (button == 1) start_test(world(), StartPath::release);
}

// ---- the stop button ----

int obj_stop_game::picture() const { return spr::S_EDITOR_STOP; }

void obj_stop_game::on_create() {
    EditorControl::on_create();
    image_xscale = image_yscale = 0;
}

void obj_stop_game::on_timer(int n) {
    if (n == 10) end_test(world(), EndPath::timer);
}

void obj_stop_game::on_key_released(Key key) {
    if (key == Key::escape || key == Key::backspace) end_test(world(), EndPath::key);
}

void obj_stop_game::on_pointer_released(int button) {
    if (button == 1) end_test(world(), EndPath::button);
}

// The stop button rides with the view, so it is awake all through a test; it keeps the
// controller and the other controls awake when the runner has taken them out of the view.
void obj_stop_game::on_end_step() {
    EditorControl::on_end_step();
    World& w = world();
    // The controller's pass earlier in the end step has most often left nothing to do.
    if (auto* c = static_cast<obj_control*>(w.first_including_inactive(k::obj_control)))
        keep_controls_awake(w, c->controls_awake_at);
    else
        keep_controls_awake(w);
}

// ---- the reset and back buttons ----

int obj_reset::picture() const { return spr::S_EDITOR_RESET; }

// A test starts at the next step, and the step after that a death at the button ends it
// as a death does: everything back at the start, a cross at the button.
void obj_reset::on_pointer_released(int button) {
    if (button != 1) return;
    world().with(k::obj_play_game, [](Instance& play) { play.alarm[10] = 1; });
    alarm[0] = 2;
}

void obj_reset::on_timer(int n) {
    if (n == 0) world().create_instance(k::O_MUERTE_01, x, y);
}

int obj_back::picture() const { return spr::S_EDITOR_BACK; }

void obj_back::on_pointer_released(int button) {
    if (button != 1) return;
    globals_of(*this).editortest = 1;
    world().goto_room("O_MENU_ARCHIVEMENTS");
}

// ---- the death marker ----

void obj_x::on_create() { sprite_index = spr::S_EDITOR_X; }

void obj_x::on_step() { image_alpha = test_running(globals_of(*this)) ? 0 : 1; }

}  // namespace ritmo
