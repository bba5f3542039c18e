// A kind's own fields, listed once: walked parents first and through plain helper
// classes, written into the state dump, covered by the hash, brought back by a restore.
#include "engine/core/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_world.h"

namespace ritmo {
namespace {

// Checks that the fields a kind lists in `fields` reach the walk, the state dump, the hash and a
// restore. The three kinds form one chain, with a plain class in the middle and a last kind that
// lists nothing. Two visitors enter through the same `visit_fields`: one records the names in
// order, the other overwrites the values. Each test starts room R on the fixture's engine and
// creates its instances by kind number.
enum : int { VEHICLE = 1, BOAT = 2, SAILBOAT = 3 };

class Vehicle : public Kind<Vehicle, Instance> {
public:
    double fuel = 10;
    void fields(FieldVisitor& v) { v.field("fuel", fuel); }
};
// A plain class between two kinds.
class Floating : public Vehicle {
public:
    bool afloat = true;
    void fields(FieldVisitor& v) { v.field("afloat", afloat); }
};
class Boat : public Kind<Boat, Floating> {
public:
    int crew = 2;
    std::string name = "Ana";
    void fields(FieldVisitor& v) {
        v.field("crew", crew);
        v.field("name", name);
    }
};
// No list of its own.
class Sailboat : public Kind<Sailboat, Boat> {};

// The names in walking order.
class Names : public FieldVisitor {
public:
    std::vector<std::string> seen;
    void field(const char* n, double&) override { seen.push_back(n); }
    void field(const char* n, int&) override { seen.push_back(n); }
    void field(const char* n, bool&) override { seen.push_back(n); }
    void field(const char* n, std::string&) override { seen.push_back(n); }
};

// Gives every field a value no default has, different by `seed`.
class Scribble : public FieldVisitor {
public:
    explicit Scribble(int seed) : seed_(seed) {}
    void field(const char*, double& v) override { v = 100.5 + seed_; }
    void field(const char*, int& v) override { v = 77 + seed_; }
    // Only the seed's parity reaches a bool, so two seeds must differ in parity to differ here: 1
    // gives false, 2 gives true.
    void field(const char*, bool& v) override { v = seed_ % 2 == 0; }
    void field(const char*, std::string& v) override { v = "s" + std::to_string(seed_); }

private:
    int seed_;
};

class Fields : public ::testing::Test {
protected:
    Fields() {
        ew.kinds.add(VEHICLE, "VEHICLE", no_kind, &make_kind_instance<Vehicle>);
        // The parent number is VEHICLE although the C++ base is Floating, which has no number. The
        // walk therefore has to find "afloat" through the class chain, not through this table.
        ew.kinds.add(BOAT, "BOAT", VEHICLE, &make_kind_instance<Boat>);
        ew.kinds.add(SAILBOAT, "SAILBOAT", BOAT, &make_kind_instance<Sailboat>);
        ew.room("R");
    }
    testing::EngineWorld ew;
};

TEST_F(Fields, ListsAreWalkedParentsFirstAndThroughHelperClasses) {
    World& w = ew.start("R");
    struct Case { int kind; std::vector<std::string> names; };
    for (const Case& c : {Case{VEHICLE, {"fuel"}}, {BOAT, {"fuel", "afloat", "crew", "name"}},
                          {SAILBOAT, {"fuel", "afloat", "crew", "name"}}}) {
        Names names;
        w.create_instance(c.kind, 0, 0)->visit_fields(names);
        EXPECT_EQ(names.seen, c.names) << c.kind;
    }
}

TEST_F(Fields, TheDumpWritesThemAndTheHashCoversThem) {
    World& w = ew.start("R");
    Instance* boat = w.create_instance(SAILBOAT, 0, 0);
    // One unbroken piece of text is searched for, so this also fixes the order of the fields and
    // that nothing stands between them.
    EXPECT_NE(w.state_json().find(R"("fuel":10,"afloat":true,"crew":2,"name":"Ana")"), std::string::npos)
        << w.state_json();
    const std::uint64_t before = w.state_hash();
    // The cast holds because SAILBOAT's factory makes a Sailboat, which derives from Boat.
    static_cast<Boat*>(boat)->crew = 3;
    EXPECT_NE(w.state_hash(), before);
}

TEST_F(Fields, ARestoreBringsEveryListedFieldBack) {
    World& w = ew.start("R");
    Instance* boat = w.create_instance(SAILBOAT, 0, 0);
    const Handle h = boat->handle();
    Scribble saved(1);
    boat->visit_fields(saved);
    const std::string saved_json = w.state_json();
    w.save_state("s");
    Scribble changed(2);
    boat->visit_fields(changed);
    // Without a visible change here, a restore that did nothing would pass the last check.
    ASSERT_NE(w.state_json(), saved_json);
    w.restore_state("s");
    w.step();
    // Looked up by handle: `boat` is not used after the restore, so the instance may be a
    // different object by then.
    ASSERT_NE(w.get(h), nullptr);
    const std::string now = w.state_json();
    // Only the text from "instances" onward is compared, so whatever the extra step changes ahead
    // of it does not count.
    EXPECT_EQ(now.substr(now.find("\"instances\"")), saved_json.substr(saved_json.find("\"instances\"")));
}

}  // namespace
}  // namespace ritmo
