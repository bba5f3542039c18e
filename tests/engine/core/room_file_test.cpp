// The room file: what each statement sets, what a bad line reports, and the writer.
#include "engine/core/room.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "engine/core/world.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

// Gives the text the file name T.room, so each problem it causes should read "T.room:<line>:
// <message>". Callers pass a new vector, which then holds the problems of that one text.
RoomDesc parse(const std::string& text, std::vector<RoomProblem>& problems) {
    return parse_room(text, "T.room", problems);
}

// Turns problems into their printed form, so that one comparison of vectors checks the file, line,
// message, number and order of them all.
std::vector<std::string> texts(const std::vector<RoomProblem>& problems) {
    std::vector<std::string> out;
    for (const RoomProblem& p : problems) out.push_back(p.text());
    return out;
}

// Each case is a small room text parsed by itself into its own RoomDesc, so a field the text does
// not mention can be checked for its default.
TEST(RoomFile, EachStatementSetsItsPart) {
    using Check = std::function<void(const RoomDesc&)>;
    struct Case { const char* text; Check check; };
    const Case cases[] = {
        {"room LEVEL_1", [](const RoomDesc& r) { EXPECT_EQ(r.name, "LEVEL_1"); }},
        {"room LEVEL_1   # its name", [](const RoomDesc& r) { EXPECT_EQ(r.name, "LEVEL_1"); }},
        {"size 1200 700.5", [](const RoomDesc& r) { EXPECT_EQ(r.width, 1200); EXPECT_EQ(r.height, 700.5); }},
        {"speed 30", [](const RoomDesc& r) { EXPECT_EQ(r.speed, 30); }},
        {"speed 60\r", [](const RoomDesc& r) { EXPECT_EQ(r.speed, 60); }},
        // Carriage returns are blanks, however many a copy left at a line's end.
        {"room LEVEL_1\r\r", [](const RoomDesc& r) { EXPECT_EQ(r.name, "LEVEL_1"); }},
        {"room LEVEL_1\r # its name", [](const RoomDesc& r) { EXPECT_EQ(r.name, "LEVEL_1"); }},
        {"instance\rO_A 5\r6\r #", [](const RoomDesc& r) { EXPECT_EQ(r.instances.at(0).y, 6); }},
        {"size 10 20\r\r\r", [](const RoomDesc& r) { EXPECT_EQ(r.height, 20); }},
        {"instance O_A 5 6 angle=45\r\r", [](const RoomDesc& r) { EXPECT_EQ(r.instances.at(0).angle, 45); }},
        {"colour #102030 # dark", [](const RoomDesc& r) { EXPECT_EQ(r.colour, 0x302010u); }},
        {"color 255", [](const RoomDesc& r) { EXPECT_EQ(r.colour, 255u); }},
        {"screen 640 360", [](const RoomDesc& r) { EXPECT_EQ(r.screen_width, 640); EXPECT_EQ(r.screen_height, 360); }},
        {"background S_SKY blend=#FF0000 hspeed=-1.5 vspeed=+2 alpha=0.5 tiled=0 visible=false x=3 y=4",
         [](const RoomDesc& r) {
             // Colours are written red first but kept with red in the lowest byte: #FF0000 becomes
             // 0x0000FF. A number may carry a leading plus, and a flag is turned off by 0 or by
             // false.
             const BackgroundLayer& b = r.background;
             EXPECT_EQ(b.picture_name, "S_SKY");
             EXPECT_EQ(b.blend, 0x0000FFu);
             EXPECT_EQ(b.hspeed, -1.5);
             EXPECT_EQ(b.vspeed, 2);
             EXPECT_EQ(b.alpha, 0.5);
             EXPECT_FALSE(b.tiled);
             EXPECT_FALSE(b.visible);
             EXPECT_EQ(b.x, 3);
             EXPECT_EQ(b.y, 4);
         }},
        {"background none", [](const RoomDesc& r) { EXPECT_EQ(r.background.picture_name, ""); }},
        {"view 10 20 300.5 200 angle=15 follow=O_PLAYER hborder=100 vborder=50 clamp=0",
         [](const RoomDesc& r) {
             const View& v = r.view;
             EXPECT_EQ(v.x, 10);
             EXPECT_EQ(v.y, 20);
             EXPECT_EQ(v.width, 300.5);
             EXPECT_EQ(v.height, 200);
             EXPECT_EQ(v.angle, 15);
             EXPECT_EQ(v.follow_name, "O_PLAYER");
             EXPECT_EQ(v.hborder, 100);
             EXPECT_EQ(v.vborder, 50);
             EXPECT_FALSE(v.clamp_to_room);
         }},
        {"tiles 1000 blend=#00FF00 visible=0\ntile S_T 1 2 frame=3 xscale=2 yscale=-1 angle=90\ntile S_U 5 6",
         [](const RoomDesc& r) {
             // A tile line joins the tiles layer above it, so both tiles land in one layer. The
             // asserts on sizes stop the case before an index could run past the end.
             ASSERT_EQ(r.tile_layers.size(), 1u);
             const TileLayer& l = r.tile_layers[0];
             EXPECT_EQ(l.depth, 1000);
             // Green is the middle byte, so this value is the same in either byte order; the red
             // and blue cases are the ones that pin the order.
             EXPECT_EQ(l.blend, 0x00FF00u);
             EXPECT_FALSE(l.visible);
             ASSERT_EQ(l.tiles.size(), 2u);
             EXPECT_EQ(l.tiles[0].sprite_name, "S_T");
             EXPECT_EQ(l.tiles[0].frame, 3);
             EXPECT_EQ(l.tiles[0].yscale, -1);
             EXPECT_EQ(l.tiles[0].angle, 90);
             EXPECT_EQ(l.tiles[1].x, 5);
             // The second tile names no options, so its scale is the default and not the 2 given
             // on the tile before it.
             EXPECT_EQ(l.tiles[1].xscale, 1);
         }},
        {"instance O_A 5 6 xscale=-1 yscale=2 angle=45 blend=#0000FF\n\n  # nothing here\ninstance 9003 1 2",
         [](const RoomDesc& r) {
             ASSERT_EQ(r.instances.size(), 2u);
             const PlacedInstance& a = r.instances[0];
             EXPECT_EQ(a.kind_name, "O_A");
             EXPECT_EQ(a.x, 5);
             EXPECT_EQ(a.xscale, -1);
             EXPECT_EQ(a.yscale, 2);
             EXPECT_EQ(a.angle, 45);
             EXPECT_EQ(a.blend, 0xFF0000u);
             EXPECT_EQ(a.line, 1);
             EXPECT_EQ(r.instances[1].kind_name, "9003");
             EXPECT_EQ(r.instances[1].line, 4);
         }},
    };
    for (const Case& c : cases) {
        std::vector<RoomProblem> problems;
        const RoomDesc r = parse(c.text, problems);
        // The streamed message is evaluated only when the expectation fails, which is when there
        // is a problem, so front() is never called on an empty vector.
        EXPECT_TRUE(problems.empty()) << c.text << ": " << problems.front().text();
        EXPECT_EQ(r.file, "T.room");
        c.check(r);
    }
}

