/*
 * Replays a script in a headless world and counts, step by step, which vehicle's body is in play.
 * The counts run parallel to vehicles() and are divided by the step rate at the end. A script with
 * problems, or a world that does not start, leaves all counts at zero and the result empty.
 */
#include "tools/ridden.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "platform/headless/headless.h"
#include "tools/scripted_run.h"

namespace ritmo {

std::vector<Ridden> ridden_seconds(const GameAssets& assets, const std::string& room, int fps,
                                   const std::string& script, int steps) {
    std::vector<long> steps_as(vehicles().size(), 0);
    {
        // Declared first in the block, so it is destroyed last, after the world and the backend
        // that refers to it.
        scripted::ScratchFolder scratch;
        Services services = Services::null();
        std::unique_ptr<World> world = make_game_world(assets, services, 1, fps, room);
        scripted::draw_as_the_command_line(*world);
        HeadlessBackend backend(*world);
        std::vector<std::string> problems;
        backend.set_script(InputScript::parse(script, room, problems));
        if (problems.empty() && world->start(first_game_room())) {
            for (int n = 0; n < steps; ++n) {
                backend.step();
                // Steps spent in other rooms, such as the start room, use up `steps` but count for
                // no vehicle.
                if (world->room().name != room) continue;
                const Instance* body = world->first(k::O_CONTROL_PLAYERS_ALV_XD);
                if (!body) continue;
                for (std::size_t v = 0; v < vehicles().size(); ++v)
                    if (vehicles()[v].body == body->kind()) {
                        ++steps_as[v];
                        break;
                    }
            }
        }
    }
    std::vector<Ridden> out;
    // Vehicles never ridden are left out. 90 steps at 30 a second give 3 seconds.
    for (std::size_t v = 0; v < vehicles().size(); ++v)
        if (steps_as[v] > 0) out.push_back({vehicles()[v].vehicle, static_cast<double>(steps_as[v]) / fps});
    return out;
}

double seconds_as(const std::vector<Ridden>& ridden, Vehicle vehicle) {
    for (const Ridden& r : ridden)
        if (r.vehicle == vehicle) return r.seconds;
    return 0;
}

}  // namespace ritmo
