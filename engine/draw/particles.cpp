/*
 * Runs particle systems in whole steps: requests made between steps only queue bursts or change
 * settings, and step() turns them into particles through spawn() and make_particle(), then ages
 * and moves them with advance(). Each particle holds its type's id rather than a copy, so editing
 * a type also affects particles already alive. All randomness comes from the generator passed to
 * step(), so the order and number of draws are part of the result, and systems are kept in maps
 * ordered by id to hold that order fixed. draw() and write_state() only read what the steps left
 * behind.
 */
#include "engine/draw/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>

#include "engine/base/portable_math.h"
#include "engine/io/json.h"

namespace ritmo {

namespace {

constexpr double to_radians = std::numbers::pi / 180.0;
// Rejection sampling for round and diamond regions gives up after this many tries and
// uses the centre, so a step always ends.
constexpr int region_tries = 32;

// A random value between lo and hi that leaves the generator alone when there is no
// choice to make, so a type with fixed values does not shift the game's random sequence.
double pick(Rng& rng, double lo, double hi) { return lo == hi ? lo : rng.real(lo, hi); }

// In [-1, 1], shaped by the distribution.
double sample_axis(Rng& rng, EmitterDistribution d) {
    // The distribution decides how many draws are used: one here, four for the other two.
    if (d == EmitterDistribution::linear) return rng.real(-1, 1);
    // Four uniforms summed make a smooth hump without needing the library's normal
    // distribution, which differs between compilers.
    const double g = (rng.unit() + rng.unit() + rng.unit() + rng.unit()) / 2.0 - 1.0;
    if (d == EmitterDistribution::gaussian) return g;
    // Mirrors the hump outwards, so values near the centre land near the edges: 0.1 becomes 0.9
    // and -0.1 becomes -0.9.
    return g >= 0 ? 1.0 - g : -1.0 - g;
}

// Tests a point in the region's own unit square, where each axis runs from -1 to 1. The point
// (0.6, 0.6) is in the ellipse, as 0.36 + 0.36 is 0.72, but outside the diamond, as 0.6 + 0.6 is
// 1.2. Rectangles accept every point.
bool inside(EmitterShape shape, double a, double b) {
    switch (shape) {
        case EmitterShape::ellipse: return a * a + b * b <= 1.0;
        case EmitterShape::diamond: return std::fabs(a) + std::fabs(b) <= 1.0;
        default: return true;
    }
}

// How many particles a count asks for this time.
int how_many(int count, Rng& rng) {
    if (count >= 0) return count;
    // A count of -4 gives a chance of 0.25. The conversion to double comes before the negation, so
    // even the lowest int cannot overflow.
    const double chance = 1.0 / -static_cast<double>(count);
    return rng.unit() < chance ? 1 : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Systems

int ParticleWorld::system_create() {
    const int id = next_system_++;
    systems_.emplace(id, System{});
    return id;
}

// Emitters, pending bursts and particles live inside the System, so they go with it; an unknown id
// does nothing.
void ParticleWorld::system_destroy(int system) { systems_.erase(system); }

bool ParticleWorld::system_exists(int system) const { return systems_.count(system) != 0; }

// The pointer leads into a map node, so it stays valid while other systems come and go, until this
// system is erased.
ParticleWorld::System* ParticleWorld::find_system(int system) {
    auto it = systems_.find(system);
    return it == systems_.end() ? nullptr : &it->second;
}

const ParticleWorld::System* ParticleWorld::find_system(int system) const {
    auto it = systems_.find(system);
    return it == systems_.end() ? nullptr : &it->second;
}

void ParticleWorld::system_depth(int system, double depth) {
    if (System* s = find_system(system)) s->depth = depth;
}

void ParticleWorld::system_layer(int system, Layer layer) {
    if (System* s = find_system(system)) s->layer = layer;
}

void ParticleWorld::system_draw_order(int system, bool old_to_front) {
    if (System* s = find_system(system)) s->old_to_front = old_to_front;
}

void ParticleWorld::system_clear(int system) {
    if (System* s = find_system(system)) {
        s->particles.clear();
        s->pending.clear();
    }
}

int ParticleWorld::particle_count(int system) const {
    const System* s = find_system(system);
    return s ? static_cast<int>(s->particles.size()) : 0;
}

// The vector belongs to the system and its elements are replaced by each step, so don't keep
// pointers to single particles across step().
const std::vector<Particle>* ParticleWorld::particles(int system) const {
    const System* s = find_system(system);
    return s ? &s->particles : nullptr;
}

void ParticleWorld::clear() {
    systems_.clear();
    types_.clear();
}

// ---------------------------------------------------------------------------
// Types

int ParticleWorld::type_create() {
    const int id = next_type_++;
    types_.emplace(id, ParticleType{});
    return id;
}

// Other types may still name this one as their step_type or death_type. Those ids stay as they
// are, and spawn() makes nothing for them because the lookup fails.
void ParticleWorld::type_destroy(int type) {
    if (types_.erase(type) == 0) return;
    for (auto& [id, s] : systems_) {
        std::erase_if(s.particles, [type](const Particle& p) { return p.type == type; });
        std::erase_if(s.pending, [type](const Burst& b) { return b.type == type; });
        for (auto& [eid, e] : s.emitters)
            if (e.stream_type == type) e.stream_type = -1, e.stream_count = 0;
    }
}

bool ParticleWorld::type_exists(int type) const { return types_.count(type) != 0; }

ParticleType& ParticleWorld::type(int type) {
    auto it = types_.find(type);
    if (it != types_.end()) return it->second;
    // Reset on every failed lookup, so values written through an earlier unknown id don't show up
    // here. All unknown ids share this one object.
    scratch_ = ParticleType{};
    return scratch_;
}

const ParticleType* ParticleWorld::find_type(int type) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------
// Emitters

int ParticleWorld::emitter_create(int system) {
    System* s = find_system(system);
    if (!s) return -1;
    // The counter is shared by all systems, so no two emitters in the world have the same id, yet
    // a lookup still needs the system that owns the emitter.
    const int id = next_emitter_++;
    s->emitters.emplace(id, Emitter{});
    return id;
}

void ParticleWorld::emitter_destroy(int system, int emitter) {
    if (System* s = find_system(system)) s->emitters.erase(emitter);
}

bool ParticleWorld::emitter_exists(int system, int emitter) const {
    const System* s = find_system(system);
    return s && s->emitters.count(emitter) != 0;
}

ParticleWorld::Emitter* ParticleWorld::find_emitter(int system, int emitter) {
    System* s = find_system(system);
    if (!s) return nullptr;
    auto it = s->emitters.find(emitter);
    return it == s->emitters.end() ? nullptr : &it->second;
}

void ParticleWorld::emitter_region(int system, int emitter, double x1, double x2, double y1, double y2,
                                   EmitterShape shape, EmitterDistribution distribution) {
    if (Emitter* e = find_emitter(system, emitter)) e->region = Region{x1, x2, y1, y2, shape, distribution};
}

void ParticleWorld::emitter_burst(int system, int emitter, int type, int count) {
    Emitter* e = find_emitter(system, emitter);
    if (!e || !type_exists(type) || count == 0) return;
    // The region is copied into the burst. find_system() cannot return null here, because
    // find_emitter() has just found the same system.
    find_system(system)->pending.push_back(Burst{e->region, type, count});
}

void ParticleWorld::burst_at(int system, double x, double y, int type, int count) {
    System* s = find_system(system);
    if (!s || !type_exists(type) || count == 0) return;
    // A region with no size makes spawn() skip picking a position, so the burst uses no random
    // draws for placement.
    s->pending.push_back(Burst{Region{x, x, y, y, EmitterShape::rectangle, EmitterDistribution::linear}, type, count});
}

// An emitter holds one stream, so a new call replaces the last. The type isn't checked here; an
// unknown one simply produces nothing in spawn().
void ParticleWorld::emitter_stream(int system, int emitter, int type, int count_per_step) {
    if (Emitter* e = find_emitter(system, emitter)) {
        e->stream_type = type;
        e->stream_count = count_per_step;
    }
}

// ---------------------------------------------------------------------------
// Stepping

Particle ParticleWorld::make_particle(int type, const ParticleType& t, double x, double y, Rng& rng) const {
    // The fields are drawn in a fixed order: life, speed, direction, size, orientation. Swapping
    // two of these lines would give different particles from the same generator state.
    Particle p{};
    p.type = type;
    p.x = x;
    p.y = y;
    // At least 1, which also keeps the division by life in advance() away from zero. Equal limits
    // skip the draw, as pick() does for doubles.
    p.life = std::max(1, static_cast<int>(t.life_min == t.life_max ? t.life_min : rng.integer(t.life_min, t.life_max)));
    p.speed = std::max(0.0, pick(rng, t.speed_min, t.speed_max));
    p.direction = pick(rng, t.direction_min, t.direction_max);
    p.size = std::max(0.0, pick(rng, t.size_min, t.size_max));
    p.orientation = pick(rng, t.orientation_min, t.orientation_max);
    p.age = 0;
    p.colour = t.colour_start;
    p.alpha = t.alpha_start;
    return p;
}

void ParticleWorld::spawn(std::vector<Particle>& into, const Region& r, int type, int count, Rng& rng) const {
    const ParticleType* t = find_type(type);
    if (!t) return;
    // Drawn before any position, and only for a negative count.
    const int n = how_many(count, rng);
    const double cx = (r.x1 + r.x2) / 2, cy = (r.y1 + r.y2) / 2;
    // Half extents turn the unit square into the region: x1 = 10 and x2 = 30 give centre 20 and
    // half width 10, so a = -0.5 lands on 15. Swapped corners only make the half extent negative
    // and cover the same area.
    const double hw = (r.x2 - r.x1) / 2, hh = (r.y2 - r.y1) / 2;
    const bool point = hw == 0 && hh == 0;
    for (int i = 0; i < n; ++i) {
        double a = 0, b = 0;
        if (point) {
            // a point: no position to pick
        } else if (r.shape == EmitterShape::line) {
            // One sample for both axes keeps the point on the straight line from (x1, y1) to (x2,
            // y2).
            a = b = sample_axis(rng, r.distribution);
        } else {
            int tries = 0;
            do {
                a = sample_axis(rng, r.distribution);
                b = sample_axis(rng, r.distribution);
            } while (!inside(r.shape, a, b) && ++tries < region_tries);
            // The loop also ends when its tries run out, so the last point has to be tested again
            // before it is used.
            if (!inside(r.shape, a, b)) a = b = 0;
        }
        into.push_back(make_particle(type, *t, cx + hw * a, cy + hh * b, rng));
    }
}

// Ages and moves one particle; false when it has lived its life.
bool ParticleWorld::advance(Particle& p, const ParticleType& t) const {
    // Age goes up before the test, so a particle with a life of 3 moves at ages 1 and 2 and is
    // gone at 3, without moving on that last step.
    ++p.age;
    if (p.age >= p.life) return false;

    p.speed = std::max(0.0, p.speed + t.speed_incr);
    p.direction += t.direction_incr;
    double vx = p.speed * math::cos(p.direction * to_radians);
    // Screen y grows downwards while angles run anticlockwise, hence the minus: direction 90 at
    // speed 2 gives vy = -2.
    double vy = -p.speed * math::sin(p.direction * to_radians);
    if (t.gravity_amount != 0) {
        vx += t.gravity_amount * math::cos(t.gravity_direction * to_radians);
        vy -= t.gravity_amount * math::sin(t.gravity_direction * to_radians);
        // The combined motion is stored back as speed and direction, so gravity builds up from
        // step to step. Speed 3 to the right with gravity 4 at 270 gives vx = 3 and vy = 4, so
        // speed 5 and a direction of about -53 degrees.
        p.speed = math::hypot(vx, vy);
        // At speed 0 there is no angle to compute, so the old direction is kept.
        if (p.speed > 0) p.direction = math::atan2(-vy, vx) / to_radians;
    }
    p.x += vx;
    p.y += vy;
    p.size = std::max(0.0, p.size + t.size_incr);
    p.orientation += t.orientation_incr;

    // Stays below 1, since a particle whose age reaches its life has already returned. At age 1 of
    // 4 this is 0.25, so alpha going from 1 to 0 reads 0.75.
    const double through = static_cast<double>(p.age) / p.life;
    p.colour = merge_colour(t.colour_start, t.colour_end, through);
    p.alpha = t.alpha_start + (t.alpha_end - t.alpha_start) * through;
    return true;
}

void ParticleWorld::step_system(System& s, Rng& rng) {
    // Burst particles go straight into the list walked below, so they age and move in this same
    // step.
    for (const Burst& b : s.pending) spawn(s.particles, b.region, b.type, b.count, rng);
    s.pending.clear();

    // Spawned particles join after the pass so they neither move this step nor shift
    // the particles being walked.
    std::vector<Particle> spawned;
    // Survivors are copied in their old order and newcomers are appended, which keeps the list
    // oldest first. draw() relies on that for old_to_front.
    std::vector<Particle> alive;
    alive.reserve(s.particles.size());
    for (Particle& p : s.particles) {
        const ParticleType* t = find_type(p.type);
        if (!t) continue;
        // Taken before advance() moves the particle, so whatever it spawns starts from where it
        // stood at the beginning of the step.
        const Region here{p.x, p.x, p.y, p.y, EmitterShape::rectangle, EmitterDistribution::linear};
        if (!advance(p, *t)) {
            if (t->death_count != 0) spawn(spawned, here, t->death_type, t->death_count, rng);
            continue;
        }
        if (t->step_count != 0) spawn(spawned, here, t->step_type, t->step_count, rng);
        alive.push_back(p);
    }
    alive.insert(alive.end(), spawned.begin(), spawned.end());
    s.particles = std::move(alive);

    // Streams run after the pass, so their particles are first drawn at the place they were made
    // and start moving on the next step.
    for (const auto& [id, e] : s.emitters)
        if (e.stream_count != 0) spawn(s.particles, e.region, e.stream_type, e.stream_count, rng);
}

void ParticleWorld::step(Rng& rng) {
    for (auto& [id, s] : systems_) step_system(s, rng);
}

void ParticleWorld::draw(DrawList& list) const {
    // A plain reference, not a structured binding: clang 14 cannot capture one in the lambda.
    for (const auto& entry : systems_) {
        const auto& s = entry.second;
        auto put = [&](const Particle& p) {
            const ParticleType* t = find_type(p.type);
            if (!t) return;
            // Direction is added at draw time only, so the stored orientation keeps its own value
            // and increments.
            const double angle = t->orientation_relative ? p.orientation + p.direction : p.orientation;
            list.add(s.layer, s.depth,
                     DrawParticle{p.x, p.y, p.size, angle, p.colour, p.alpha, static_cast<int>(t->shape), t->additive});
        };
        // Later commands cover earlier ones, so the old particles go last to be in front.
        if (s.old_to_front)
            for (auto it = s.particles.rbegin(); it != s.particles.rend(); ++it) put(*it);
        else
            for (const Particle& p : s.particles) put(p);
    }
}

namespace {
void write_region(JsonWriter& out, double x1, double x2, double y1, double y2, EmitterShape shape,
                  EmitterDistribution distribution) {
    const double v[] = {x1, x2, y1, y2, static_cast<double>(shape), static_cast<double>(distribution)};
    out.number_array(v, std::size(v));
}
}  // namespace

// Values are written by position without names, as an outer array of the id counters, the types
// and the systems. The maps are walked in id order, so equal worlds give equal output.
void ParticleWorld::write_state(JsonWriter& out) const {
    out.begin_array();
    // The counters are included because two worlds with the same contents but different counters
    // would hand out different ids later.
    const double ids[] = {static_cast<double>(next_system_), static_cast<double>(next_type_),
                          static_cast<double>(next_emitter_)};
    out.number_array(ids, std::size(ids));
    out.begin_array();
    for (const auto& [id, t] : types_) {
        const double v[] = {static_cast<double>(id), static_cast<double>(t.shape), t.size_min, t.size_max, t.size_incr,
                            static_cast<double>(t.colour_start), static_cast<double>(t.colour_end), t.alpha_start,
                            t.alpha_end, t.speed_min, t.speed_max, t.speed_incr, t.direction_min, t.direction_max,
                            t.direction_incr, t.gravity_amount, t.gravity_direction, static_cast<double>(t.life_min),
                            static_cast<double>(t.life_max), t.orientation_min, t.orientation_max, t.orientation_incr,
                            t.orientation_relative ? 1.0 : 0.0, t.additive ? 1.0 : 0.0,
                            static_cast<double>(t.step_type), static_cast<double>(t.step_count),
                            static_cast<double>(t.death_type), static_cast<double>(t.death_count)};
        out.number_array(v, std::size(v));
    }
    out.end_array();
    out.begin_array();
    for (const auto& [id, sys] : systems_) {
        out.begin_array();
        const double head[] = {static_cast<double>(id), sys.depth, static_cast<double>(sys.layer),
                               sys.old_to_front ? 1.0 : 0.0};
        out.number_array(head, std::size(head));
        out.begin_array();
        // Each emitter adds four entries in a row to this array: its id, its region array, the
        // stream type and the stream count.
        for (const auto& [eid, e] : sys.emitters) {
            out.integer(eid);
            const Region& r = e.region;
            write_region(out, r.x1, r.x2, r.y1, r.y2, r.shape, r.distribution);
            out.integer(e.stream_type).integer(e.stream_count);
        }
        out.end_array();
        out.begin_array();
        for (const Burst& b : sys.pending) {
            const Region& r = b.region;
            write_region(out, r.x1, r.x2, r.y1, r.y2, r.shape, r.distribution);
            out.integer(b.type).integer(b.count);
        }
        out.end_array();
        out.begin_array();
        // Written in list order, which is part of the state: it decides both the drawing order and
        // the order of later random draws.
        for (const Particle& p : sys.particles) {
            const double v[] = {static_cast<double>(p.type), p.x, p.y, p.speed, p.direction, p.size, p.orientation,
                                static_cast<double>(p.age), static_cast<double>(p.life),
                                static_cast<double>(p.colour), p.alpha};
            out.number_array(v, std::size(v));
        }
        out.end_array();
        out.end_array();
    }
    out.end_array();
    out.end_array();
}

}  // namespace ritmo
