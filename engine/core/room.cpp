/*
 * Turns room text into a RoomDesc and back, and keeps the table from which worlds take their rooms
 * by index. parse_room works line by line: it cuts comments, splits the words into positional ones
 * and options, and fills the description, collecting problems instead of stopping at them. The
 * table can be filled in two ways. load_folder reads and parses a folder at once, while
 * list_folder adds named, empty rooms whose files get() reads at the first request. rooms_,
 * unread_ and waiting_ run in step, one entry per room index, and add() keeps them so.
 */
#include "engine/core/room.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/io/file_system.h"
#include "engine/io/files.h"
#include "engine/io/text_lines.h"

namespace ritmo {

namespace {

// `out` changes only when the whole text is a finite number: from_chars writes what it
// read of "2abc" or "inf" before the rest is judged.
bool to_number(std::string_view s, double& out) {
    // from_chars takes a minus but no plus, so a leading plus is dropped by hand: "+5" gives 5,
    // and a lone "+" leaves nothing to read and fails.
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars reads "inf" and "nan"; no size, place or scale of a room may be one.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A colour holds red in its lowest byte, so the bytes are printed from the low end up: 0x0000FF
// becomes "#FF0000". The masks keep each part to two digits, which with '#' and the closing zero
// fills the eight chars exactly.
std::string colour_text(std::uint32_t c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

// Without a precision, to_chars gives the shortest text that reads back as the very same double,
// so writing and reading a room loses nothing. It writes no closing zero, hence the length taken
// from r.ptr.
std::string number_text(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Positional words and key=value options of one statement.
struct Statement {
    // Views into the line being parsed: whatever outlives the line must be copied out of them.
    std::vector<std::string_view> args;
    // Sorted by key, so problems with options are reported in key order and not in the order
    // written.
    std::map<std::string, std::string_view, std::less<>> options;
};

// Splits at the first '=' of a word: "tile wall 16 32 frame=2" gives the args wall, 16, 32 and the
// option frame with the value 2, while "a=b=c" gives a the value "b=c". A word with '=' is never
// positional, and the last of a repeated key wins. The loop starts at 1 because word 0 is the
// command.
Statement split_statement(const std::vector<std::string_view>& words) {
    Statement st;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        if (eq == std::string_view::npos)
            st.args.push_back(words[i]);
        else
            st.options[std::string(words[i].substr(0, eq))] = words[i].substr(eq + 1);
    }
    return st;
}

class Reader {
public:
    // Keeps a reference to the caller's list, which must outlive the reader; the file name is
    // copied.
    Reader(std::string_view file, std::vector<RoomProblem>& problems) : file_(file), problems_(problems) {}

    void problem(int line, std::string msg) { problems_.push_back({file_, line, std::move(msg)}); }

    // Reads the positional numbers args[from .. from+count); reports and fails when any is missing or bad.
    bool numbers(const Statement& st, std::size_t from, std::size_t count, double* out, int line, std::string_view what) {
        // The count in the message includes the words before `from`: a tile (from 1, count 2) is
        // said to need 3 values. Words past the ones wanted are ignored here.
        if (st.args.size() < from + count) {
            problem(line, std::string(what) + " needs " + std::to_string(from + count) + " values");
            return false;
        }
        // Stops at the first bad number with the earlier ones already in `out`, so a caller must
        // not use `out` after a false.
        for (std::size_t i = 0; i < count; ++i) {
            if (!to_number(st.args[from + i], out[i])) {
                problem(line, std::string(what) + ": '" + std::string(st.args[from + i]) + "' is not a number");
                return false;
            }
        }
        return true;
    }

    // Applies the known options to `fields`; unknown options and bad values are reported.
    template <class Apply>
    void options(const Statement& st, int line, std::string_view what, Apply apply) {
        // An unknown key and a bad value both come back as false and are reported alike. The
        // remaining options are still applied, so one bad option does not cost the statement.
        for (const auto& [key, value] : st.options) {
            if (!apply(key, value)) problem(line, std::string(what) + ": bad option " + key + "=" + std::string(value));
        }
    }

private:
    std::string file_;
    std::vector<RoomProblem>& problems_;
};

bool option_number(std::string_view value, double& out) { return to_number(value, out); }
// Like to_number, leaves `out` as it was when the text is not accepted, so a bad option keeps the
// field's initial value.
bool option_flag(std::string_view value, bool& out) {
    if (value == "1" || value == "true") out = true;
    else if (value == "0" || value == "false") out = false;
    else return false;
    return true;
}


// A comment starts at a '#' that begins a word, unless the word is a colour (#RRGGBB).
std::string_view strip_comment(std::string_view line) {
    // A '#' inside a word is part of it, as in "wall#2". After a colour the search goes on, so
    // "colour #102030 # night" is cut at the second '#'.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '#' || (i > 0 && line[i - 1] != ' ' && line[i - 1] != '\t')) continue;
        std::size_t j = i + 1;
        while (j < line.size() && std::isxdigit(static_cast<unsigned char>(line[j]))) ++j;
        // Seven characters are the '#' and six hex digits, and a blank or the end must follow.
        // "#FFF" or "#1020304" therefore starts a comment, while a comment word such as "#facade"
        // passes for a colour unless a space follows its '#'.
        const bool colour = j - i == 7 && (j == line.size() || line[j] == ' ' || line[j] == '\t' || line[j] == '\r');
        if (!colour) return line.substr(0, i);
    }
    return line;
}

}  // namespace

// Takes two forms: "#RRGGBB", and a plain decimal number already in the stored order, red lowest.
// "#FF8000" has red 255, green 128 and blue 0, stored as 255 + 128 * 256 = 33023, so the text
// "33023" means the same colour. `out` changes only on success.
bool parse_colour(std::string_view text, std::uint32_t& out) {
    if (!text.empty() && text.front() == '#') {
        if (text.size() != 7) return false;
        unsigned v = 0;
        const auto r = std::from_chars(text.data() + 1, text.data() + 7, v, 16);
        if (r.ec != std::errc() || r.ptr != text.data() + 7) return false;
        const unsigned red = (v >> 16) & 0xFF, green = (v >> 8) & 0xFF, blue = v & 0xFF;
        out = red | (green << 8) | (blue << 16);
        return true;
    }
    // Reading into an unsigned makes "-1" fail, and an empty text fails too; the upper bound keeps
    // the value to three bytes.
    unsigned v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v > 0xFFFFFF) return false;
    out = v;
    return true;
}

// Always returns a room: a statement that cannot be used is reported and leaves the fields as they
// were. A later size, view or background replaces an earlier one, while layers, tiles and
// instances add up in the order of the text.
RoomDesc parse_room(std::string_view text, std::string_view file_name, std::vector<RoomProblem>& problems) {
    RoomDesc room;
    room.file = std::string(file_name);
    Reader rd(file_name, problems);
    TileLayer* layer = nullptr;
    int line_no = 0;
    // Lives outside the callback so that its storage is reused from line to line. The words of a
    // statement point into it and go stale when the next line is assigned.
    std::string blanked;
    for_each_line(text, [&](std::string_view line, int at) {
        line_no = at;
        // Files copied between systems can end a line in more than the one carriage return
        // of a CRLF, before a comment as well as at the end, and no word of a room holds
        // one: every carriage return is a blank. The writer puts the room's name last on
        // its line, so a name that kept one would lose it when read back.
        blanked.assign(line);
        std::replace(blanked.begin(), blanked.end(), '\r', ' ');
        // From here `line` views `blanked` and no longer the caller's text.
        line = strip_comment(blanked);
        const auto words = split_words(line);
        if (words.empty()) return;
        const std::string_view cmd = words[0];
        const Statement st = split_statement(words);
        double v[4];

        if (cmd == "room") {
            if (st.args.size() != 1) rd.problem(line_no, "room needs one name");
            else room.name = std::string(st.args[0]);
        } else if (cmd == "size") {
            if (rd.numbers(st, 0, 2, v, line_no, "size")) {
                if (v[0] <= 0 || v[1] <= 0) rd.problem(line_no, "size must be positive");
                else room.width = v[0], room.height = v[1];
            }
        } else if (cmd == "speed") {
            if (rd.numbers(st, 0, 1, v, line_no, "speed")) {
                if (v[0] != 60 && v[0] != 30) rd.problem(line_no, "speed must be 60 or 30");
                else room.speed = v[0];
            }
        } else if (cmd == "colour" || cmd == "color") {
            std::uint32_t c;
            if (st.args.size() != 1 || !parse_colour(st.args[0], c)) rd.problem(line_no, "colour needs #RRGGBB");
            else room.colour = c;
        } else if (cmd == "screen") {
            if (rd.numbers(st, 0, 2, v, line_no, "screen")) {
                if (v[0] <= 0 || v[1] <= 0) rd.problem(line_no, "screen size must be positive");
                else room.screen_width = v[0], room.screen_height = v[1];
            }
        } else if (cmd == "background") {
            if (st.args.size() != 1) {
                rd.problem(line_no, "background needs one picture name (or none)");
                return;
            }
            // Built afresh, so an option left out takes its initial value and nothing carries over
            // from an earlier background statement.
            BackgroundLayer bg;
            // "none" is kept as an empty name, which write_room turns back into "none".
            bg.picture_name = st.args[0] == "none" ? "" : std::string(st.args[0]);
            rd.options(st, line_no, "background", [&](std::string_view k, std::string_view val) {
                if (k == "blend") return parse_colour(val, bg.blend);
                if (k == "hspeed") return option_number(val, bg.hspeed);
                if (k == "vspeed") return option_number(val, bg.vspeed);
                if (k == "alpha") return option_number(val, bg.alpha);
                if (k == "x") return option_number(val, bg.x);
                if (k == "y") return option_number(val, bg.y);
                if (k == "tiled") return option_flag(val, bg.tiled);
                if (k == "visible") return option_flag(val, bg.visible);
                return false;
            });
            room.background = bg;
        } else if (cmd == "view") {
            // A view with a missing number or an empty size returns before room.view is touched; a
            // bad option alone still lets the view through.
            if (!rd.numbers(st, 0, 4, v, line_no, "view")) return;
            if (v[2] <= 0 || v[3] <= 0) {
                rd.problem(line_no, "view size must be positive");
                return;
            }
            View view;
            view.x = v[0], view.y = v[1], view.width = v[2], view.height = v[3];
            rd.options(st, line_no, "view", [&](std::string_view k, std::string_view val) {
                if (k == "angle") return option_number(val, view.angle);
                if (k == "hborder") return option_number(val, view.hborder);
                if (k == "vborder") return option_number(val, view.vborder);
                if (k == "clamp") return option_flag(val, view.clamp_to_room);
                // The comma stores the name first, then gives whether there was one, so "follow="
                // is reported as a bad option.
                if (k == "follow") return view.follow_name = std::string(val), !val.empty();
                return false;
            });
            room.view = view;
        } else if (cmd == "tiles") {
            if (!rd.numbers(st, 0, 1, v, line_no, "tiles")) return;
            TileLayer tl;
            tl.depth = v[0];
            rd.options(st, line_no, "tiles", [&](std::string_view k, std::string_view val) {
                if (k == "blend") return parse_colour(val, tl.blend);
                if (k == "visible") return option_flag(val, tl.visible);
                return false;
            });
            room.tile_layers.push_back(std::move(tl));
            // Tiles that follow go to this layer. Adding a layer may move the earlier ones in
            // memory, so the pointer has to be taken again after every push.
            layer = &room.tile_layers.back();
        } else if (cmd == "tile") {
            if (!layer) {
                rd.problem(line_no, "tile before any tiles layer");
                return;
            }
            if (st.args.empty()) {
                rd.problem(line_no, "tile needs a sprite and a position");
                return;
            }
            // Starts at 1 because args[0] is the sprite's name, which is copied as it stands and
            // not looked up here.
            if (!rd.numbers(st, 1, 2, v, line_no, "tile")) return;
            Tile t;
            t.sprite_name = std::string(st.args[0]);
            t.x = v[0], t.y = v[1];
            rd.options(st, line_no, "tile", [&](std::string_view k, std::string_view val) {
                if (k == "frame") return option_number(val, t.frame);
                if (k == "xscale") return option_number(val, t.xscale);
                if (k == "yscale") return option_number(val, t.yscale);
                if (k == "angle") return option_number(val, t.angle);
                return false;
            });
            layer->tiles.push_back(std::move(t));
        } else if (cmd == "instance") {
            if (st.args.empty()) {
                rd.problem(line_no, "instance needs a kind and a position");
                return;
            }
            if (!rd.numbers(st, 1, 2, v, line_no, "instance")) return;
            PlacedInstance pi;
            pi.kind_name = std::string(st.args[0]);
            pi.x = v[0], pi.y = v[1];
            // The statement's line stays with the instance, whose kind is still just a name at
            // this point.
            pi.line = line_no;
            rd.options(st, line_no, "instance", [&](std::string_view k, std::string_view val) {
                if (k == "xscale") return option_number(val, pi.xscale);
                if (k == "yscale") return option_number(val, pi.yscale);
                if (k == "angle") return option_number(val, pi.angle);
                if (k == "blend") return parse_colour(val, pi.blend);
                return false;
            });
            room.instances.push_back(std::move(pi));
        } else {
            rd.problem(line_no, "unknown statement '" + std::string(cmd) + "'");
        }
    });
    return room;
}

// Writes the statements parse_room reads, with each layer's tiles straight after their "tiles"
// line, since the reader puts a tile in the latest layer. An option skipped at some value relies
// on the reader's field starting at that value, so the two must change together.
std::string write_room(const RoomDesc& r) {
    std::ostringstream out;
    out << "room " << r.name << "\n";
    out << "size " << number_text(r.width) << " " << number_text(r.height) << "\n";
    out << "speed " << number_text(r.speed) << "\n";
    out << "colour " << colour_text(r.colour) << "\n";
    out << "screen " << number_text(r.screen_width) << " " << number_text(r.screen_height) << "\n";
    const BackgroundLayer& b = r.background;
    out << "background " << (b.picture_name.empty() ? "none" : b.picture_name) << " blend=" << colour_text(b.blend)
        << " hspeed=" << number_text(b.hspeed) << " vspeed=" << number_text(b.vspeed)
        << " alpha=" << number_text(b.alpha) << " tiled=" << (b.tiled ? 1 : 0) << " visible=" << (b.visible ? 1 : 0);
    if (b.x != 0) out << " x=" << number_text(b.x);
    if (b.y != 0) out << " y=" << number_text(b.y);
    out << "\n";
    const View& v = r.view;
    out << "view " << number_text(v.x) << " " << number_text(v.y) << " " << number_text(v.width) << " "
        << number_text(v.height) << " angle=" << number_text(v.angle);
    if (!v.follow_name.empty()) out << " follow=" << v.follow_name;
    // A negative border is the unset one and is left out; zero is a real border and is written.
    if (v.hborder >= 0) out << " hborder=" << number_text(v.hborder);
    if (v.vborder >= 0) out << " vborder=" << number_text(v.vborder);
    out << " clamp=" << (v.clamp_to_room ? 1 : 0) << "\n";
    for (const TileLayer& tl : r.tile_layers) {
        out << "tiles " << number_text(tl.depth) << " blend=" << colour_text(tl.blend) << " visible=" << (tl.visible ? 1 : 0)
            << "\n";
        for (const Tile& t : tl.tiles) {
            out << "tile " << t.sprite_name << " " << number_text(t.x) << " " << number_text(t.y);
            if (t.frame != 0) out << " frame=" << number_text(t.frame);
            if (t.xscale != 1) out << " xscale=" << number_text(t.xscale);
            if (t.yscale != 1) out << " yscale=" << number_text(t.yscale);
            if (t.angle != 0) out << " angle=" << number_text(t.angle);
            out << "\n";
        }
    }
    for (const PlacedInstance& p : r.instances) {
        // An instance without a kind name is written with its kind number in the name's place.
        // Reading it back puts that number's text in kind_name.
        out << "instance " << (p.kind_name.empty() ? std::to_string(p.kind) : p.kind_name) << " " << number_text(p.x)
            << " " << number_text(p.y);
        if (p.xscale != 1) out << " xscale=" << number_text(p.xscale);
        if (p.yscale != 1) out << " yscale=" << number_text(p.yscale);
        if (p.angle != 0) out << " angle=" << number_text(p.angle);
        if (p.blend != 0xFFFFFF) out << " blend=" << colour_text(p.blend);
        out << "\n";
    }
    return out.str();
}

// ---- the room table ----

// Several worlds may share one table (the automatic player's threads): the first to ask
// for an unread room reads it while the others wait.
struct RoomTable::Unread {
    // Held for the whole of a first read, so threads asking for different unread rooms also wait
    // for one another.
    std::mutex guard;
    Report report;
};

// A mutex cannot be moved, so it sits behind a pointer and the table itself stays movable.
RoomTable::RoomTable() : unread_guard_(std::make_unique<Unread>()) {}
// Defined here, with the moves below, because destroying an Unread needs its full definition.
RoomTable::~RoomTable() = default;
RoomTable::RoomTable(RoomTable&&) noexcept = default;
RoomTable& RoomTable::operator=(RoomTable&&) noexcept = default;

// A room with a known name replaces the old one in its place, so indices handed out before still
// mean the same name. Any read still due for that slot is dropped, as the new description stands
// for itself. No lock is taken, so this must not run while other threads use the table.
int RoomTable::add(RoomDesc desc) {
    const int existing = find(desc.name);
    if (existing >= 0) {
        rooms_[existing] = std::move(desc);
        unread_[existing].clear();
        waiting_[existing].store(false);
        return existing;
    }
    rooms_.push_back(std::move(desc));
    unread_.emplace_back();
    waiting_.emplace_back(false);
    return static_cast<int>(rooms_.size()) - 1;
}

// Compares names exactly, one by one, and gives -1 when none matches.
int RoomTable::find(std::string_view name) const {
    for (std::size_t i = 0; i < rooms_.size(); ++i)
        if (rooms_[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// A room file's text as its room: the name it gives must be the file's.
RoomDesc room_of_text(std::string_view text, const std::string& file_name, const std::string& stem,
                      std::vector<RoomProblem>& problems);

}  // namespace

// Gives nullptr for an index outside the table. An unread room is read here, under the guard, and
// the path and the flag are cleared only after its description is in place.
const RoomDesc* RoomTable::get(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= rooms_.size()) return nullptr;
    // The acquire pairs with the release store at the end of the read: a thread that sees false
    // also sees the finished room, and needs no lock.
    if (!waiting_[index].load(std::memory_order_acquire)) return &rooms_[index];
    const std::lock_guard<std::mutex> lock(unread_guard_->guard);
    std::string& path = unread_[index];
    if (path.empty()) return &rooms_[index];   // read by another thread meanwhile
    const std::string file_name = file_system::utf8_name(file_system::native_path(path).filename());
    std::vector<RoomProblem> problems;
    std::string why;
    const auto text = read_whole_file(path, &why);
    // A room the memory cannot hold is not read as an empty one: the run would go on in
    // a room that is not the one asked for. It stays unread, for the caller to end on.
    if (!text && why == not_enough_memory_to_read) throw ReadingOutOfMemory(path);
    // The name list_folder gave the room is the file's stem, which the text's own name is checked
    // against.
    if (text) {
        try {
            rooms_[index] = room_of_text(*text, file_name, rooms_[index].name, problems);
        } catch (const std::bad_alloc&) {
            throw ReadingOutOfMemory(path);
        }
    } else {
        // The room keeps its bare description with just names, and the path is still cleared
        // below, so a failed file is reported once and not tried again.
        problems.push_back({file_name, 0, "cannot read the file (" + why + ")"});
    }
    path.clear();
    waiting_[index].store(false, std::memory_order_release);
    // Called with the guard held: a report that asked this table for another unread room would
    // wait on its own thread's lock.
    if (unread_guard_->report)
        for (const RoomProblem& p : problems) unread_guard_->report(p);
    return &rooms_[index];
}

std::string RoomProblem::text() const {
    return printable_text(file + ":" + std::to_string(line) + ": " + message);
}

// Kept by name apart from the rooms, so a setup may be given before its room is added and survives
// the room's replacement. A second one for a name takes the place of the first.
void RoomTable::set_setup(std::string_view name, RoomSetup setup) { setups_[std::string(name)] = std::move(setup); }

const RoomSetup* RoomTable::setup(std::string_view name) const {
    auto it = setups_.find(name);
    return it == setups_.end() ? nullptr : &it->second;
}

namespace {

// Parsing is most of the cost of a room folder, and a process that loads the game's
// rooms many times over (a test making a world per case, the level tools) reads the same
// texts each time. The parse of a file is kept with its text and reused only for the very
// same text, so a file changed on disk is parsed again.
RoomDesc parse_room_cached(const std::string& text, const std::string& file_name, std::vector<RoomProblem>& problems) {
    // The problems are kept too, so a reused parse reports the same ones as the first did.
    struct Parsed {
        std::string text;
        RoomDesc desc;
        std::vector<RoomProblem> problems;
    };
    // Shared by the tables of the whole process, hence a guard of its own.
    static std::mutex guard;
    static std::map<std::string, Parsed> parsed;
    {
        const std::lock_guard<std::mutex> lock(guard);
        // The key is the file name without its folder. Two folders with a "cave.room" each push
        // the other's entry out, but the text comparison keeps either from getting the wrong room.
        auto it = parsed.find(file_name);
        if (it != parsed.end() && it->second.text == text) {
            problems.insert(problems.end(), it->second.problems.begin(), it->second.problems.end());
            return it->second.desc;
        }
    }
    Parsed p{text, {}, {}};
    // Parsed outside the lock so that others need not wait. Two threads may then parse the same
    // text at once; the later one stores its equal result over the first.
    p.desc = parse_room(text, file_name, p.problems);
    problems.insert(problems.end(), p.problems.begin(), p.problems.end());
    // The caller's copy is taken before `p` is moved into the map.
    RoomDesc desc = p.desc;
    const std::lock_guard<std::mutex> lock(guard);
    parsed[file_name] = std::move(p);
    return desc;
}

void name_after_file(RoomDesc& desc, const std::string& file_name, const std::string& stem,
                     std::vector<RoomProblem>& problems) {
    // A missing name is filled in silently; a different one is reported and overruled. "room
    // cavern" in cave.room becomes "cave".
    if (desc.name.empty()) desc.name = stem;
    if (desc.name != stem) {
        problems.push_back({file_name, 1, "room name " + desc.name + " differs from the file name; using " + stem});
        desc.name = stem;
    }
}

RoomDesc room_of_text(std::string_view text, const std::string& file_name, const std::string& stem,
                      std::vector<RoomProblem>& problems) {
    RoomDesc desc = parse_room(text, file_name, problems);
    name_after_file(desc, file_name, stem, problems);
    return desc;
}

}  // namespace

std::vector<RoomProblem> RoomTable::load_folder(const std::string& folder) {
    std::vector<RoomProblem> problems;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(file_system::native_path(folder), ec))
        if (entry.path().extension() == ".room") files.push_back(entry.path());
    if (ec) {
        problems.push_back({folder, 0, "cannot read the room folder"});
        return problems;
    }
    // The order of a directory listing is not fixed; sorting gives the rooms the same indices on
    // every load.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::string why;
        const auto text = read_whole_file(file_system::utf8_name(path), &why);
        const std::string file_name = file_system::utf8_name(path.filename());
        // A room the memory cannot hold is no room to skip: the game would lack it.
        if (!text && why == not_enough_memory_to_read) throw ReadingOutOfMemory(file_system::utf8_name(path));
        if (!text) {
            problems.push_back({file_name, 0, "cannot read the file (" + why + ")"});
            continue;
        }
        RoomDesc desc;
        try {
            desc = parse_room_cached(*text, file_name, problems);
        } catch (const std::bad_alloc&) {
            throw ReadingOutOfMemory(file_system::utf8_name(path));
        }
        const std::string stem = file_system::utf8_name(path.stem());
        // Done after the cache, which holds the name as the text gives it, and before add(), which
        // finds the room to replace by its name.
        name_after_file(desc, file_name, stem, problems);
        add(std::move(desc));
    }
    return problems;
}

