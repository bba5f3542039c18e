// ritmo_overview ROOM [--fps 60|30] [--input FILE] --out FILE.png: a picture of a whole
// level for review. The course is scaled to a strip (a room pixel is a quarter of a
// picture pixel) and cut into rows stacked top to bottom, each element a rectangle of its
// family's colour; over it the path of the body, its place at every step as the input
// plays it (through the start room, seed 1, as the command line plays it), and a cross
// where it died; and the name of each section the course names in its room file, at the
// section's line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/draw/font.h"
#include "engine/input/input_script.h"
#include "engine/io/file_system.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "platform/headless/headless.h"
#include "platform/sdl/png_file.h"
#include "tools/course_plan.h"
#include "tools/overview_colours.h"
#include "tools/picture.h"

namespace ritmo {
namespace {

constexpr const char* usage =
    "usage: ritmo_overview ROOM [--fps 60|30] [--input FILE] --out FILE.png\n"
    "\n"
    "Draws the whole level room ROOM as a strip (a quarter of a pixel per room pixel),\n"
    "cut into rows of 8000 room pixels stacked top to bottom, and over it the path of\n"
    "the body as the input plays it, through the start room with seed 1 as\n"
    "'ritmo --headless --room ROOM' plays it. The input is FILE, or by default the\n"
    "committed one of the rate (data/replays/ROOM.txt at 60, ROOM-30.txt at 30); it is\n"
    "played for the N of its last line '# steps N'. Without an input there is no path.\n"
    "\n"
    "Colours: solids grey, hazards red, portals (vehicle, gravity, size, mode) violet,\n"
    "teleports teal, speed changers green, orbs yellow, pads orange, view, colour and\n"
    "background triggers blue, coins gold, the level end white, save points and\n"
    "checkpoints pale cyan; the path light green, a death a red cross.\n"
    "\n"
    "scripts/level-pictures.sh DIR writes the picture of every level room into DIR.\n";

constexpr double scale = 0.25;       // picture pixels per room pixel
constexpr double row_width = 8000;   // room pixels a row
constexpr int row_gap = 6;           // picture pixels between rows

constexpr Rgb backdrop{16, 19, 28}, row_edge{40, 46, 62};
constexpr Rgb path{150, 255, 120}, death{255, 40, 40}, section_line{120, 130, 160}, section_text{235, 235, 245};

class Picture {
public:
    Picture(double room_width, double room_height)
        : room_height_(room_height),
          rows_(std::max(1, static_cast<int>(std::ceil(room_width / row_width)))),
          row_px_(static_cast<int>(std::ceil(room_height * scale))),
          image_(static_cast<int>(std::ceil(std::min(room_width, row_width) * scale)),
                 rows_ * row_px_ + (rows_ - 1) * row_gap) {
        fill(0, 0, image_.width, image_.height, row_edge);
        for (int r = 0; r < rows_; ++r) fill(0, r * (row_px_ + row_gap), image_.width, row_px_, backdrop);
    }

    // A rectangle of the room, split over the rows it crosses.
    void box(double left, double top, double right, double bottom, Rgb c) {
        top = std::max(top, 0.0);
        bottom = std::min(bottom, room_height_);
        for (int r = std::max(0, static_cast<int>(left / row_width)); r < rows_ && r * row_width < right; ++r) {
            const double l = std::max(left, r * row_width) - r * row_width;
            const double rt = std::min(right, (r + 1) * row_width) - r * row_width;
            const int x0 = static_cast<int>(std::floor(l * scale)), x1 = static_cast<int>(std::ceil(rt * scale));
            const int y0 = static_cast<int>(std::floor(top * scale)), y1 = static_cast<int>(std::ceil(bottom * scale));
            fill(x0, row_top(r) + y0, std::max(1, x1 - x0), std::max(1, y1 - y0), c);
        }
    }