// All the bad lines go into one text between a good first line and a good last one, which shows
// that reading carries on past each of them.
TEST(RoomFile, ABadLineIsReportedWithFileAndLineAndSkipped) {
    // Each pair is a line and its message without the file and line prefix, which the loop below
    // adds. Order matters: the tile line must come before any tiles statement that succeeds, or it
    // would not be an error.
    const char* lines[][2] = {
        {"room", "room needs one name"},
        {"room A B", "room needs one name"},
        {"size 10", "size needs 2 values"},
        {"size a 10", "size: 'a' is not a number"},
        {"size 0 10", "size must be positive"},
        {"size inf 10", "size: 'inf' is not a number"},
        {"size 10 nan", "size: 'nan' is not a number"},
        {"speed 45", "speed must be 60 or 30"},
        {"colour red", "colour needs #RRGGBB"},
        {"colour #12345", "colour needs #RRGGBB"},
        {"screen -1 5", "screen size must be positive"},
        {"background", "background needs one picture name (or none)"},
        {"background S blend=#GG0000", "background: bad option blend=#GG0000"},
        {"background S sparkle=1", "background: bad option sparkle=1"},
        {"view 0 0 0 10", "view size must be positive"},
        {"view 0 0 10", "view needs 4 values"},
        {"view 0 0 10 10 follow=", "view: bad option follow="},
        {"tile S 1 2", "tile before any tiles layer"},
        {"tiles x", "tiles: 'x' is not a number"},
        {"instance", "instance needs a kind and a position"},
        {"instance K 1", "instance needs 3 values"},
        {"instance K 1 2 xscale=abc", "instance: bad option xscale=abc"},
        {"instance K -inf 2", "instance: '-inf' is not a number"},
        {"teleport 1 2", "unknown statement 'teleport'"},
    };
    std::string text = "room GOOD\n";
    std::vector<std::string> expected;
    int line = 1;
    for (const auto& [bad, message] : lines) {
        text += std::string(bad) + "\n";
        expected.push_back("T.room:" + std::to_string(++line) + ": " + message);
    }
    text += "size 300 200\n";
    std::vector<RoomProblem> problems;
    const RoomDesc r = parse(text, problems);
    // Equality of the whole list demands exactly one problem for each bad line, in the order of
    // the file, and none for the two good lines.
    EXPECT_EQ(texts(problems), expected);
    // What was good stays; what was bad left the defaults.
    EXPECT_EQ(r.name, "GOOD");
    EXPECT_EQ(r.width, 300);
    EXPECT_EQ(r.speed, 60);
    EXPECT_EQ(r.colour, 0u);
    // Neither the tile without a layer nor the tiles line with a bad depth may leave a layer
    // behind.
    EXPECT_TRUE(r.tile_layers.empty());
    // A bad option leaves the rest of its line in force, that option at its default.
    EXPECT_EQ(r.view.width, 10);
    EXPECT_EQ(r.view.follow_name, "");
    // Of the four bad instance lines, only the one whose fault lies in an option still places an
    // instance; a missing or unreadable position drops the whole line.
    ASSERT_EQ(r.instances.size(), 1u);
    EXPECT_EQ(r.instances[0].xscale, 1);
}

