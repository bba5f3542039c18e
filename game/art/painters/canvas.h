// game/art/painters/canvas.h
// The surface the sprite painters draw on: an RGBA buffer with a few anti-aliased
// shapes. Every shape is a signed distance (negative inside, in pixels) turned into
// coverage at its edge, so circles, rings, triangles and rounded corners come out
// smooth at any sprite size. Plain code: no window, no SDL.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ritmo::paint {

inline constexpr double pi = 3.14159265358979323846;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba rgba(int r, int g, int b, int a = 255) {
    auto c = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return Rgba{c(r), c(g), c(b), c(a)};
}

// Hue 0..1 around the wheel, saturation and value 0..1.
Rgba hsv(double h, double s, double v, int a = 255);
// Towards white (t > 0) or black (t < 0) by |t|, alpha kept.
Rgba shade(Rgba c, double t);
Rgba with_alpha(Rgba c, int a);

struct Point {
    double x, y;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Four bytes a pixel (red, green, blue, alpha), top row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Rgba at(int x, int y) const;

    void clear(Rgba c = Rgba{0, 0, 0, 0});

    // The general form: `distance` is evaluated at pixel centres within the box (x0, y0)
    // to (x1, y1); `colour` gives the paint at a point, laid over what is there.
    using Distance = std::function<double(double x, double y)>;
    using Paint = std::function<Rgba(double x, double y)>;
    void fill(double x0, double y0, double x1, double y1, const Distance& distance, const Paint& colour);

    void rect(double x0, double y0, double x1, double y1, Rgba c);
    void round_rect(double x0, double y0, double x1, double y1, double radius, Rgba c);
    // A vertical gradient from `top` to `bottom` inside a rounded rectangle.
    void round_rect_gradient(double x0, double y0, double x1, double y1, double radius, Rgba top, Rgba bottom);
    void circle(double cx, double cy, double r, Rgba c);
    void circle_gradient(double cx, double cy, double r, Rgba centre, Rgba edge);
    void ring(double cx, double cy, double r, double thickness, Rgba c);
    void ellipse(double cx, double cy, double rx, double ry, Rgba c);
    void ellipse_ring(double cx, double cy, double rx, double ry, double thickness, Rgba c);
    // A convex polygon, points in either turning order.
    void polygon(const std::vector<Point>& points, Rgba c);
    // A five-pointed star, one point up; `inner` is the hollows' radius over the points'.
    // Painted as its inner pentagon and a triangle per point, since a star is not convex.
    void star(double cx, double cy, double r, double inner, Rgba c);
    void line(double x0, double y0, double x1, double y1, double width, Rgba c);

    // One pixel laid over with `coverage` (0..1) of the colour; outside the canvas nothing.
    void put(int x, int y, Rgba c, double coverage);

private:
    void blend(int x, int y, Rgba c, double coverage);

    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace ritmo::paint