    // A line of the room between two places of the path, two pixels thick.
    void line(double ax, double ay, double bx, double by, Rgb c) {
        const int n = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(bx - ax), std::fabs(by - ay)) * scale)));
        for (int i = 0; i <= n; ++i) {
            const double t = static_cast<double>(i) / n;
            dot(ax + (bx - ax) * t, ay + (by - ay) * t, 2, c);
        }
    }

    void cross(double x, double y, Rgb c) {
        for (int d = -4; d <= 4; ++d) {
            dot(x + d / scale, y + d / scale, 2, c);
            dot(x + d / scale, y - d / scale, 2, c);
        }
    }

    // A section's line at room x, from the row's top to its bottom, and its name beside
    // the line at the row's top.
    void section(double x, const std::string& name, const Font& font) {
        const int r = static_cast<int>(x / row_width);
        if (x < 0 || r >= rows_) return;
        const int px = static_cast<int>((x - r * row_width) * scale);
        for (int y = 0; y < row_px_; y += 4) fill(px, row_top(r) + y, 1, 2, section_line);
        double pen = px + 3;
        const int baseline = row_top(r) + 2 + static_cast<int>(std::ceil(font.ascent()));
        for (char32_t c : decode_utf8(name)) {
            GlyphBitmap g;
            if (!font.render_glyph(c, g)) continue;
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx)
                    blend(static_cast<int>(pen) + g.bearing_x + gx, baseline - g.bearing_y + gy,
                          g.coverage[static_cast<std::size_t>(gy * g.width + gx)], section_text);
            pen += g.advance;
        }
    }

    const RgbaImage& image() const { return image_; }

private:
    void blend(int x, int y, int coverage, Rgb c) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || coverage == 0) return;
        std::uint8_t* p = &image_.pixels[(static_cast<std::size_t>(y) * image_.width + x) * 4];
        p[0] = static_cast<std::uint8_t>((c.r * coverage + p[0] * (255 - coverage)) / 255);
        p[1] = static_cast<std::uint8_t>((c.g * coverage + p[1] * (255 - coverage)) / 255);
        p[2] = static_cast<std::uint8_t>((c.b * coverage + p[2] * (255 - coverage)) / 255);
    }

    int row_top(int r) const { return r * (row_px_ + row_gap); }

    void dot(double x, double y, int size, Rgb c) {
        if (x < 0 || y < 0 || y > room_height_) return;
        const int r = static_cast<int>(x / row_width);
        if (r >= rows_) return;
        const int px = static_cast<int>((x - r * row_width) * scale), py = static_cast<int>(y * scale);
        fill(px, row_top(r) + std::min(py, row_px_ - size), size, size, c);
    }

    void fill(int x, int y, int w, int h, Rgb c) { fill_rect(image_, x, y, w, h, c); }

    double room_height_;
    int rows_, row_px_;
    RgbaImage image_;
};

