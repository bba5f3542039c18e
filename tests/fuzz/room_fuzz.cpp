// Any bytes as a room file. Reading it, writing the description back and reading that
// again gives the same description, and what the writer writes reads without a problem.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/room.h"
#include "tests/fuzz/fuzz_support.h"

using namespace ritmo;

namespace {

// File text can hold any byte, so strings go through shown() before they reach a message.
std::string text(const std::string& v) { return fuzz::shown(v); }
std::string text(double v) { return std::to_string(v); }
// Deduces the exact type, so an integer is not converted to double and printed as 5.000000. A bool
// is promoted to int and prints as 1 or 0.
template <class Int>
std::string text(Int v) {
    return std::to_string(v);
}

class Compare {
public:
    template <class T>
    void field(const char* name, const T& a, const T& b) {
        // Goes by ==, so a NaN on both sides still counts as a difference, while 0.0 and -0.0
        // count as equal. The message is built only after a mismatch.
        if (!(a == b)) fuzz::fail("read, write, read gives the same room", std::string(name) + ": " + text(a) + " / " + text(b));
    }
};

// Stops at the first difference, since fail() does not return. A field added to RoomDesc goes
// unchecked here until it gets its own line.
void same_room(const RoomDesc& a, const RoomDesc& b) {
    Compare c;
    c.field("name", a.name, b.name);
    c.field("width", a.width, b.width);
    c.field("height", a.height, b.height);
    c.field("speed", a.speed, b.speed);
    c.field("colour", a.colour, b.colour);
    c.field("screen width", a.screen_width, b.screen_width);
    c.field("screen height", a.screen_height, b.screen_height);

    const BackgroundLayer &ba = a.background, &bb = b.background;
    c.field("background", ba.picture_name, bb.picture_name);
    c.field("background blend", ba.blend, bb.blend);
    c.field("background hspeed", ba.hspeed, bb.hspeed);
    c.field("background vspeed", ba.vspeed, bb.vspeed);
    c.field("background x", ba.x, bb.x);
    c.field("background y", ba.y, bb.y);
    c.field("background alpha", ba.alpha, bb.alpha);
    c.field("background tiled", ba.tiled, bb.tiled);
    c.field("background visible", ba.visible, bb.visible);

    const View &va = a.view, &vb = b.view;
    c.field("view x", va.x, vb.x);
    c.field("view y", va.y, vb.y);
    c.field("view width", va.width, vb.width);
    c.field("view height", va.height, vb.height);
    c.field("view angle", va.angle, vb.angle);
    c.field("view follow", va.follow_name, vb.follow_name);
    // A negative border means "keep the followed instance centred", whatever its size.
    c.field("view hborder", va.hborder < 0 ? -1 : va.hborder, vb.hborder < 0 ? -1 : vb.hborder);
    // With this folding, -5 against -1 passes, but 0 against -1 fails, since 0 is a real border.
    c.field("view vborder", va.vborder < 0 ? -1 : va.vborder, vb.vborder < 0 ? -1 : vb.vborder);
    c.field("view clamp", va.clamp_to_room, vb.clamp_to_room);

    // The sizes must be compared before the loop: a mismatch aborts, so an index below a's size is
    // also valid in b. The tiles and the instances below rely on the same order.
    c.field("tile layers", a.tile_layers.size(), b.tile_layers.size());
    for (std::size_t i = 0; i < a.tile_layers.size(); ++i) {
        // Layers are paired by position, so the same layers in another order count as a
        // difference.
        const TileLayer &la = a.tile_layers[i], &lb = b.tile_layers[i];
        c.field("tile layer depth", la.depth, lb.depth);
        c.field("tile layer blend", la.blend, lb.blend);
        c.field("tile layer visible", la.visible, lb.visible);
        c.field("tiles", la.tiles.size(), lb.tiles.size());
        for (std::size_t j = 0; j < la.tiles.size(); ++j) {
            const Tile &ta = la.tiles[j], &tb = lb.tiles[j];
            c.field("tile sprite", ta.sprite_name, tb.sprite_name);
            c.field("tile x", ta.x, tb.x);
            c.field("tile y", ta.y, tb.y);
            c.field("tile frame", ta.frame, tb.frame);
            c.field("tile xscale", ta.xscale, tb.xscale);
            c.field("tile yscale", ta.yscale, tb.yscale);
            c.field("tile angle", ta.angle, tb.angle);
        }
    }

    c.field("instances", a.instances.size(), b.instances.size());
    for (std::size_t i = 0; i < a.instances.size(); ++i) {
        const PlacedInstance &pa = a.instances[i], &pb = b.instances[i];
        c.field("instance kind", pa.kind_name, pb.kind_name);
        c.field("instance x", pa.x, pb.x);
        c.field("instance y", pa.y, pb.y);
        c.field("instance xscale", pa.xscale, pb.xscale);
        c.field("instance yscale", pa.yscale, pb.yscale);
        c.field("instance angle", pa.angle, pb.angle);
        c.field("instance blend", pa.blend, pb.blend);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::keep_stderr();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Problems in the first read are expected, as the input is arbitrary. The room is still
    // written and compared, with whatever the reader kept.
    std::vector<RoomProblem> problems;
    const RoomDesc first = parse_room(text, "fuzz.room", problems);
    for (const RoomProblem& p : problems)
        fuzz::check(p.line >= 1, "a problem names the line it stands on", [&] { return fuzz::shown(p.text()); });

    const std::string written = write_room(first);
    // A separate list, so that complaints about the fuzzed input are not counted against the
    // writer.
    std::vector<RoomProblem> again;
    const RoomDesc second = parse_room(written, "fuzz.room", again);
    same_room(first, second);
    // A room without a name writes a bare "room" line, which the reader reports.
    const std::size_t expected = first.name.empty() ? 1 : 0;
    // The count must match exactly: a nameless room that reads back with no problem fails too, and
    // that is when "(none)" is shown.
    if (again.size() != expected) {
        const std::string first_problem = again.empty() ? "(none)" : again.front().text();
        fuzz::fail("what the writer writes reads without a problem",
                   fuzz::shown(first_problem) + "\n  in: " + fuzz::shown(written));
    }
    // Compares whole texts, so it also covers what same_room() lets pass: borders of -5 and -1
    // must be written alike.
    fuzz::check(write_room(second) == written, "writing what was written and read back gives the same text");
    return 0;
}
