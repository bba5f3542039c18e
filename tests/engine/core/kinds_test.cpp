// The kind registry: the factory, the "is a" range test, refusals, and copies of instances.
#include "engine/core/kinds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/engine_world.h"

namespace ritmo {
namespace {

// Builds small kind tables and checks which class the factory makes, which kinds count as
// descendants, which entries are refused and what happens to bad parents. Entries go in with
// `add`; `finish` then settles the parent links, so the tests ask about ancestry and make
// instances only after it. `zoo` supplies the regular table, while the tests of bad parents build
// their own. The last test puts the zoo into an engine world to check that copied instances keep
// separate motion values.
enum : int { ANIMAL = 10, BIRD = 11, PARROT = 12, FISH = 13, STONE = 14 };

class Animal : public Kind<Animal, Instance> {
public:
    int legs = 4;
};
class Bird : public Kind<Bird, Animal> {
public:
    double wingspan = 0.5;   // metres
    std::string song = "pio";
};

// ANIMAL <- BIRD <- PARROT (no code), ANIMAL <- FISH (no code), STONE (no code, no parent).
KindTable zoo() {
    KindTable t;
    EXPECT_TRUE(t.add(ANIMAL, "ANIMAL", no_kind, &make_kind_instance<Animal>));
    EXPECT_TRUE(t.add(BIRD, "BIRD", ANIMAL, &make_kind_instance<Bird>));
    // No factory is given, so `make` has to climb to BIRD's and return a Bird.
    EXPECT_TRUE(t.add(PARROT, "PARROT", BIRD));
    EXPECT_TRUE(t.add(FISH, "FISH", ANIMAL));
    EXPECT_TRUE(t.add(STONE, "STONE", no_kind));
    t.finish();
    return t;
}

TEST(Kinds, FactoryMakesTheKindsClassOrItsNearestAncestorsByNameAndNumber) {
    const KindTable t = zoo();
    struct Case { const char* name; int number; bool bird, animal; };
    for (auto [name, number, bird, animal] : {Case{"ANIMAL", ANIMAL, false, true}, {"BIRD", BIRD, true, true},
                                              {"PARROT", PARROT, true, true}, {"FISH", FISH, false, true},
                                              {"STONE", STONE, false, false}}) {
        ASSERT_EQ(t.number_of(name), number) << name;
        EXPECT_EQ(t.name_of(number), name);
        std::unique_ptr<Instance> made = t.make(t.number_of(name));
        ASSERT_NE(made, nullptr) << name;
        // The instance carries the number asked for, not that of the class it borrowed: a PARROT
        // is a Bird object whose kind is 12.
        EXPECT_EQ(made->kind(), number) << name;
        EXPECT_EQ(dynamic_cast<Bird*>(made.get()) != nullptr, bird) << name;
        EXPECT_EQ(dynamic_cast<Animal*>(made.get()) != nullptr, animal) << name;
        if (!animal) {
            // With no factory of its own and no parent to borrow from, STONE still gets an object,
            // of the plain class.
            EXPECT_NE(dynamic_cast<PlainInstance*>(made.get()), nullptr) << name;
        }
    }
    // Unknown numbers and names give null, `no_kind` or an empty name, so callers have to check
    // the result.
    EXPECT_EQ(t.make(99), nullptr);
    EXPECT_EQ(t.make(no_kind), nullptr);
    EXPECT_EQ(t.number_of("DRAGON"), no_kind);
    EXPECT_EQ(t.name_of(99), "");
}

TEST(Kinds, IsAIsTrueForTheKindAndItsDescendantsOnly) {
    const KindTable t = zoo();
    struct Case { int kind, ancestor; bool is; };
    // `all_kinds` works only as the ancestor here and accepts any registered kind tried. An
    // unknown number or `no_kind` answers false on either side.
    for (auto [kind, ancestor, is] : {
             Case{PARROT, ANIMAL, true}, {PARROT, BIRD, true}, {PARROT, PARROT, true}, {BIRD, ANIMAL, true},
             {FISH, ANIMAL, true}, {ANIMAL, ANIMAL, true},
             {ANIMAL, BIRD, false}, {BIRD, PARROT, false},            // an ancestor is not its descendant
             {FISH, BIRD, false}, {BIRD, FISH, false}, {PARROT, FISH, false},   // siblings and their lines
             {STONE, ANIMAL, false}, {ANIMAL, STONE, false},
             {STONE, all_kinds, true}, {PARROT, all_kinds, true},
             {99, ANIMAL, false}, {ANIMAL, 99, false}, {no_kind, ANIMAL, false}, {ANIMAL, no_kind, false},
         }) {
        EXPECT_EQ(t.is_a(kind, ancestor), is) << kind << " is a " << ancestor;
    }
}

TEST(Kinds, ADuplicateNumberOrNameIsRefusedAndTheFirstStays) {
    KindTable t = zoo();
    ::testing::internal::CaptureStderr();
    // Number 11 is taken although the name is new; next, the name is taken although 40 is free;
    // then a negative number is refused. A refused entry must leave no trace, so below neither 40
    // nor EAGLE can be found.
    EXPECT_FALSE(t.add(BIRD, "EAGLE", ANIMAL));
    EXPECT_FALSE(t.add(40, "FISH", no_kind));
    EXPECT_FALSE(t.add(-2, "NEGATIVE", no_kind));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("object number 11 is used twice (EAGLE)"), std::string::npos) << err;
    EXPECT_NE(err.find("the name FISH is used twice"), std::string::npos) << err;
    // The table from `zoo` was finished once already; finishing it again must keep the five kinds
    // as they were.
    t.finish();
    EXPECT_EQ(t.name_of(BIRD), "BIRD");
    EXPECT_EQ(t.number_of("FISH"), FISH);
    EXPECT_EQ(t.by_number(40), nullptr);
    EXPECT_EQ(t.number_of("EAGLE"), no_kind);
    EXPECT_EQ(t.all().size(), 5u);
}

TEST(Kinds, AnUnknownParentIsReportedAndTreatedAsNone) {
    KindTable t;
    t.add(ANIMAL, "ANIMAL", no_kind, &make_kind_instance<Animal>);
    t.add(20, "ORPHAN", 77);
    t.add(21, "ORPHAN_CHILD", 20);
    t.add(22, "SELFISH", 22);
    ::testing::internal::CaptureStderr();
    // Parents are judged here and not in `add`, because a kind may name a parent that is added
    // after it, as EGG does in the next test.
    t.finish();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ORPHAN names parent 77, which is not a kind"), std::string::npos) << err;
    EXPECT_NE(err.find("SELFISH names parent 22"), std::string::npos) << err;
    // Only the bad link is cut. ORPHAN becomes a root, and its child keeps its own link to it.
    EXPECT_EQ(t.by_number(20)->parent, no_kind);
    EXPECT_TRUE(t.is_a(21, 20));
    EXPECT_FALSE(t.is_a(20, ANIMAL));
    EXPECT_TRUE(t.is_a(22, 22));
    // Neither 21 nor its parent 20 has a factory, so the climb ends at the plain class.
    EXPECT_NE(dynamic_cast<PlainInstance*>(t.make(21).get()), nullptr);
}

TEST(Kinds, AParentCycleIsBrokenInsteadOfHanging) {
    KindTable t;
    t.add(1, "EGG", 2);
    t.add(2, "HEN", 1);
    ::testing::internal::CaptureStderr();
    t.finish();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("parent cycle"), std::string::npos);
    EXPECT_TRUE(t.is_a(1, 1));
    EXPECT_TRUE(t.is_a(2, 2));
    // Exactly one of the two links is cut, and the test does not say which. With both cut the two
    // answers would be false, with neither cut both would be true.
    EXPECT_NE(t.is_a(1, 2), t.is_a(2, 1));   // one of them became the other's root
    EXPECT_NE(t.make(1), nullptr);
}