TEST(RoomFile, ABadOptionValueLeavesItsFieldAtItsDefault) {
    // Each reported as a bad option, and none of them partly read into its field.
    const std::string text =
        "view 0 0 9 5 angle=inf hborder=12x\n"
        "background S alpha=nan_ hspeed=-inf vspeed=1e999\n"
        "tiles 0\n"
        "tile S 1 2 frame=3.5.1 xscale=+nan\n"
        "instance K 1 2 xscale=2abc angle=0x10 yscale=\n";
    std::vector<RoomProblem> problems;
    const RoomDesc r = parse(text, problems);
    // Two from the view line, three from the background, two from the tile and three from the
    // instance make ten: several bad options on one line are each reported.
    EXPECT_EQ(problems.size(), 10u);
    EXPECT_EQ(r.view.angle, 0);
    // The default is -1, so a 12 here would mean that the digits before the x had been taken.
    EXPECT_EQ(r.view.hborder, -1);
    EXPECT_EQ(r.background.alpha, 1);
    EXPECT_EQ(r.background.hspeed, 0);
    // 1e999 is beyond the range of a double; it must be refused, not stored as infinity or as the
    // largest value.
    EXPECT_EQ(r.background.vspeed, 0);
    ASSERT_EQ(r.tile_layers.size(), 1u);
    ASSERT_EQ(r.tile_layers[0].tiles.size(), 1u);
    EXPECT_EQ(r.tile_layers[0].tiles[0].frame, 0);
    EXPECT_EQ(r.tile_layers[0].tiles[0].xscale, 1);
    ASSERT_EQ(r.instances.size(), 1u);
    EXPECT_EQ(r.instances[0].xscale, 1);
    // Zero alone would not tell a refused 0x10 from one read only as far as the x; the count of
    // ten problems above does.
    EXPECT_EQ(r.instances[0].angle, 0);
    EXPECT_EQ(r.instances[0].yscale, 1);
}

