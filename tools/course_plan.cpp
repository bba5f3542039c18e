/*
 * Turns a track's length and tempo into the beat-counted sections a course is laid on.
 * level_sections picks the length and tempo, track_sections cuts them by the composer's score, and
 * pace later looks each section up by name, so a renamed section needs its row there too.
 */
#include "tools/course_plan.h"

#include <cmath>
#include <cstdio>

#include "game/art/composer.h"
#include "game/state/assets.h"
#include "tools/track_lengths.h"

namespace ritmo {

double CourseSection::pace() const {
    struct Row {
        const char* name;
        double pace;
    };
    static constexpr Row rows[] = {{"intro", 0.45}, {"main", 0.85}, {"build", 1},
                                   {"drop", 1.2},   {"break", 0.3}, {"finale", 0.9}};
    for (const Row& r : rows)
        if (name == r.name) return r.pace;
    // A name without a row is paced like a build.
    return 1;
}

std::vector<CourseSection> track_sections(double seconds, double tempo) {
    const music::Score score = compose_track("", tempo, seconds, false);
    std::vector<CourseSection> out;
    // Bars become beats here: 8 bars of 4 beats give 32.
    for (const music::Section& s : score.sections)
        out.push_back({s.name == "outro" ? "finale" : s.name, static_cast<int>(std::lround(s.first_beat)),
                       s.bars * score.beats_per_bar});
    // A track too short for an outro ends on its last section, played as the finale.
    if (!out.empty()) out.back().name = "finale";
    return out;
}

std::vector<CourseSection> level_sections(const GameAssets& assets, const std::string& room, double seconds,
                                          double tempo) {
    // The first track with a known length wins, and its own tempo then replaces the caller's.
    for (int track : level_room_tracks(assets, room))
        if (const SoundInfo* s = assets.sounds.get(track); s && s->length_seconds > 0)
            return track_sections(s->length_seconds, s->tempo);
    return track_sections(seconds, tempo);
}

std::string section_comment(const std::string& name, int x0, int x1) {
    return "section " + name + " " + std::to_string(x0) + " " + std::to_string(x1);
}

bool read_section_comment(const std::string& line, std::string& name, int& x0, int& x1) {
    char word[32];
    // The width 31 leaves room for the terminator; name changes only on a full match, but x0 may
    // be overwritten even on failure.
    return std::sscanf(line.c_str(), "# section %31s %d %d", word, &x0, &x1) == 3 && (name = word, true);
}

}  // namespace ritmo
