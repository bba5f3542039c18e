// engine/core/room.h
// Rooms: what a room file describes, and the room's state while it runs.
//
// Room file grammar (data/rooms/NAME.room), one statement a line, '#' starts a comment.
// Words are separated by blanks (spaces, tabs, carriage returns); options are key=value
// after the positional words.
//   room NAME                          the room's name (must match the file name)
//   size WIDTH HEIGHT                  room size in pixels (default 889 500)
//   speed 60|30                        steps per second (default 60)
//   colour #RRGGBB                     background colour behind every layer (default #000000)
//   screen WIDTH HEIGHT                screen layer size (default 889 500)
//   background SPRITE [blend=#RRGGBB] [hspeed=N] [vspeed=N] [alpha=N] [tiled=0|1] [visible=0|1] [x=N] [y=N]
//                                      background layer 0 (a later line replaces it); SPRITE may be "none"
//   view X Y WIDTH HEIGHT [angle=N] [follow=KIND] [hborder=N] [vborder=N] [clamp=0|1]
//                                      view 0; fractional sizes are allowed
//   tiles DEPTH [blend=#RRGGBB] [visible=0|1]
//                                      starts a tile layer; the tile lines below belong to it
//   tile SPRITE X Y [frame=N] [xscale=N] [yscale=N] [angle=N]
//   instance KIND X Y [xscale=N] [yscale=N] [angle=N] [blend=#RRGGBB]
//                                      KIND is a kind name or an object number
// A line that can't be read is reported with file and line and skipped.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ritmo {

struct BackgroundLayer {
    std::string picture_name;      // as written; resolved to `picture` by the world. The state
                                   // file names the image by the number its name ends in
    int picture = -1;              // sprite index, -1 none
    std::uint32_t blend = 0xFFFFFF;
    double hspeed = 0, vspeed = 0;
    double x = 0, y = 0;           // scrolled offset
    double alpha = 1;
    bool tiled = true;
    bool visible = true;
};

struct Tile {
    std::string sprite_name;
    int sprite = -1;
    double x = 0, y = 0;
    double frame = 0;
    double xscale = 1, yscale = 1, angle = 0;
};

struct TileLayer {
    double depth = 0;
    std::uint32_t blend = 0xFFFFFF;
    bool visible = true;
    std::vector<Tile> tiles;
};

struct View {
    double x = 0, y = 0;
    double width = 889, height = 500;
    double angle = 0;
    // The horizontal projection scale: the picture's width is scaled by it about the
    // screen's centre, mirrored left to right while it is negative. Put back to 1 before
    // each drawing's draw begin.
    double projection_xscale = 1;
    std::string follow_name;       // as written in the room file
    int follow_kind = -1;          // follow the first awake instance of this kind, asked at each drawing
    double hborder = -1, vborder = -1;   // -1: keep the followed instance centred
    bool clamp_to_room = true;
};

struct PlacedInstance {
    std::string kind_name;         // as written
    int kind = -1;                 // resolved object number
    double x = 0, y = 0;
    double xscale = 1, yscale = 1, angle = 0;
    std::uint32_t blend = 0xFFFFFF;
    int line = 0;                  // where it stands in the file, for messages
};

// What a room looks like: the part a room file gives and play may change.
struct RoomLayout {
    double width = 889, height = 500;
    double speed = 60;
    std::uint32_t colour = 0x000000;
    double screen_width = 889, screen_height = 500;
    BackgroundLayer background;
    std::vector<TileLayer> tile_layers;
    View view;
};

struct RoomDesc : RoomLayout {
    std::string name;
    std::string file;              // where it came from ("" when built in code)
    std::vector<PlacedInstance> instances;
};

struct RoomProblem {
    std::string file;
    int line = 0;
    std::string message;
    // "FILE:LINE: message". Names and messages quote the file's own bytes, so control
    // characters come escaped.
    std::string text() const;
};

// Parses a room file's text; problems are collected, never thrown.
RoomDesc parse_room(std::string_view text, std::string_view file_name, std::vector<RoomProblem>& problems);
// Writes a description back in the same grammar (the level generator and tests use it).
std::string write_room(const RoomDesc& room);
// Parses "#RRGGBB" (or a plain number in the game's red + 256*green + 65536*blue form).
bool parse_colour(std::string_view text, std::uint32_t& out);

class World;

using RoomSetup = std::function<void(World&)>;

// Every room the game knows, by name: descriptions from room files or code, and the
// set-up routines registered by room name.
class RoomTable {
public:
    RoomTable();
    ~RoomTable();
    RoomTable(RoomTable&&) noexcept;
    RoomTable& operator=(RoomTable&&) noexcept;

    int add(RoomDesc desc);                    // replaces a room of the same name
    int find(std::string_view name) const;     // -1 when unknown
    // A room listed by list_folder and not read yet is read now, and its problems reported.
    // One the memory left cannot hold throws ReadingOutOfMemory with its file, and stays
    // unread.
    const RoomDesc* get(int index) const;
    std::size_t size() const { return rooms_.size(); }
    void set_setup(std::string_view name, RoomSetup setup);
    const RoomSetup* setup(std::string_view name) const;
    // Loads every NAME.room file of a folder; problems are returned, never thrown.
    std::vector<RoomProblem> load_folder(const std::string& folder);
    // Lists every NAME.room file of a folder as room NAME, to be read when first asked
    // for; then the problems of its text go to `report` (a file that can't be read gives
    // an empty room). What is not a regular file, or is too large to read, is reported
    // at once and left out.
    using Report = std::function<void(const RoomProblem&)>;
    void list_folder(const std::string& folder, Report report);

private:
    struct Unread;
    mutable std::vector<RoomDesc> rooms_;
    // By room: the file still to read, when it was listed and not read yet, and whether
    // there is one (asked without the lock).
    mutable std::vector<std::string> unread_;
    mutable std::deque<std::atomic<bool>> waiting_;
    std::unique_ptr<Unread> unread_guard_;
    std::map<std::string, RoomSetup, std::less<>> setups_;
};

}  // namespace ritmo