// Most fields get values other than their defaults, since a field the writer left out would
// otherwise come back looking right.
TEST(RoomFile, WrittenRoomsReadBackTheSame) {
    RoomDesc r;
    r.name = "ROUND_TRIP";
    r.width = 3000.25;
    r.height = 720;
    r.speed = 30;
    r.colour = 0x123456;
    r.screen_width = 1280;
    r.screen_height = 720;
    r.background = BackgroundLayer{"S_SKY", -1, 0x00FF00, 0.1, -2, 7, 8, 0.75, false, true};
    r.view.x = 12.5;
    r.view.y = 3;
    r.view.width = 640;
    r.view.height = 360.5;
    r.view.angle = -10;
    r.view.follow_name = "O_PLAYER_01";
    // vborder is deliberately not set here, so that the check for -1 below shows an unset border
    // also survives the trip.
    r.view.hborder = 200;
    r.view.clamp_to_room = false;
    TileLayer layer;
    layer.depth = 500;
    layer.blend = 0xABCDEF;
    layer.tiles.push_back(Tile{"S_T", -1, 1, 2, 3, 0.5, -1, 270});
    layer.tiles.push_back(Tile{"S_U", -1, 0.1, 0.2, 0, 1, 1, 0});
    r.tile_layers.push_back(layer);
    // A layer with no tiles must still be written as a layer of its own, or the count of two below
    // fails.
    r.tile_layers.push_back(TileLayer{-100, 0xFFFFFF, false, {}});
    r.instances.push_back(PlacedInstance{"O_A", -1, 1.5, 2.5, -1, 2, 33, 0x0000FF, 0});
    r.instances.push_back(PlacedInstance{"9003", -1, 0, 0, 1, 1, 0, 0xFFFFFF, 0});

    const std::string text = write_room(r);
    std::vector<RoomProblem> problems;
    const RoomDesc back = parse_room(text, "ROUND_TRIP.room", problems);
    EXPECT_TRUE(problems.empty()) << problems.front().text() << "\n" << text;
    // Writing the room a second time compares everything the writer puts out. It cannot notice a
    // field the writer omits, since both texts would lack it, so the fields are also checked one
    // by one below.
    EXPECT_EQ(write_room(back), text);

    EXPECT_EQ(back.name, r.name);
    EXPECT_EQ(back.width, r.width);
    EXPECT_EQ(back.speed, 30);
    EXPECT_EQ(back.colour, r.colour);
    EXPECT_EQ(back.background.picture_name, "S_SKY");
    // Compared without tolerance: 0.1 has no exact binary form, so the written text must carry
    // enough digits to give back the very same double.
    EXPECT_EQ(back.background.hspeed, 0.1);
    EXPECT_EQ(back.background.x, 7);
    EXPECT_EQ(back.background.y, 8);
    EXPECT_EQ(back.background.alpha, 0.75);
    EXPECT_FALSE(back.background.tiled);
    EXPECT_EQ(back.view.x, 12.5);
    EXPECT_EQ(back.view.height, 360.5);
    EXPECT_EQ(back.view.angle, -10);
    EXPECT_EQ(back.view.follow_name, "O_PLAYER_01");
    EXPECT_EQ(back.view.hborder, 200);
    EXPECT_EQ(back.view.vborder, -1);
    EXPECT_FALSE(back.view.clamp_to_room);
    ASSERT_EQ(back.tile_layers.size(), 2u);
    EXPECT_EQ(back.tile_layers[0].blend, 0xABCDEFu);
    ASSERT_EQ(back.tile_layers[0].tiles.size(), 2u);
    EXPECT_EQ(back.tile_layers[0].tiles[0].angle, 270);
    EXPECT_EQ(back.tile_layers[0].tiles[1].x, 0.1);
    EXPECT_FALSE(back.tile_layers[1].visible);
    ASSERT_EQ(back.instances.size(), 2u);
    EXPECT_EQ(back.instances[0].kind_name, "O_A");
    EXPECT_EQ(back.instances[0].angle, 33);
    EXPECT_EQ(back.instances[0].blend, 0x0000FFu);
    EXPECT_EQ(back.instances[1].kind_name, "9003");
}