// A save folder of its own for the runs, so that no player's progress is touched.
struct Scratch {
    std::filesystem::path path;
    Scratch() {
        const std::string made = make_temp_folder("ritmo-overview");
        if (!made.empty()) path = file_system::native_path(made);
        set_save_folder(made);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::unique_ptr<World> world_in(const std::string& room, int fps, Services& services, const std::string& script,
                                HeadlessBackend*& backend, std::vector<std::unique_ptr<HeadlessBackend>>& keep) {
    std::unique_ptr<World> w = make_game_world(game_assets(), services, 1, fps, room);
    keep.push_back(std::make_unique<HeadlessBackend>(*w));
    backend = keep.back().get();
    std::vector<std::string> problems;
    backend->set_script(InputScript::parse(script, room, problems));
    for (const std::string& p : problems) std::fprintf(stderr, "ritmo_overview: %s\n", p.c_str());
    if (!w->start(first_game_room())) return nullptr;
    return w;
}

int draw(const std::string& room, int fps, const std::string& input, const std::string& out) {
    Scratch scratch;
    Services services = Services::null();
    std::vector<std::unique_ptr<HeadlessBackend>> backends;
    HeadlessBackend* backend = nullptr;
    std::string script;
    if (!input.empty()) {
        std::ifstream in(input);
        if (!in) {
            std::fprintf(stderr, "ritmo_overview: cannot read %s\n", input.c_str());
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        script = text.str();
    }
    // The elements as the level starts, every one of them awake for the drawing.
    std::unique_ptr<World> w = world_in(room, fps, services, "", backend, backends);
    if (!w) return 1;
    for (int n = 0; n < 600 && !(w->room().name == room && w->exists(k::O_CONTROL_PLAYERS_ALV_XD)); ++n)
        backend->step();
    if (w->room().name != room) {
        std::fprintf(stderr, "ritmo_overview: the run does not reach %s\n", room.c_str());
        return 1;
    }
    w->activate_all();
    Picture picture(w->room().width, w->room().height);
    for (int pass = 0; pass < 2; ++pass)
        for (Instance* i : w->listed(World::Work::awake)) {
            Rgb c;
            if (!overview::family_colour(i->kind(), c)) continue;
            // Solids first, so that what stands on them stays in sight.
            const bool solid = c.r == overview::solid.r && c.g == overview::solid.g && c.b == overview::solid.b;
            if ((pass == 0) != solid) continue;
            const Shape& s = w->shape_of(*i);
            if (s.empty) picture.box(i->x - 8, i->y - 8, i->x + 8, i->y + 8, c);
            else picture.box(s.bounds.left, s.bounds.top, s.bounds.right, s.bounds.bottom, c);
        }

    // The sections the course names in its room file, each at its line.
    std::ifstream room_file(data_folder() + "/rooms/" + room + ".room");
    const std::shared_ptr<Font> font = Font::load(data_folder() + "/fonts/DejaVuSans-Bold.ttf", 12);
    for (std::string line; std::getline(room_file, line);) {
        std::string name;
        int x0 = 0, x1 = 0;
        if (read_section_comment(line, name, x0, x1)) picture.section(x0, name, *font);
    }

    // The path, step by step.
    if (!script.empty()) {
        const std::size_t at = script.rfind("# steps ");
        const int steps = at == std::string::npos ? 20000 : std::atoi(script.c_str() + at + 8);
        std::unique_ptr<World> run = world_in(room, fps, services, script, backend, backends);
        if (!run) return 1;
        bool had = false, dead = false;
        double px = 0, py = 0;
        for (int n = 0; n < steps; ++n) {
            backend->step();
            const Instance* body = run->room().name == room ? run->first(k::O_CONTROL_PLAYERS_ALV_XD) : nullptr;
            const bool dying = run->exists(k::O_MUERTE_01);
            if (dying && !dead && had) picture.cross(px, py, death);
            dead = dying;
            if (!body) continue;
            // A teleport or a new start jumps: no line across it.
            if (had && std::fabs(body->x - px) < 200 && std::fabs(body->y - py) < 200)
                picture.line(px, py, body->x, body->y, path);
            px = body->x;
            py = body->y;
            had = true;
        }
    }
    if (!write_png(out, picture.image())) {
        std::fprintf(stderr, "ritmo_overview: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

int bad(const std::string& what) {
    std::fprintf(stderr, "ritmo_overview: %s\n%s", what.c_str(), usage);
    return 2;
}

}  // namespace
}  // namespace ritmo

int main(int argc, char** argv) {
    using namespace ritmo;
    std::string room, input, out;
    int fps = 60;
    bool input_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        } else if (a == "--fps" && has_value) {
            fps = std::atoi(argv[++i]);
            if (fps != 60 && fps != 30) return bad("the rate is 60 or 30");
        } else if (a == "--input" && has_value) {
            input = argv[++i];
            input_given = true;
        } else if (a == "--out" && has_value) {
            out = argv[++i];
        } else if (!a.empty() && a[0] != '-' && room.empty()) {
            room = a;
        } else {
            return bad("unknown argument " + a);
        }
    }
    if (room.empty() || out.empty()) return bad("a room and --out FILE.png, please");
    if (game_assets().rooms.find(room) < 0) return bad("no room " + room);
    if (!input_given) {
        const std::string committed = data_folder() + "/replays/" + room + (fps == 30 ? "-30" : "") + ".txt";
        if (std::filesystem::exists(committed)) input = committed;
    }
    return draw(room, fps, input, out);
}