// Fills the table without opening the room files. The report is stored because problems inside a
// file come to light later, in get().
void RoomTable::list_folder(const std::string& folder, Report report) {
    unread_guard_->report = std::move(report);
    auto tell = [&](const RoomProblem& p) {
        if (unread_guard_->report) unread_guard_->report(p);
    };
    std::error_code ec;
    // By name alone (one folder: the order of the whole paths), each with its folder
    // entry, which has the file's type from the listing and so needs no look-up of its own.
    std::vector<std::pair<std::filesystem::path, std::filesystem::directory_entry>> files;
    for (const auto& entry : std::filesystem::directory_iterator(file_system::native_path(folder), ec))
        if (entry.path().extension() == ".room") files.emplace_back(entry.path().filename(), entry);
    if (ec) {
        tell({folder, 0, "cannot read the room folder"});
        return;
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, entry] : files) {
        const std::filesystem::path& path = entry.path();
        const std::string file_name = file_system::utf8_name(name);
        // A failed look-up ends in a skip as well: is_regular_file then gives false, and file_size
        // the largest value of its type.
        std::error_code st;
        // What can never be read is said now, as a full read would say it.
        if (!entry.is_regular_file(st)) {
            tell({file_name, 0, "cannot read the file (not a regular file)"});
            continue;
        }
        if (entry.file_size(st) > max_read_bytes) {
            tell({file_name, 0, "cannot read the file (larger than " + std::to_string(max_read_bytes >> 20) + " MB)"});
            continue;
        }
        RoomDesc desc;
        desc.name = file_system::utf8_name(path.stem());
        desc.file = file_name;
        const int index = add(std::move(desc));
        // Set after add(), which clears both for a slot it reuses. The path goes in before the
        // flag, since get() takes an empty path to mean the room has been read.
        unread_[index] = file_system::utf8_name(path);
        waiting_[index].store(true);
    }
}

}  // namespace ritmo
