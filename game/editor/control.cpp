#include "game/editor/control.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/collide/shape.h"
#include "engine/core/world.h"
#include "game/menus/button.h"
#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/editor.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/run_state.h"
#include "game/state/sprites/menus.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

// The grid's lines, drawn behind every instance while editing.
constexpr double grid_depth = 1'000'000;
constexpr Colour grid_colour = 0x605040;   // BGR
constexpr double grid_alpha = 0.5;

// A cube choice that names a frame of the cube sheet; any other shows the plain cube.
constexpr double cube_choices = 150;

bool covers(const World& w, double x, double y, int kind) { return w.instance_position(x, y, kind) != nullptr; }

// Whether an instance of one of the kinds lies under the point. The kinds are the
// editor's few buttons and guards, so each one's shape is asked directly: a look at
// everything under the point would first bring the whole broad phase up to date, the
// cells and controls that moved with the view among it, on every step.
bool covers_any(World& w, double x, double y, std::initializer_list<int> kinds) {
    bool hit = false;
    for (int kind : kinds) {
        w.with(kind, [&](Instance& i) {
            if (hit) return;
            const Shape& s = w.shape_of(i);
            hit = !s.empty && shape_contains(s, x, y);
        });
        if (hit) return true;
    }
    return false;
}

Instance* instance_by_id(World& w, double id) {
    if (!real_gt(id, 0)) return nullptr;
    for (Instance* i : w.all_of(all_kinds))
        if (real_eq(static_cast<double>(i->id()), id)) return i;
    return nullptr;
}

// The controller and the controls that ride with the view, kept awake through a test.
constexpr int kept_awake[] = {k::obj_control, k::obj_construir, k::obj_seleccionar, k::obj_rotate, k::obj_edDown,
                              k::obj_nodelet, k::obj_nodelet2, k::obj_play_game, k::obj_stop_game, k::obj_reset,
                              k::obj_back, k::obj_flecha_der, k::obj_flecha_izq, k::E_CAMERA, k::E_CREA_COSAS};

// The lowest row an element may stand on; below it lies the palette band.
constexpr double lowest_row = 800;

// What a press on the palette placed goes again: every kind the palette offers leaves
// the band at its next step. A kind none of whose instances was made, woken or had its y
// written since the last look holds none below the lowest row (that look took them), so
// only the others are walked: the same instances go, in the same order. The clock is read
// before the walk, so what a destruction handler moves is looked at again next step.
// The kinds the palette offers, in the element table's order.
const std::vector<int>& offered_kinds() {
    static const std::vector<int> kinds = [] {
        std::vector<int> out;
        for (const Element& e : elements)
            if (e.cell != 0) out.push_back(e.kind);
        return out;
    }();
    return kinds;
}

void clear_palette_band(World& w, std::uint64_t& looked) {
    const std::uint64_t now = w.row_clock();
    // No stamp is later than the clock: while it stands still, no kind needs a look.
    if (now == looked) return;
    for (int kind : offered_kinds()) {
        if (w.row_stamp(kind) <= looked) continue;
        w.with(kind, [](Instance& i) {
            if (real_gt(i.y, lowest_row) && palette_cell_of(i.kind()) > 0) i.destroy();
        });
    }
    looked = now;
}

void track_palette_rows(World& w) {
    for (int kind : offered_kinds()) w.track_rows(kind);
}

// The pointer the editor reads: the mouse, or the first finger.
const PointerState& pointer(const World& w) { return w.input().pointer(0); }

}  // namespace

double grid_floor(double v) { return std::floor(v / editor_cell) * editor_cell; }

// ---- the pinned controls ----

void show_pinned(Instance& i, bool shown) {
    const double scale = shown ? 1 : 0;
    // Bit for bit: a -0 left by something else is still put right.
    auto same = [scale](double v) { return v == scale && !std::signbit(v); };
    if (!same(i.image_xscale)) i.image_xscale = scale;
    if (!same(i.image_yscale)) i.image_yscale = scale;
}

void EditorControl::on_create() {
    sprite_index = picture();
    image_speed = 0;
    depth = editor_control_depth;
}

void EditorControl::on_step() {
    const Pin p = pin();
    const Globals& g = globals_of(*this);
    bool shown = true;
    if (p.hidden_in_tests) shown = editing(g);
    if (p.shown_in_tests_only) shown = test_running(g);
    show_pinned(*this, shown);
}

void EditorControl::on_end_step() {
    const Pin p = pin();
    x = view_left(world()) + p.x;
    y = view_top(world()) + p.y;
}

