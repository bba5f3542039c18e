#include "tools/track_lengths.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/art/composer.h"
#include "game/art/stage_songs.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/level_life.h"
#include "game/state/levels.h"
#include "tools/packs.h"

namespace ritmo {

namespace {

std::optional<int> steps_of(const std::string& path) {
    const std::optional<std::string> text = read_whole_file(path);
    if (!text) return std::nullopt;
    const std::size_t at = text->rfind("# steps ");
    if (at == std::string::npos) return std::nullopt;
    return std::atoi(text->c_str() + at + 8);
}

// The shortest text of a length in milliseconds, rounded up: "45.818", "60".
std::string length_text(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", std::ceil(seconds * 1000 - 1e-6) / 1000);
    std::string s = buffer;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// The least whole number of bars that lasts `seconds`; a length already of whole bars to
// the millisecond (as this writes them) stays.
double whole_bars(double seconds, double tempo) {
    const double bar = 4 * 60 / tempo;
    const double bars = seconds / bar, nearest = std::round(bars);
    return std::max(4.0, std::fabs(bars - nearest) * bar < 1e-3 ? nearest : std::ceil(bars)) * bar;
}

}  // namespace

std::vector<int> level_room_tracks(const GameAssets& assets, const std::string& room) {
    Services services = Services::null();
    std::unique_ptr<World> w = make_game_world(assets, services, 1, 60);
    std::vector<int> out;
    if (!w->start("R_ENGINE_DEMO")) return out;
    if (const RoomSetup* setup = assets.rooms.setup(room)) (*setup)(*w);
    w->create_instance(k::O_MUSICA_DARKNESS, 0, 0);
    for (const Audio::Voice& v : w->audio().voices()) out.push_back(v.sound);
    // The selector finds a room's own track by the room in play, which here is another.
    if (const LevelRow* own = own_track_row(room)) out.push_back(own->track);
    return out;
}

std::optional<double> committed_play_seconds(const std::string& data, const std::string& room) {
    const std::optional<int> at60 = steps_of(data + "/replays/" + room + ".txt");
    const std::optional<int> at30 = steps_of(data + "/replays/" + room + "-30.txt");
    if (!at60 && !at30) return std::nullopt;
    return std::max(at60 ? *at60 / 60.0 : 0.0, at30 ? *at30 / 30.0 : 0.0);
}

std::optional<double> track_play_seconds(const GameAssets& assets, const std::string& room) {
    std::optional<double> out;
    for (int track : level_room_tracks(assets, room)) {
        const SoundInfo* s = assets.sounds.get(track);
        if (!s || !is_composed(*s) || stage_of_song(s->name)) continue;
        const double play = s->length_seconds - completion_fade_seconds - track_spare_seconds - 1e-3;
        out = out ? std::min(*out, play) : play;
    }
    return out;
}

std::string with_track_lengths(const GameAssets& assets, const std::string& data, const std::string& sounds_def) {
    std::map<int, double> longest;   // track: the longest play of a level room that starts it
    for (const std::string& room : every_level_room()) {
        const std::optional<double> play = committed_play_seconds(data, room);
        if (!play) continue;
        for (int track : level_room_tracks(assets, room)) longest[track] = std::max(longest[track], *play);
    }
    std::istringstream in(sounds_def);
    std::string out, line;
    while (std::getline(in, line)) {
        // SOUND(NAME, LENGTH, RECIPE, TEMPO)
        const std::size_t open = line.find("SOUND("), first = line.find(',');
        const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
        if (open == 0 && second != std::string::npos) {
            const std::string name = line.substr(6, first - 6);
            const SoundInfo* s = assets.sounds.get(assets.sounds.find(name));
            // A beat stage's song lasts its stage and four seconds, off its bar line.
            if (s && is_composed(*s) && !stage_of_song(name)) {
                auto it = longest.find(assets.sounds.find(name));
                // One that no level plays keeps the length the table gives it, and a level's
                // track never shortens: the levels are laid on its sections, which a
                // shorter track would cut elsewhere. A millisecond more for a level's
                // track, as a length is kept to the millisecond.
                const double given = std::atof(line.c_str() + first + 1);
                const double seconds =
                    it != longest.end() ? std::max(given, least_track_seconds(it->second) + 1e-3) : given;
                line = line.substr(0, first) + ", " + length_text(whole_bars(seconds, s->tempo)) + line.substr(second);
            }
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace ritmo
