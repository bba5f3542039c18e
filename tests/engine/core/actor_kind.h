// tests/engine/core/actor_kind.h
// A test kind that writes every event it receives into a log ("3:step", "1:timer 4")
// and runs the hooks a test gives it, so one instance can act at an exact point of a step.
#pragma once

#include "engine/services/notices.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/engine_world.h"

namespace ritmo::testing {

inline constexpr int actor_kind = 1;

inline EventLog actor_log;

class Actor : public Kind<Actor, Instance> {
public:
    using Hook = std::function<void(Actor&)>;
    // By event name, without its argument: "step", "timer", "key_pressed", "collide".
    std::map<std::string, Hook> hooks;
    // Runs inside every Actor's creation handler, before create_instance returns.
    static inline Hook when_created;
    int last_timer = -1;
    Key last_key = Key::none;
    int last_button = 0;
    Instance* last_other = nullptr;

    void note(const std::string& event) {
        actor_log.push_back(std::to_string(id()) + ":" + event);
        const std::string name = event.substr(0, event.find(' '));
        if (auto it = hooks.find(name); it != hooks.end() && it->second) {
            Hook h = it->second;   // the hook may replace itself
            h(*this);
        }
    }

    void on_create() override {
        actor_log.push_back(std::to_string(id()) + ":create");
        if (when_created) when_created(*this);
    }
    void on_destroy() override { note("destroy"); }
    void on_begin_step() override { note("begin_step"); }
    void on_timer(int n) override {
        last_timer = n;
        note("timer " + std::to_string(n));
    }
    void on_key_held(Key k) override { key("key_held", k); }
    void on_key_pressed(Key k) override { key("key_pressed", k); }
    void on_key_released(Key k) override { key("key_released", k); }
    void on_pointer_held(int b) override { button("pointer_held", b); }
    void on_pointer_pressed(int b) override { button("pointer_pressed", b); }
    void on_pointer_released(int b) override { button("pointer_released", b); }
    void on_pointer_leave() override { note("pointer_leave"); }
    void on_global_pointer_held(int b) override { button("global_held", b); }
    void on_global_pointer_pressed(int b) override { button("global_pressed", b); }
    void on_global_pointer_released(int b) override { button("global_released", b); }
    void on_step() override { note("step"); }
    void on_outside_room() override { note("outside_room"); }
    void on_intersect_boundary() override { note("intersect_boundary"); }
    void on_outside_view() override { note("outside_view"); }
    void on_end_step() override { note("end_step"); }
    void on_animation_end() override { note("animation_end"); }
    void on_draw_begin() override { note("draw_begin"); }
    void on_draw() override {
        note("draw");
        draw_self();
    }
    void on_draw_end() override { note("draw_end"); }
    void on_draw_screen() override { note("draw_screen"); }
    void on_room_start() override { note("room_start"); }
    void on_room_end() override { note("room_end"); }
    void on_game_start() override { note("game_start"); }
    void on_game_end() override { note("game_end"); }
    void on_async(const AsyncNotice& n) override { note("async " + n.type + " " + n.status); }

    static void add_collisions(CollisionTable& t) {
        t.on(actor_kind, [](Instance& self, Instance& other) {
            auto& a = static_cast<Actor&>(self);
            a.last_other = &other;
            a.note("collide " + std::to_string(other.id()));
        });
    }

private:
    void key(const char* what, Key k) {
        last_key = k;
        note(std::string(what) + " " + std::string(key_name(k)));
    }
    void button(const char* what, int b) {
        last_button = b;
        note(std::string(what) + " " + std::to_string(b));
    }
};

// The entries of the log whose event is one of `events` (with or without its argument).
inline EventLog only(const EventLog& log, std::initializer_list<std::string> events) {
    EventLog out;
    for (const std::string& e : log) {
        const std::string event = e.substr(e.find(':') + 1);
        const std::string name = event.substr(0, event.find(' '));
        for (const std::string& want : events)
            if (event == want || name == want) out.push_back(e);
    }
    return out;
}

// An engine world whose log and creation hook start empty and are left empty.
class ActorWorld {
public:
    ActorWorld() {
        actor_log.clear();
        Actor::when_created = nullptr;
        ew.kinds.add(actor_kind, "ACTOR", no_kind, &make_kind_instance<Actor>);
    }
    ~ActorWorld() {
        actor_log.clear();
        Actor::when_created = nullptr;
    }
    Actor* actor(double x = 0, double y = 0, int kind = actor_kind) {
        return dynamic_cast<Actor*>(ew.world().create_instance(kind, x, y));
    }
    World& w() { return ew.world(); }

    EngineWorld ew;
};

}  // namespace ritmo::testing
