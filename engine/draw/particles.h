// engine/draw/particles.h
// Particle systems as plain data: types say how particles look and move, emitters say
// where they appear, systems hold the live particles. The engine steps the whole world
// once per step with the world's random generator and copies it into save states, so
// nothing here holds a pointer or reads a clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/rng.h"
#include "engine/draw/colour.h"
#include "engine/draw/draw_list.h"

namespace ritmo {

class JsonWriter;

// The built-in particle images; the backend draws each as a 64-pixel image scaled by
// the particle's size.
enum class ParticleShape : int {
    pixel, disk, square, line, star, circle, ring, sphere, flare, spark, explosion, cloud, smoke, snow
};

enum class EmitterShape : std::uint8_t { rectangle, ellipse, diamond, line };

// linear: even over the region; gaussian: crowded at the centre; inverse_gaussian:
// crowded at the edges.
enum class EmitterDistribution : std::uint8_t { linear, gaussian, inverse_gaussian };

// Each value is picked once per particle between its min and max; the _incr values are
// added every step. Directions and angles are degrees, anticlockwise, 0 pointing right.
// A count below 0 (step_count, death_count, and the counts given to emitters and bursts)
// means one particle with a chance of 1 in -count each time.
struct ParticleType {
    ParticleShape shape = ParticleShape::pixel;
    double size_min = 1, size_max = 1, size_incr = 0;
    Colour colour_start = c_white, colour_end = c_white;   // blended over the particle's life
    double alpha_start = 1, alpha_end = 1;
    double speed_min = 0, speed_max = 0, speed_incr = 0;   // pixels per step; never below 0
    double direction_min = 0, direction_max = 0, direction_incr = 0;
    double gravity_amount = 0, gravity_direction = 270;    // added to the motion every step
    int life_min = 100, life_max = 100;                    // steps
    double orientation_min = 0, orientation_max = 0, orientation_incr = 0;
    bool orientation_relative = false;   // the image also turns with the direction of motion
    bool additive = false;
    int step_type = -1, step_count = 0;     // spawned at each live particle every step
    int death_type = -1, death_count = 0;   // spawned where a particle dies of age
};

struct Particle {
    int type;
    double x, y;
    double speed, direction;
    double size;
    double orientation;
    int age;    // steps lived
    int life;   // steps it lives
    Colour colour;
    double alpha;
};

class ParticleWorld {
public:
    // Ids are never handed out twice, even after clear(), so an id kept by a handler
    // after its system or type is gone names nothing instead of someone else's.
    int system_create();
    void system_destroy(int system);
    bool system_exists(int system) const;
    void system_depth(int system, double depth);   // default 0
    void system_layer(int system, Layer layer);    // default world
    // true (the default): older particles are drawn over newer ones.
    void system_draw_order(int system, bool old_to_front);
    // Removes the system's particles and any burst not yet made; emitters stay.
    void system_clear(int system);

    int type_create();
    // Also removes the type's live particles and pending bursts, and stops streams of it.
    void type_destroy(int type);
    bool type_exists(int type) const;
    // An unknown id gives a scratch type whose changes go nowhere.
    ParticleType& type(int type);
    const ParticleType* find_type(int type) const;

    // -1 when the system does not exist.
    int emitter_create(int system);
    void emitter_destroy(int system, int emitter);
    bool emitter_exists(int system, int emitter) const;
    void emitter_region(int system, int emitter, double x1, double x2, double y1, double y2, EmitterShape shape,
                        EmitterDistribution distribution);
    // Bursts are made at the start of the next step(), from its generator and before
    // anything moves; the engine steps particles after the step handlers and before
    // drawing, so a burst asked for in a handler is on screen in that same step. An
    // emitter's burst keeps the region it had when asked, even if the emitter goes.
    void emitter_burst(int system, int emitter, int type, int count);
    void burst_at(int system, double x, double y, int type, int count);
    // count per step; 0 stops the stream.
    void emitter_stream(int system, int emitter, int type, int count_per_step);

    // One step for every system, in id order: pending bursts, then every particle ages,
    // dies or moves, then spawned particles join, then emitter streams.
    void step(Rng& rng);
    void draw(DrawList& list) const;

    int system_count() const { return static_cast<int>(systems_.size()); }
    // Live particles; 0 for a system that does not exist.
    int particle_count(int system) const;
    // nullptr for a system that does not exist.
    const std::vector<Particle>* particles(int system) const;

    // Removes every system and type; ids still do not come back.
    void clear();

    // Every value the world holds, for the state hash.
    void write_state(JsonWriter& out) const;

private:
    struct Region {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        EmitterShape shape = EmitterShape::rectangle;
        EmitterDistribution distribution = EmitterDistribution::linear;
    };
    struct Emitter {
        Region region;
        int stream_type = -1;
        int stream_count = 0;
    };
    struct Burst {
        Region region;
        int type;
        int count;
    };
    struct System {
        double depth = 0;
        Layer layer = Layer::world;
        bool old_to_front = true;
        std::map<int, Emitter> emitters;
        std::vector<Burst> pending;
        std::vector<Particle> particles;
    };

    System* find_system(int system);
    const System* find_system(int system) const;
    Emitter* find_emitter(int system, int emitter);
    void step_system(System& s, Rng& rng);
    void spawn(std::vector<Particle>& into, const Region& region, int type, int count, Rng& rng) const;
    Particle make_particle(int type, const ParticleType& t, double x, double y, Rng& rng) const;
    bool advance(Particle& p, const ParticleType& t) const;

    std::map<int, System> systems_;
    std::map<int, ParticleType> types_;
    ParticleType scratch_;
    int next_system_ = 0;
    int next_type_ = 0;
    int next_emitter_ = 0;
};

}  // namespace ritmo