// The controller follows the runner, and a test whose body ran far past the room's end
// takes it where the runner's cull puts it to sleep; the editor has no other hands, so it
// is woken wherever it is asked for.
obj_control* editor_controller(World& w) {
    if (!w.exists(k::obj_control)) w.activate_kind(k::obj_control);
    return static_cast<obj_control*>(w.first(k::obj_control));
}

void low_detail_sweep(World& w) {
    if (!real_eq(globals_of(w).pobre[0], 1)) return;
    for (int kind : {k::O_PARTICULA_ACTS, k::o_cuadrado_blanco_xddd, k::o_cuadrado_blanco_2, k::particula_view_xdd,
                     k::O_PARTICULITAS_PATHS, k::O_PARTICULA_VELOCIDAD})
        w.destroy_all(kind);
}

void bodies_to_start_markers(World& w) {
    for (Instance* body : w.all_of(k::O_CONTROL_PLAYERS_ALV_XD)) {
        w.create_instance(k::EDITOR_CUBO_START, body->x, body->y);
        body->destroy();
    }
}

void runners_recompute_speed(World& w) {
    w.with(k::object294, [](Instance& r) { r.alarm[11] = 1; });
}

// ---- the hit tests ----

bool on_editor_button(World& w, double x, double y) {
    return covers_any(w, x, y, {k::obj_save, k::obj_load, k::obj_levels, k::obj_rotate, k::obj_shareBtn, k::obj_seleccionar,
                                k::obj_construir, k::obj_nodelet, k::obj_nodelet2});
}

bool on_erase_guard(World& w, double x, double y) {
    return covers_any(w, x, y, {k::obj_save, k::obj_load, k::obj_levels, k::obj_erase, k::obj_shareBtn, k::obj_seleccionar,
                                k::obj_construir, k::obj_nodelet, k::obj_nodelet2, k::obj_back, k::obj_edDown});
}

bool level_content(int kind) {
    return palette_cell_of(kind) > 0 || kind == k::obj_floor || kind == k::obj_x || kind == k::obj_selected;
}

// ---- the controller ----

bool obj_control::editing_now() const { return real_eq(playing, 0); }

void obj_control::on_create() {
    World& w = world();
    Globals& g = globals_of(w);
    g.selected = k::OBJ_2_BLOCK;
    g.boj = 0;
    playing = 0;
    g.current = "0";
    g.levelname = "unnamed";
    g.selectedTool = 0;
    g.music = -1;   // the editor has no test track of its own
    w.audio().stop_all();
    bodies_to_start_markers(w);
    runners_recompute_speed(w);
    low_detail_sweep(w);
    playing = 0;
    g.editortest = 0;
    depth = grid_depth;
    track_palette_rows(w);
    // During a test the runner suspends what lies outside the view. The controls ride with
    // it, but a hidden one at its left edge stands where the view was a step before, and
    // the controller stands where the runner was; each was woken again at the end of the
    // step, so the cull leaves them out rather than put them to sleep on every step.
    for (int kind : kept_awake) w.spare_from_culls(kind);
}

void obj_control::on_global_pointer_pressed(int button) {
    if (button != 1) return;
    World& w = world();
    Globals& g = globals_of(w);
    const double px = pointer(w).room_x, py = pointer(w).room_y;
    // Judged where the press itself is, so that a first touch on a button never edits.
    g.canclick = on_editor_button(w, px, py) ? 1 : 0;
    if (real_eq(g.canclick, 1) || w.exists(k::obj_levels) || !editing_now() || covers(w, px, py, k::obj_edDown)) return;
    if (real_eq(g.selectedTool, 0)) {
        const int kind = static_cast<int>(g.selected);
        if (palette_cell_of(kind) > 0) w.create_instance(kind, grid_floor(px), grid_floor(py));
    } else if (real_eq(g.selectedTool, 1)) {
        // The level's own content only: the room-wide theme holders and the curtain lie
        // under every point and would hide the element the player pointed at.
        Instance* picked = nullptr;
        for (Instance* i : w.instances_at(px, py, all_kinds))
            if (level_content(i->kind()) && i->kind() != k::obj_selected) {
                picked = i;
                break;
            }
        if (!picked) {
            g.boj = 0;
            return;
        }
        g.boj = static_cast<double>(picked->id());
        w.destroy_all(k::obj_selected);
        w.create_instance(k::obj_selected, picked->x, picked->y);
    }
}

