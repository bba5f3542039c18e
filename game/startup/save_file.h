// game/startup/save_file.h
// "data.ini", the main save file. The start-up reads every key into the shared state and
// writes the full set straight back; from then on each writer stores its own keys, at the
// moment it changes them, opening and closing the file within that one event. Key texts live in globals.def only: writers name keys
// through the shared state's key_NAME() helpers.
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/base/real.h"
#include "engine/io/ini.h"
#include "game/state/globals.h"
#include "game/state/run_state.h"

namespace ritmo {

class World;

inline constexpr const char* main_save_file = "data.ini";

// One writer's visit to "data.ini": opens it when made, and puts the whole file on disk
// at once (atomically) when it goes, holding the file's lock in between, so the keys it
// writes are merged into what the file holds at that moment, whatever another game on
// the folder wrote since the start. A progress key (a level flag, a coin, a clip) keeps
// the higher of the file's value and the game's. A file missing at a visit after the
// start-up loaded it (deleted, or its folder with it) gets every key the game holds, not
// only the writer's; a folder made again is told on standard error. A file that exists but cannot be read is left alone;
// one that reads but is not a save file (another encoding, another program's file) is
// copied aside first, and left alone when no copy can be made. The first save of a run
// that fails is told on standard error.
class SaveFileWriter {
public:
    explicit SaveFileWriter(World& w);
    ~SaveFileWriter();
    SaveFileWriter(const SaveFileWriter&) = delete;
    SaveFileWriter& operator=(const SaveFileWriter&) = delete;

    // Writes the key in place (an invalid key, such as an index outside the saved range,
    // writes nothing).
    SaveFileWriter& write(const SavedKey& k);
    // Deletes the key and writes it again, which moves it to the end of its section.
    SaveFileWriter& rewrite(const SavedKey& k);
    // Every key of one section, from the shared state.
    SaveFileWriter& write_section(std::string_view section);
    // Raises each coin total to the number of its coins the file marks.
    SaveFileWriter& merge_coin_totals();

    const Globals& g() const { return g_; }

private:
    const Globals& g_;
    IniFile ini_;
    bool held_ = false;   // the file is kept as it is: no copy of it could be made
};

// The start-up's load: every key read with its default, then every key written back, so
// the file gains the keys it lacked and keeps every value it had. Keys it does not know
// are left where they are. Before the write-back, a file that holds none of the known keys,
// NUL bytes or a UTF-16 mark is copied beside itself as data.ini.bad-YYYYMMDD-HHMMSS (the
// time from the clock service), and that is told on standard error; without a copy the
// file is not written. A file that cannot be read (not a regular file, past
// max_read_bytes) gives the defaults and is kept.
void load_save_file(World& w);

// One key as the file holds it now (its default when missing), for the few readers
// besides the start-up; the shared state is left alone.
double read_saved_key(const SavedKey& k);

// Writes the keys given, in one visit to the file.
void save_keys(World& w, std::initializer_list<SavedKey> keys);
// Deletes and writes each key given, in one visit to the file.
void resave_keys(World& w, std::initializer_list<SavedKey> keys);

// The writers of the menus, coins, language and story, each storing only its own keys.
void save_coins(World& w);          // the 102 keys of "monedas"
void save_icon_choices(World& w);   // the six icon choices
void save_options(World& w);        // sound, detail, particles, decorations, effects, lasers, frame rate
void save_language(World& w);       // the language choice
void save_clip(World& w, int clip); // story clip 1..6 seen; deleted first, then written

// Level completion: the flags it set, those written in place and those deleted first and
// then written, in one visit to the file.
void save_completion(World& w, std::initializer_list<SavedKey> written,
                     std::initializer_list<SavedKey> rewritten = {});

// The steps per second that play runs at: 30 when the setting is 30, else 60, so an
// edited file cannot stall or race the game; a run-level --fps wins over the setting.
inline double play_steps_per_second(const Globals& g) { return at_rate(g, 60, 30); }

}  // namespace ritmo
