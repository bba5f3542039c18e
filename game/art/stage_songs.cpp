#include "game/art/stage_songs.h"

#include <algorithm>
#include <cmath>

#include "game/beatgame/controller.h"
#include "game/beatgame/cues.h"
#include "game/state/assets.h"

namespace ritmo {

namespace {

constexpr double steps_per_second = 60;   // the play room's rate, whatever the setting

// What the stage does from a cue on: its speed class, mode and theme, with what the cue
// leaves unwritten carried over from the cues before it.
struct Course {
    int speed_class = 0;
    bool cube = false;   // the mode a stage never writes is free movement
    int theme = 0;
};

// A clearing break: the dark theme with every slot it arms fired once.
bool clears(const beat::Cue& cue, const Course& course) {
    if (course.theme != 0) return false;
    bool armed = false;
    for (const beat::CueOp& op : cue.ops)
        if (op.kind == beat::CueOpKind::slot && op.delay > 0) {
            if (op.repeat) return false;
            armed = true;
        }
    return armed;
}

CueMood mood_of(const beat::Cue& cue, const Course& course) {
    for (const beat::CueOp& op : cue.ops)
        if (op.kind == beat::CueOpKind::end) return CueMood::end;
    if (clears(cue, course)) return CueMood::drop;
    if (course.theme == 10) return CueMood::rise;
    return course.cube ? CueMood::cube : CueMood::run;
}

void follow(const beat::Cue& cue, Course& course) {
    // The theme the cue shows first: its theme write with the shortest delay.
    int theme_delay = -1;
    for (const beat::CueOp& op : cue.ops) {
        switch (op.kind) {
            case beat::CueOpKind::speed_class:
                course.speed_class = std::clamp(static_cast<int>(std::lround(op.value)), 0, 4);
                break;
            case beat::CueOpKind::mode: course.cube = std::lround(op.value) == 1; break;
            case beat::CueOpKind::theme:
                if (theme_delay < 0 || op.delay < theme_delay) {
                    theme_delay = op.delay;
                    course.theme = op.timer;
                }
                break;
            default: break;
        }
    }
}

}  // namespace

int stage_of_song(std::string_view song) {
    const SoundRegistry& sounds = game_assets().sounds;
    for (int n = 1; n <= 12; ++n)
        if (const SoundInfo* s = sounds.get(beat_stage_song(n)); s && s->name == song) return n;
    return 0;
}

std::vector<SongCue> song_cues(const beat::StageScript& script) {
    std::vector<SongCue> out;
    if (!script.playable) return out;
    Course course;
    for (const beat::Cue& cue : script.cues) {
        follow(cue, course);
        SongCue c;
        c.seconds = cue.frame / steps_per_second;
        c.speed_class = course.speed_class;
        c.mood = mood_of(cue, course);
        // The second cue of a frame runs after the first: what holds after it is the section's.
        if (!out.empty() && out.back().seconds == c.seconds) out.back() = c;
        else out.push_back(c);
    }
    return out;
}

}  // namespace ritmo
