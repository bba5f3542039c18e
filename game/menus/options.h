// game/menus/options.h
// The options screen O_MENU_GRAPHICS: seven toggles, each flipping one setting of the
// profile between its two values the moment it is tapped, and the panel they all lie on,
// whose tap saves the seven settings five steps later. A toggle ignores the input lock
// and has no curtain: it changes nothing but its setting, so there is nothing to guard.
#pragma once

#include <string_view>

#include "engine/core/instance.h"

namespace ritmo {

struct Globals;

// Steps from a tap on the panel to the save; a further tap restarts the count, so one
// save follows the last of a run of taps.
inline constexpr int options_save_steps = 5;
inline constexpr double toggle_held_scale = 1.1;

// What one toggle sets and how its picture shows it.
struct ToggleRule {
    double first, second;          // the pair a tap flips between
    int frame_first, frame_second; // the frame shown for each of them
    bool swells;                   // grows to 1.1 while held
    int on_frame;                  // the frame whose words say "on" (the frame-rate toggle: none)
    std::string_view spanish, english;   // what it sets
};

class OptionToggle : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_pointer_held(int button) override;
    void on_pointer_leave() override;
    void on_global_pointer_released(int button) override;
    void on_pointer_released(int button) override;
    void on_draw() override;

    // Its setting, and the rule that goes with it.
    virtual double& setting(Globals& g) const = 0;
    virtual const ToggleRule& rule() const = 0;

protected:
    virtual int picture() const = 0;

private:
    void rest();
};

// Rings, rays and trail ghosts: g.dash[0] 1 hides them.
class O_BRUNDLE_DECO : public Kind<O_BRUNDLE_DECO, OptionToggle> {
public:
    double& setting(Globals& g) const override;
    const ToggleRule& rule() const override;

protected:
    int picture() const override;
};

// Scenery decorations: g.quillon[0] 1 removes them.
class O_QUILLON_DECO : public Kind<O_QUILLON_DECO, OptionToggle> {
public:
    double& setting(Globals& g) const override;
    const ToggleRule& rule() const override;

protected:
    int picture() const override;
};

// Particles: g.particulitas[0] 1 on.
class O_PARTICLES_DECO : public Kind<O_PARTICLES_DECO, OptionToggle> {
public:
    double& setting(Globals& g) const override;
    const ToggleRule& rule() const override;

protected:
    int picture() const override;
};

// Low detail: g.pobre[0] 1; the one toggle that never changes its size.
class O_LOW_DETAIL_DECO : public Kind<O_LOW_DETAIL_DECO, OptionToggle> {
public:
    double& setting(Globals& g) const override;
    const ToggleRule& rule() const override;

protected:
    int picture() const override;
};

// Background lasers and effect decorations: g.rtx[0] 1 removes them.
class O_RTX_DECO : public Kind<O_RTX_DECO, OptionToggle> {
public:
    double& setting(Globals& g) const override;
    const ToggleRule& rule() const override;

protected:
    int picture() const override;
};

// Sound and music: g.sonido[0] 1 mutes all; the menu music keeper acts on it at its
// next step.
class O_SOUNDS_DECO : public Kind<O_SOUNDS_DECO, OptionToggle> {
public:
    double& setting(Globals& g) const override;
    const ToggleRule& rule() const override;

protected:
    int picture() const override;
};

// Steps per second of play, g.sistemafps 60 or 30: the player's setting, which a run's
// --fps never writes, so what this shows and saves stays the player's.
class O_ANIMATED : public Kind<O_ANIMATED, OptionToggle> {
public:
    double& setting(Globals& g) const override;
    const ToggleRule& rule() const override;

protected:
    int picture() const override;
};

// The board under the toggles: a release over it (a tap on a toggle is one too) arms the
// save. A save still pending when the screen or the game ends is written then, since the
// toggles act under the back button's curtain and a tap there would otherwise last only
// until the next start.
class O_FONDO_GRAPHICS : public Kind<O_FONDO_GRAPHICS, Instance> {
public:
    void on_create() override;
    void on_pointer_released(int button) override;
    void on_timer(int n) override;
    void on_room_end() override;
    void on_game_end() override;

private:
    void save_if_pending();
};

}  // namespace ritmo
