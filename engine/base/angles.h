// engine/base/angles.h
// The angle and distance helpers handlers use. Directions are degrees with 0 to the
// right and 90 up the screen (screen y grows downward).
#pragma once

namespace ritmo {

double degtorad(double deg);
double radtodeg(double rad);

// Exact at multiples of 90 degrees, so a move straight up or sideways stays on its axis.
double dsin(double deg);
double dcos(double deg);

double lengthdir_x(double len, double dir_deg);
double lengthdir_y(double len, double dir_deg);  // -len * sin: up the screen is negative y

// In [0, 360); 0 when the two points are the same.
double point_direction(double x1, double y1, double x2, double y2);
double point_distance(double x1, double y1, double x2, double y2);

// How far a is turned past b, in (-180, 180].
double angle_difference(double a, double b);

}  // namespace ritmo