TEST(Kinds, CloneCopiesKindFieldsAndBuiltInsAndItsSpeedsBelongToTheCopy) {
    testing::EngineWorld ew;
    ew.kinds = zoo();
    ew.room("R");
    World& w = ew.start("R");
    // The template argument is the C++ class wanted, the number is the kind: PARROT fits because
    // its object is a Bird.
    auto* bird = w.create<Bird>(PARROT, 12, 34);
    ASSERT_NE(bird, nullptr);
    bird->wingspan = 1.25;
    bird->song = "cra";
    bird->legs = 2;
    bird->alarm[3] = 7;
    bird->depth = -5;
    bird->image_angle = 30;
    bird->hspeed = 3;
    bird->vspeed = 4;

    std::unique_ptr<Instance> copy_base = bird->clone();
    auto* copy = dynamic_cast<Bird*>(copy_base.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->kind(), PARROT);
    // A clone is a copy of the same instance, not a newcomer with a fresh id.
    EXPECT_EQ(copy->id(), bird->id());
    EXPECT_EQ(copy->wingspan, 1.25);
    EXPECT_EQ(copy->song, "cra");
    EXPECT_EQ(copy->legs, 2);
    EXPECT_EQ(copy->alarm[3], 7);
    EXPECT_EQ(copy->depth, -5);
    EXPECT_EQ(copy->image_angle, 30);
    EXPECT_EQ(copy->x, 12);
    EXPECT_EQ(copy->ystart, 34);
    EXPECT_DOUBLE_EQ(copy->speed, 5);

    // The copy's motion values must write the copy, not the instance it was made from.
    copy->hspeed = 0;
    // The copy had (3, 4), speed 5; with `hspeed` at 0 only 4 is left. The original must still
    // have 3 and 5.
    EXPECT_DOUBLE_EQ(copy->speed, 4);
    EXPECT_DOUBLE_EQ(bird->hspeed, 3);
    EXPECT_DOUBLE_EQ(bird->speed, 5);
    bird->direction = 180;
    // Turning the original to 180 must not reach the copy. The copy moves by (0, 4), and since y
    // grows downward that is straight down, 270 degrees.
    EXPECT_DOUBLE_EQ(copy->direction, 270);
    EXPECT_DOUBLE_EQ(copy->vspeed, 4);

    // Assigning one instance to another keeps each one's motion values its own.
    Bird other;
    // `other` takes over the values 0 and 4 but must go on writing to itself: `vspeed` -1 then
    // gives it speed 1, while the copy keeps 4.
    other = *copy;
    other.vspeed = -1;
    EXPECT_DOUBLE_EQ(copy->vspeed, 4);
    EXPECT_DOUBLE_EQ(other.speed, 1);
}

}  // namespace
}  // namespace ritmo
