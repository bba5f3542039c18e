/*
 * Builds a World out of tables the test fills itself. Those tables and the services are passed by
 * pointer, so they must outlive the world, while each start() makes fresh globals and hands them
 * over. Rooms and kinds go in first, then start() finishes the kinds and enters the named room.
 */
#include "tests/support/engine_world.h"

#include <gtest/gtest.h>

namespace ritmo::testing {

namespace {
// Globals for engine tests: nothing but the rate the engine's helpers read.
struct NoGlobals final : GlobalsBase {
    double sistemafps = 60;
    std::unique_ptr<GlobalsBase> clone() const override { return std::make_unique<NoGlobals>(*this); }
    void reset() override { sistemafps = 60; }
    void assign_from(const GlobalsBase& o) override { *this = static_cast<const NoGlobals&>(o); }
    void dump_json(JsonWriter&) const override {}
    void load_saved(const IniFile&) override {}
    void write_saved(IniFile&) const override {}
    std::size_t saved_key_count() const override { return 0; }
};
}  // namespace

EngineWorld::EngineWorld() = default;
EngineWorld::~EngineWorld() = default;

RoomDesc& EngineWorld::room(const std::string& name, double w, double h) {
    RoomDesc d;
    d.name = name;
    d.width = w;
    d.height = h;
    d.view.width = w;
    d.view.height = h;
    const int i = rooms.add(std::move(d));
    // The cast lets a test go on editing the stored room, as d has been moved from.
    return const_cast<RoomDesc&>(*rooms.get(i));
}

World& EngineWorld::start(const std::string& room_name, std::uint64_t seed) {
    kinds.finish();
    WorldParts parts;
    parts.kinds = &kinds;
    parts.sprites = &sprites;
    parts.sounds = &sounds;
    parts.rooms = &rooms;
    parts.services = &services;
    parts.globals = std::make_unique<NoGlobals>();
    parts.seed = seed;
    // A second start() destroys the earlier world, so references to it dangle.
    world_ = std::make_unique<World>(std::move(parts));
    // An unknown room fails the test but still returns the world, since ASSERT_TRUE needs a void
    // function.
    EXPECT_TRUE(world_->start(room_name)) << "no room " << room_name;
    return *world_;
}

}  // namespace ritmo::testing
