// engine/base/portable_math.h
// The elementary functions play uses, in our own code, so that a run gives the same bits
// on every system. The C libraries of Linux and Windows round some results differently
// (and not in the same cases); these give the double nearest the true value, worked out
// in double-double arithmetic from plain IEEE additions and multiplications, which every
// x86-64 compiler carries out the same way. Functions whose results are exact by IEEE
// rule (sqrt, floor, ceil, round, lround) need no copy and are taken from <cmath>.
#pragma once

namespace ritmo::math {

// Radians. Nearest double for every argument below 2^30 in size; larger ones are still
// the same on every system but may miss the nearest double by a little.
double sin(double x);
double cos(double x);
// sin x and cos x at once, the same bits as the two calls, for one reduction of x.
void sincos(double x, double& s, double& c);

// The angle of the point (x, y) in radians, in [-pi, pi], with the C library's rules for
// zeros, infinities and signs.
double atan2(double y, double x);

// sqrt(x*x + y*y) without overflow or underflow in between.
double hypot(double x, double y);

// x - n*y with n the whole part of x/y, taking the sign of x (exact, like C's fmod).
double fmod(double x, double y);

// e^x and x^y: nearest double for ordinary arguments, C's rules for the special ones.
double exp(double x);
double pow(double x, double y);

}  // namespace ritmo::math