TEST(RoomFile, AFolderLoadsEveryRoomFileAndReportsNameMismatches) {
    testing::TempFolder dir;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the folder is loaded.
    auto write = [&](const char* name, const char* text) { std::ofstream(dir.file(name)) << text; };
    write("FIRST.room", "room FIRST\nsize 100 100\n");
    write("NAMELESS.room", "size 50 50\n");
    write("MISNAMED.room", "room OTHER\n");
    write("notes.txt", "room NOTES\n");
    RoomTable table;
    const std::vector<RoomProblem> problems = table.load_folder(dir.path());
    // The file name wins over the room statement, and only a differing name is reported:
    // NAMELESS.room has no room statement and passes without a word.
    EXPECT_EQ(texts(problems),
              (std::vector<std::string>{"MISNAMED.room:1: room name OTHER differs from the file name; using MISNAMED"}));
    // FIRST, NAMELESS and MISNAMED; notes.txt is ignored because of its extension, with no problem
    // reported.
    EXPECT_EQ(table.size(), 3u);
    ASSERT_GE(table.find("FIRST"), 0);
    EXPECT_EQ(table.get(table.find("FIRST"))->width, 100);
    EXPECT_GE(table.find("NAMELESS"), 0);
    EXPECT_GE(table.find("MISNAMED"), 0);
    EXPECT_EQ(table.find("OTHER"), -1);
    EXPECT_EQ(table.find("NOTES"), -1);

    // A folder that cannot be read comes back as a single problem in the ordinary list, so callers
    // need no separate error path.
    RoomTable none;
    const auto missing = none.load_folder(dir.file("no_such_folder"));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].message, "cannot read the room folder");
}

TEST(RoomFile, AFolderLoadedAgainReadsWhatItsFilesSayNow) {
    // A second load of the same files gives the same rooms and the same problems; a file
    // rewritten since, even to the same length, is read as it now stands.
    testing::TempFolder dir;
    auto write = [&](const char* name, const char* text) { std::ofstream(dir.file(name)) << text; };
    write("AGAIN.room", "room AGAIN\nsize 100 100\n");
    write("ODD.room", "room ELSE\n");
    // The three passes are a first load, a load of unchanged files and a load after the rewrite.
    // Each uses a new table, so nothing held in an earlier table can supply the answer.
    for (const int width : {100, 100, 200}) {
        if (width == 200) write("AGAIN.room", "room AGAIN\nsize 200 100\n");
        RoomTable table;
        const std::vector<RoomProblem> problems = table.load_folder(dir.path());
        EXPECT_EQ(texts(problems), (std::vector<std::string>{"ODD.room:1: room name ELSE differs from the file name; using ODD"}));
        ASSERT_GE(table.find("AGAIN"), 0);
        EXPECT_EQ(table.get(table.find("AGAIN"))->width, width);
        EXPECT_GE(table.find("ODD"), 0);
    }
}

TEST(RoomFile, AFolderSkipsWhatIsNotARoomFileAtOnce) {
    // A pipe would block an ordinary open until a writer came; a file past the size cap
    // would take the memory.
    testing::TempFolder dir;
    std::ofstream(dir.file("GOOD.room")) << "room GOOD\n";
    // Nothing ever opens the pipe for writing, so a load that opened it in the ordinary way would
    // hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(dir.file("PIPE.room").c_str(), 0600), 0);
    std::ofstream(dir.file("HUGE.room")) << "room HUGE\n";
    // The shift is done in uintmax_t because 64 << 30 does not fit a 32-bit int. Extending the
    // file this way writes no data, so where sparse files are supported it takes hardly any disk
    // space.
    std::filesystem::resize_file(dir.file("HUGE.room"), std::uintmax_t{64} << 30);
    RoomTable table;
    const std::vector<RoomProblem> problems = table.load_folder(dir.path());
    EXPECT_EQ(texts(problems), (std::vector<std::string>{"HUGE.room:0: cannot read the file (larger than 16 MB)",
                                                         "PIPE.room:0: cannot read the file (not a regular file)"}));
    EXPECT_EQ(table.size(), 1u);
    EXPECT_GE(table.find("GOOD"), 0);
}

