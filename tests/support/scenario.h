// tests/support/scenario.h
// The scenario fixture: a game world on the headless backend with an input script,
// a save folder of its own, step_until, and readers for globals, instances, drawing and sound.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "platform/headless/headless.h"

namespace ritmo::testing {

// The whole text of a file; empty when it is missing or cannot be read.
std::string slurp(const std::string& path);

// A fresh, empty folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

class Scenario {
public:
    // A game world whose save folder is a fresh temporary folder (set as the save folder).
    // fps and room as the command line's --fps and --room (0 and "": the game's own way).
    explicit Scenario(std::uint64_t seed = 1, int fps = 0, std::string_view room = {});
    // The same with one more room, made in the test from room-file text, which borrows
    // the set-up of the room `setup_of` names ("" for none); `go_to` as --room.
    struct ExtraRoom {
        std::string text;
        std::string setup_of;
    };
    explicit Scenario(const ExtraRoom& room, std::uint64_t seed = 1, int fps = 0, std::string_view go_to = {});
    ~Scenario();

    // Enters the room (game start and room start); fails the test when it is unknown.
    void start(std::string_view room);
    // Input script text, in the --input format; problems fail the test.
    void script(std::string_view text);
    void step(int n = 1);
    // Steps until cond() holds or max_steps have run; true when it held.
    bool step_until(const std::function<bool()>& cond, int max_steps = 10000);

    World& world() { return *world_; }
    Globals& g() { return globals_of(*world_); }
    Services& services() { return services_; }
    HeadlessBackend& backend() { return *backend_; }
    const TempFolder& save_folder() const { return save_; }

    std::vector<Instance*> instances(int kind) const { return world_->all_of(kind); }
    Instance* first(int kind) const { return world_->first(kind); }
    const DrawList& draw_list() const { return world_->draw_list(); }
    const std::vector<std::string>& sound_log() const { return world_->audio().log(); }
    std::string room() const { return world_->room().name; }

private:
    TempFolder save_;
    Services services_;
    std::unique_ptr<GameAssets> own_assets_;   // the tables with the extra room, when there is one
    std::unique_ptr<World> world_;
    std::unique_ptr<HeadlessBackend> backend_;
};

}  // namespace ritmo::testing