void obj_control::on_global_pointer_released(int button) {
    if (button != 2) return;
    World& w = world();
    const double px = pointer(w).room_x, py = pointer(w).room_y;
    if (!editing_now() || on_erase_guard(w, px, py)) return;
    for (Instance* i : w.instances_at(px, py, all_kinds))
        if (level_content(i->kind())) i->destroy();
}

void obj_control::on_step() {
    World& w = world();
    Globals& g = globals_of(w);
    g.canclick = on_editor_button(w, pointer(w).room_x, pointer(w).room_y) ? 1 : 0;
    // The demo swap: no code places the first demo holder, so it stays idle.
    if (!editing_now() && w.exists(k::demos_player)) {
        const Instance* d = w.first(k::demos_player);
        w.create_instance(k::obj_player, d->x, d->y);
        w.destroy_all(k::demos_player);
        if (real_ge(g.music, 0)) w.audio().play(static_cast<int>(g.music), 1, false);
    } else if (editing_now() && w.exists(k::obj_player)) {
        w.create_instance(k::demos_player, 50, 950);
        w.destroy_all(k::obj_player);
        w.audio().stop_all();
        w.create_instance(k::obj_edDown, 0, 4672);
    }
    clear_palette_band(w, band_looked);
    if (const Instance* runner = w.first(k::object294)) {
        x = runner->x;
        y = runner->y;
    }
}

void obj_control::on_end_step() {
    World& w = world();
    // The runner's step hides the pointer during a test; the stop button is a pointer target.
    w.cursor_visible = true;
    keep_controls_awake(w, controls_awake_at);
}

// The runner's cull leaves the controller and the controls out (see its creation); one
// that something else put to sleep is woken here, for a suspended stop button would
// never count its timer down.
void keep_controls_awake(World& w) {
    for (int kind : kept_awake)
        if (w.any_asleep(kind)) w.activate_kind(kind);
}

// The controller's creation spares every one of these kinds, so the world's count of
// their sleeps stands still while none of them has gone to sleep since the last pass,
// which left them all awake: on most steps there is nothing to look at.
void keep_controls_awake(World& w, std::uint64_t& awake_at) {
    if (awake_at == w.spared_sleeps()) return;
    keep_controls_awake(w);
    awake_at = w.spared_sleeps();
}

void obj_control::on_draw() {
    if (!editing_now()) return;
    World& w = world();
    const double left = view_left(w), top = view_top(w);
    const double right = left + w.room().view.width, bottom = top + w.room().view.height;
    DrawList& d = w.draw_list();
    for (double gx = grid_floor(left); gx <= right; gx += editor_cell) d.line(DrawLine{gx, top, gx, bottom, 1, grid_colour, grid_alpha});
    for (double gy = grid_floor(top); gy <= bottom; gy += editor_cell) d.line(DrawLine{left, gy, right, gy, 1, grid_colour, grid_alpha});
}

// ---- the tools ----

int obj_construir::picture() const { return spr::S_EDITOR_CONSTRUIR; }
void obj_construir::on_pointer_released(int button) {
    if (button == 1) globals_of(*this).selectedTool = 0;
}

int obj_seleccionar::picture() const { return spr::S_EDITOR_SELECCIONAR; }
void obj_seleccionar::on_pointer_released(int button) {
    if (button == 1) globals_of(*this).selectedTool = 1;
}

int obj_rotate::picture() const { return spr::S_EDITOR_ROTATE; }
void obj_rotate::on_pointer_pressed(int button) {
    if (button != 1) return;
    if (Instance* picked = instance_by_id(world(), globals_of(*this).boj)) picked->image_angle = picked->image_angle + 90;
}

void obj_edDown::on_create() {
    EditorControl::on_create();
    depth = editor_guard_depth;
}
int obj_edDown::picture() const { return spr::S_EDITOR_GUARD; }
int obj_nodelet::picture() const { return spr::S_EDITOR_GUARD_TOP; }
int obj_nodelet2::picture() const { return spr::S_EDITOR_GUARD_CORNER; }

// ---- the markers ----

void obj_selected::on_create() { sprite_index = spr::S_EDITOR_SELECTED; }

void EDITOR_CUBO_START::on_create() {
    const double choice = globals_of(*this).cubosnew[0];
    sprite_index = spr::S_PLAYER_01;
    image_speed = 0;
    image_index = (real_ge(choice, 1) && real_le(choice, cube_choices)) ? std::floor(choice) : 0;
    image_alpha = 0.5;
}

void demos_player::on_step() {
    world().room().view.x = x;
    world().room().view.y = y;
}

}  // namespace ritmo