TEST(RoomFile, AListedFolderReadsARoomWhenFirstAskedForAndSaysItsProblemsThen) {
    testing::TempFolder dir;
    auto write = [&](const char* name, const char* text) { std::ofstream(dir.file(name)) << text; };
    write("START.room", "room START\nsize 100 100\n");
    write("LATER.room", "room LATER\nsize 300 200\nwobble 1 2\ninstance 7 10 20\n");
    write("MISNAMED.room", "room OTHER\n");
    ASSERT_EQ(::mkfifo(dir.file("PIPE.room").c_str(), 0600), 0);
    std::vector<std::string> said;
    RoomTable table;
    // The table calls this function again later, from get(), so what it captures must live as long
    // as the table is used; said is declared first and therefore outlives it.
    table.list_folder(dir.path(), [&](const RoomProblem& p) { said.push_back(p.text()); });
    // Only what can never be read is said at once.
    EXPECT_EQ(said, (std::vector<std::string>{"PIPE.room:0: cannot read the file (not a regular file)"}));
    // The pipe gets no entry. MISNAMED is listed under its file name, and its differing room
    // statement is not yet known because the file has not been read.
    EXPECT_EQ(table.size(), 3u);
    ASSERT_GE(table.find("LATER"), 0);
    EXPECT_GE(table.find("MISNAMED"), 0);
    said.clear();

    // get() is what reads the file here; a room without problems says nothing.
    EXPECT_EQ(table.get(table.find("START"))->width, 100);
    EXPECT_TRUE(said.empty());
    const RoomDesc& later = *table.get(table.find("LATER"));
    EXPECT_EQ(later.width, 300);
    ASSERT_EQ(later.instances.size(), 1u);
    EXPECT_EQ(said, (std::vector<std::string>{"LATER.room:3: unknown statement 'wobble'"}));
    table.get(table.find("LATER"));
    EXPECT_EQ(said.size(), 1u) << "said once, when first read";
    table.get(table.find("MISNAMED"));
    EXPECT_EQ(said.back(), "MISNAMED.room:1: room name OTHER differs from the file name; using MISNAMED");
    EXPECT_EQ(table.find("OTHER"), -1);

    // A file gone before its room is entered gives an empty room, and says so.
    write("GONE.room", "room GONE\nsize 500 500\n");
    // The first table was listed before GONE.room existed, so a new one has to list the folder
    // again.
    RoomTable again;
    again.list_folder(dir.path(), [&](const RoomProblem& p) { said.push_back(p.text()); });
    std::filesystem::remove(dir.file("GONE.room"));
    // Listing reports the pipe once more; clearing here leaves only what the read of the missing
    // file says.
    said.clear();
    const RoomDesc& gone = *again.get(again.find("GONE"));
    // The name can only come from the listing, as the file was removed before its contents were
    // read.
    EXPECT_EQ(gone.name, "GONE");
    EXPECT_TRUE(gone.instances.empty());
    ASSERT_EQ(said.size(), 1u);
    // Only the start is compared, leaving the reason that follows it open.
    EXPECT_TRUE(said[0].starts_with("GONE.room:0: cannot read the file")) << said[0];
}

TEST(RoomFile, EveryShippedRoomReadsCleanly) {
    RoomTable table;
    const std::vector<RoomProblem> problems = table.load_folder(std::string(RITMO_DATA_DIR) + "/rooms");
    EXPECT_TRUE(problems.empty()) << problems.front().text();
    // A readable folder holding no rooms would also give no problems, so finding a known room
    // proves that something was really loaded.
    EXPECT_GE(table.find("R_ENGINE_DEMO"), 0);
}

}  // namespace
}  // namespace ritmo
