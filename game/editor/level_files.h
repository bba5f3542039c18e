// game/editor/level_files.h
// The editor's files in the save folder: "levels.ini", which holds the level counter and
// every level's name, and one level file per level, "N.ini", which holds every instance
// of the room as it was saved (position, object number and drawing angle, by entry).
//
// A level file may come from anywhere (written by hand, cut short, damaged), so the load
// makes only what a level is made of: the kinds the palette offers, floor tiles, death
// markers and one start marker. The editor's own objects and play's companions, which
// every save writes, are passed over without a word; anything else is named on standard
// error with the file and the entry, and passed over too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ritmo {

class World;
class IniFile;

// The most entries a load reads, and the most instances it makes.
inline constexpr double level_entries_max = 100'000;
inline constexpr int level_instances_max = 20'000;
// The lines a load writes on standard error before it only counts the rest.
inline constexpr int level_report_lines = 20;
// The longest level name kept, in bytes.
inline constexpr std::size_t level_name_max_bytes = 256;

// A level number as the files are named by it: a whole number from 0 to the counter's
// limit, from a number or from text ("7", "7.0" reads 7); nothing otherwise.
std::optional<int> level_number(double v);
std::optional<int> level_number(std::string_view text);

// "N.ini".
std::string level_file_name(int number);
bool level_file_exists(int number);

// How a save writes the editor's own objects: as they are, or the save and load buttons
// and the controller as the empty object, each at its place.
enum class SaveForm { as_is, interface_as_nothing };

// Writes every instance of the room, in creation order, to "N.ini" in one visit.
// Keys of higher entries from an earlier, larger save stay. False when the file could
// not be written (said on standard error).
bool write_level_file(World& w, int number, SaveForm form = SaveForm::as_is);

// What a load did, for the tests and the fuzz harness.
struct LoadReport {
    int made = 0;       // instances made
    int skipped = 0;    // entries passed over without a word
    int reported = 0;   // entries named on standard error (past the first lines, only counted)
    bool found = false; // the file was there
};

// Reads "N.ini" into the room (the editor room or the floor editor, by the same rules):
// every floor tile goes first, then entries 1 to inst - 1
// (entry 0 is one of the room's own objects) are made by the rules above. The file's
// last start marker replaces the ones in the room. `report` receives each line meant for
// standard error (nullptr: standard error itself).
LoadReport load_level_file(World& w, int number, std::vector<std::string>* report = nullptr);

// The level counter moved past every number whose file exists: the number a new level
// takes. Nothing when the list is full.
std::optional<int> free_level_number(double counter);

// A typed name as it is kept: control characters dropped, cut to level_name_max_bytes
// at a character's boundary.
std::string clean_level_name(std::string_view typed);

// Creates level `number` in "levels.ini": its name under "levelnames" and the counter at
// number + 1, in one visit. False when the file could not be written.
bool record_new_level(int number, std::string_view name);

// The name "levels.ini" holds for the level; nothing when it holds none.
std::optional<std::string> level_name(int number);

// Removes "N.ini"; false (and nothing removed) when it is not there or cannot be removed.
bool delete_level_file(int number);

}  // namespace ritmo
