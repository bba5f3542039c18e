// game/editor/test_play.h
// Test play: the play button (also Space, Enter and the reset button) makes the runner
// again just above the start marker and the level runs as in play; the stop button
// (also Esc, Backspace, a death and leaving the view) turns the body back into the one
// start marker. The back button leaves for the hub.
#pragma once

#include "game/editor/editor.h"

namespace ritmo {

// How a test starts: by a release on the play button, or by a key or its timer 10;
// the release path makes the runner before the controller's part.
enum class StartPath { release, key_or_timer };
// How a test ends, each with its own resets.
enum class EndPath { timer, key, button };

void start_test(World& w, StartPath path);
void end_test(World& w, EndPath path);

// Makes the runner at (x, y) after every runner and its companions (camera target,
// camera, level music) go: the new runner makes its own.
void replace_runner(World& w, double x, double y);

// The death in the editor room: the runner made again at the start, a cross where the
// body died and the stop button's timer at 1, so the test ends at the next step.
void editor_death(World& w, double x, double y);

class obj_play_game : public Kind<obj_play_game, EditorControl> {
public:
    void on_create() override;
    void on_room_start() override;
    void on_timer(int n) override;
    void on_key_released(Key key) override;
    void on_pointer_released(int button) override;

protected:
    Pin pin() const override { return {0, 650, true}; }
    int picture() const override;
};

class obj_stop_game : public Kind<obj_stop_game, EditorControl> {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_key_released(Key key) override;
    void on_pointer_released(int button) override;
    void on_end_step() override;

protected:
    Pin pin() const override { return {0, 0, false, true}; }
    int picture() const override;
};

class obj_reset : public Kind<obj_reset, EditorControl> {
public:
    void on_timer(int n) override;
    void on_pointer_released(int button) override;

protected:
    Pin pin() const override { return {150, 725, true}; }
    int picture() const override;
};

class obj_back : public Kind<obj_back, EditorControl> {
public:
    void on_pointer_released(int button) override;

protected:
    Pin pin() const override { return {300, 725, true}; }
    int picture() const override;
};

// The death marker: shown while editing, hidden during a test.
class obj_x : public Kind<obj_x, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

}  // namespace ritmo
