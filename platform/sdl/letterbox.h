// platform/sdl/letterbox.h
// Where the game's fixed logical picture sits inside a window of any size: scaled by
// one factor to fit, centred, with bars on the two sides it does not fill. The window
// draws through SDL's logical size, which places the picture the same way; input maps
// back through this so that a click lands where the picture shows it. No SDL here.
#pragma once

#include <algorithm>
#include <cmath>

namespace ritmo {

struct Letterbox {
    double x = 0, y = 0;   // the picture's top-left corner in output pixels
    double scale = 1;      // output pixels per logical pixel
    int logical_width = 1, logical_height = 1;

    // Output pixels to logical pixels; points over the bars map outside 0..size.
    void to_logical(double out_x, double out_y, double& lx, double& ly) const {
        lx = (out_x - x) / scale;
        ly = (out_y - y) / scale;
    }
    void to_output(double lx, double ly, double& out_x, double& out_y) const {
        out_x = x + lx * scale;
        out_y = y + ly * scale;
    }
};

// The fit SDL's logical size makes: the full width when the window is relatively
// taller than the picture (bars above and below), else the full height; the scaled
// side is rounded down to whole pixels and the bar split evenly.
inline Letterbox fit_letterbox(int output_width, int output_height, int logical_width, int logical_height) {
    Letterbox box;
    box.logical_width = std::max(1, logical_width);
    box.logical_height = std::max(1, logical_height);
    const int ow = std::max(1, output_width), oh = std::max(1, output_height);
    const double want = static_cast<double>(box.logical_width) / box.logical_height;
    const double have = static_cast<double>(ow) / oh;
    if (std::fabs(want - have) < 0.0001) {
        box.scale = static_cast<double>(ow) / box.logical_width;
    } else if (want > have) {
        box.scale = static_cast<double>(ow) / box.logical_width;
        const int h = static_cast<int>(std::floor(box.logical_height * box.scale));
        box.y = (oh - h) / 2;
    } else {
        box.scale = static_cast<double>(oh) / box.logical_height;
        const int w = static_cast<int>(std::floor(box.logical_width * box.scale));
        box.x = (ow - w) / 2;
    }
    return box;
}

}  // namespace ritmo
