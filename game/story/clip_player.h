// game/story/clip_player.h
// The clip room R_INTRO_STORY: the picture that changes scene page by page, the text box
// that types each page out below it, the skip button, the title card that marks the clip
// seen and leads on, and the music keeper. The clip is g.secuencia, set by whoever went
// to the room.
#pragma once

#include <string>
#include <vector>

#include "engine/core/instance.h"

namespace ritmo {

// The clip's picture: a scene a page; it fades out when the text box's wait ends,
// moves one frame on, fades in and releases the next page at alpha 0.9.
class obj_story : public Kind<obj_story, Instance> {
public:
    double transition = 0;   // 1 while fading out

    void on_create() override;
    void on_step() override;
    void fields(FieldVisitor& v) { v.field("transition", transition); }

private:
    int fade_steps = 0;   // steps of the present fade: counted, so 0.9 and 0 are met exactly
};

// The text box: types the page one character every second step, with a blip on each
// new character that is not a space, waits 60 steps, then asks the picture to move on.
class obj_textboxIntro : public Kind<obj_textboxIntro, Instance> {
public:
    std::vector<std::string> message;   // the clip's pages in the chosen language, from 0
    double message_current = 0;         // the page shown
    double message_end = 0;             // index of the last page
    double message_length = 0;          // the page's length in characters
    double characters = 0;              // typed so far, rising by `increase`
    double increase = 0.5;
    std::string message_draw;           // the text shown
    std::string caracter;               // the character at the typing position
    double next_m = 0;                  // 1 once the picture has asked for the next page
    double ok = 0;                      // 1 once the wait after a typed page is armed
    double text = 0;                    // the blip counter: steps since the last blip, by halves

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;
    void fields(FieldVisitor& v);

private:
    void end_clip();
};

// The skip button: Spanish frame 0, English frame 1; a release on it ends the clip.
class O_SKIP_STORY : public Kind<O_SKIP_STORY, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_pointer_released(int button) override;
};

// The title card: marks the clip seen in the save file and, 60 steps on, leads on.
class obj_title : public Kind<obj_title, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

// Keeps the story music going and every other track silent.
class obj_music : public Kind<obj_music, Instance> {
public:
    void on_step() override;
};

// The clip's title card at (x, y).
void make_title_card(World& w, double x, double y);

}  // namespace ritmo
