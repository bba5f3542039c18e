// The wave's own contact rules: gravity, size and direction portals, the teleport
// entries, the free-view trigger and the cube portal, armed and spent, with their
// re-arm time and their glow at both rates.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/real.h"
#include "game/contacts/o_act.h"
#include "game/runner/o_player_05.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/sprites/play.h"
#include "tests/game/runner/wave_room.h"

namespace ritmo {
namespace {

using testing::WaveRoom;
using testing::WaveSetting;

// The cast is to a reference, so an element that is no O_ACT throws std::bad_cast instead of
// giving a false reading. In act, 0 is armed and 1 is spent.
O_ACT& latch(Instance* element) { return dynamic_cast<O_ACT&>(*element); }

// Leaves the element as an earlier contact would have: spent, with alarm 0 counting down to its
// re-arm. With 12 steps left, the timer reads 11 after one step unless a contact sets it again.
void spend(Instance* element, int steps_left) {
    latch(element).act = 1;
    element->alarm[0] = steps_left;
}

// The portal turns gravity and gives the wave the resting stroke of the new gravity within the
// contact step. The position and the published angle follow one step later, so the test checks two
// steps apart.
TEST(WaveGravityPortal, ArmedWithNoInputTurnsTheWaveToTheNewFloorAtOnce) {
    struct Case {
        int kind, fps;
        double gravity_before, dimension, gravity_after, dy, angle;
    };
    // The stroke is 10 px a step at 60 and 20 at 30, the same 600 px a second. Reversed gravity
    // rests upward, so dy is negative there; the angle depends on the direction as well.
    const Case cases[] = {
        {k::OBJ_39_GRAVITY_REVERSED, 60, 1, 0, -1, -10, 35},
        {k::OBJ_39_GRAVITY_REVERSED, 60, 1, 1, -1, -10, -215},
        {k::OBJ_39_GRAVITY_REVERSED, 30, 1, 0, -1, -20, 35},
        {k::OBJ_38_GRAVITY_NORMAL, 60, -1, 0, 1, 10, -35},
        {k::OBJ_38_GRAVITY_NORMAL, 30, -1, 1, 1, 20, 215},
    };
    for (const Case& c : cases) {
        WaveRoom r({c.fps, c.gravity_before, c.dimension});
        r.p.s.step(2);
        ASSERT_GT(r.segments(), 0);
        const double old_angle = r.wave()->image_angle;
        // A mode other than 0 is set first, or the portal's reset to 0 could not be told from a
        // mode that was never touched.
        r.g().modo[0] = 2;
        Instance* portal = r.element_on_wave(c.kind);
        r.p.s.step();
        const std::string what = std::to_string(c.kind) + " at " + std::to_string(c.fps) + " running " +
                                 (c.dimension == 0 ? "right" : "left");
        EXPECT_DOUBLE_EQ(r.g().gravedad[0], c.gravity_after) << what;
        EXPECT_DOUBLE_EQ(r.g().modo[0], 0) << what;
        EXPECT_DOUBLE_EQ(r.g().xang[0], old_angle) << what << ": the present angle published, not negated";
        EXPECT_DOUBLE_EQ(r.wave()->image_angle, c.angle) << what;
        EXPECT_EQ(r.segments(), 0) << what << ": the trail is cleared";
        EXPECT_DOUBLE_EQ(latch(portal).act, 1) << what;
        EXPECT_EQ(portal->alarm[0], wave_rearm_steps) << what;
        // The height is taken after the contact step, so that the difference is one whole step of
        // the new stroke and holds nothing of the old one.
        const double y = r.wave()->y;
        r.p.s.step();
        EXPECT_DOUBLE_EQ(r.wave()->y - y, c.dy) << what;
        EXPECT_DOUBLE_EQ(r.g().xang[0], c.angle) << what << ": on the icon from the next step";
    }
}

// Climbing means moving against gravity. Once gravity is -1 the wave rests upward at -10, and a
// hold sends it down at +10.
TEST(WaveGravityPortal, AHoldClimbsAgainstTheNewGravityFromTheNextStep) {
    WaveRoom r;
    r.p.s.step(2);
    r.element_on_wave(k::OBJ_39_GRAVITY_REVERSED);
    // The last argument puts the press in the second step from now, one after the contact, so the
    // first check sees the portal's stroke without any input.
    r.press(0, 1, 2);
    r.p.s.step();
    EXPECT_DOUBLE_EQ(r.wave()->vspeed, -10) << "at the contact the resting stroke of the new gravity";
    r.p.s.step();
    EXPECT_DOUBLE_EQ(r.wave()->vspeed, 10) << "held, it climbs toward the old floor";
    EXPECT_DOUBLE_EQ(r.wave()->image_angle, -35);
}

// A spent portal leaves gravity, speed and angle alone but still clears the trail. The two kinds
// differ in their timer: 39 lets it run from 12 to 11, while 38 sets it back to wave_rearm_steps,
// so 38 cannot re-arm while the wave is still on it.
TEST(WaveGravityPortal, SpentOnlyClearsTheTrailAndNormalStaysSpentWhileTouched) {
    struct Case {
        int kind;
        int timer_after;
        const char* what;
    };
    const Case cases[] = {
        {k::OBJ_39_GRAVITY_REVERSED, 11, "39 spends only when armed: its timer runs on"},
        {k::OBJ_38_GRAVITY_NORMAL, wave_rearm_steps, "38 is spent again at every contact"},
    };
    for (const Case& c : cases) {
        // Under the other gravity, which an armed portal would change.
        const double gravity = c.kind == k::OBJ_38_GRAVITY_NORMAL ? -1 : 1;
        WaveRoom r({60, gravity});
        r.p.s.step(2);
        const double vspeed = r.wave()->vspeed, angle = r.wave()->image_angle;
        Instance* portal = r.element_on_wave(c.kind);
        spend(portal, 12);
        r.p.s.step();
        EXPECT_DOUBLE_EQ(r.g().gravedad[0], gravity) << c.what;
        EXPECT_DOUBLE_EQ(r.wave()->vspeed, vspeed) << c.what;
        EXPECT_DOUBLE_EQ(r.wave()->image_angle, angle) << c.what;
        EXPECT_EQ(r.segments(), 0) << c.what;
        EXPECT_DOUBLE_EQ(latch(portal).act, 1) << c.what;
        EXPECT_EQ(portal->alarm[0], c.timer_after) << c.what;
    }
}

// The wait is counted in steps and not scaled by the rate, so at 30 it lasts twice as long in
// seconds. The list holds the kinds that latch; the teleport entries and the cube and wave portals
// keep act at 0.
TEST(WaveContacts, EverySpentLatchReArmsAfter30StepsAtBothRates) {
    const int kinds[] = {k::OBJ_38_GRAVITY_NORMAL, k::OBJ_39_GRAVITY_REVERSED, k::OBJ_42_SIZE_025, k::OBJ_43_SIZE_050,
                         k::OBJ_44_SIZE_075,       k::OBJ_53_DIRECTION_RIGHT,  k::OBJ_54_DIRECTION_LEFT};
    for (int fps : {60, 30}) {
        for (int kind : kinds) {
            // Standing still, so that the element stays awake in the view once moved off.
            WaveRoom r({fps, 1, 0, 0});
            r.p.s.step(2);
            Instance* element = r.element_on_wave(kind);
            r.p.s.step();
            ASSERT_DOUBLE_EQ(latch(element).act, 1) << kind << " at " << fps;
            // The element is moved clear of the wave, because a further contact would spend it
            // again and start its timer over.
            element->y -= 200;
            // The contact step set the timer. One step short of wave_rearm_steps the latch must
            // still be spent, and the next step must free it, which pins the count exactly.
            r.p.s.step(wave_rearm_steps - 1);
            EXPECT_DOUBLE_EQ(latch(element).act, 1) << kind << " at " << fps;
            r.p.s.step();
            EXPECT_DOUBLE_EQ(latch(element).act, 0) << kind << " at " << fps;
        }
    }
}

TEST(WaveContacts, TheGlowPlaysOneFrameAStepAtBothRatesAndTheBurstOnlyWhenArmed) {
    const int kinds[] = {k::OBJ_38_GRAVITY_NORMAL, k::OBJ_39_GRAVITY_REVERSED, k::OBJ_42_SIZE_025,
                         k::OBJ_53_DIRECTION_RIGHT, k::OBJ_46_TELEPORT_A};
    for (int kind : kinds) {
        for (bool armed : {true, false}) {
            WaveRoom r({30});
            // Past the level start's own burst, which goes at the end of its animation.
            r.p.s.step(12);
            // The flash starts with another sprite and a speed of 0, so both values show whether
            // the contact started the glow.
            Instance* flash = r.w().create_instance(k::O_RESPLANDOR_XD, r.wave()->x, r.wave()->y);
            flash->sprite_index = spr::S_VACIO;
            flash->image_speed = 0;
            // The bursts are counted before the contact and compared as a difference, so others
            // already in the room do no harm.
            const int bursts = r.w().count(k::O_DECO_ORBE_AMARILLA);
            Instance* element = r.element_on_wave(kind);
            if (!armed) spend(element, 12);
            r.p.s.step();
            // The teleport entry glows at a contact even when it is spent. Its burst, like that of
            // the others, still needs it armed.
            const bool glow = armed || kind == k::OBJ_46_TELEPORT_A;
            EXPECT_EQ(flash->sprite_index == spr::S_RESPLANDOR, glow) << kind << (armed ? " armed" : " spent");
            if (glow) { EXPECT_DOUBLE_EQ(flash->image_speed, 1) << kind; }
            EXPECT_EQ(r.w().count(k::O_DECO_ORBE_AMARILLA), bursts + (armed ? 1 : 0)) << kind << (armed ? " armed" : " spent");
        }
    }
}

// The contact sets tamano, and the following step carries it to teni and to the body's scale; this
// is why the size is checked one step before the other two.
TEST(WaveSizePortal, ArmedSetsTheSizeWithNoRayAndKeepsTheTrail) {
    struct Case {
        int kind;
        double size;
    };
    for (const Case& c : {Case{k::OBJ_42_SIZE_025, 0.25}, {k::OBJ_43_SIZE_050, 0.5}, {k::OBJ_44_SIZE_075, 0.75}}) {
        for (bool armed : {true, false}) {
            WaveRoom r;
            r.p.s.step(2);
            auto& wave = static_cast<O_PLAYER_05&>(*r.wave());
            // Size 1 is none of the portals' sizes. A new wave already has 0.5, so without this
            // the 0.5 portal would seem to work even if it did nothing.
            wave.tamano = 1;
            r.g().dash[0] = 0;   // rays show
            const int rays = r.w().count(k::O_RAYITO_XD);
            Instance* portal = r.element_on_wave(c.kind);
            if (!armed) spend(portal, 12);
            r.p.s.step();
            EXPECT_DOUBLE_EQ(wave.tamano, armed ? c.size : 1) << c.kind;
            EXPECT_EQ(r.w().count(k::O_RAYITO_XD), rays) << c.kind << ": no ray";
            EXPECT_GT(r.w().count(k::O_WAVE_LINE), 0) << c.kind << ": the trail stays";
            EXPECT_EQ(portal->alarm[0], armed ? wave_rearm_steps : 11) << c.kind;
            r.p.s.step();
            EXPECT_DOUBLE_EQ(r.g().teni[0], armed ? c.size : 1) << c.kind;
            EXPECT_DOUBLE_EQ(wave.image_xscale, armed ? c.size : 1) << c.kind;
        }
    }
}

// Each entry has its own carrier and its own slot of telep. The wave is gone after the contact
// step, and the carrier takes its place.
TEST(WaveTeleport, TheEntryHandsTheWaveOverWithItsNumber) {
    struct Case {
        int entry, carrier, slot;
    };
    for (const Case& c : {Case{k::OBJ_46_TELEPORT_A, k::TELEPORT_SYSTEM, 0}, {k::OBJ_48_TELEPORT_B, k::TELEPORT_SYSTEM_02, 1}}) {
        WaveRoom r;
        r.p.s.step(2);
        // The segments are put to sleep first. segments() counts sleeping ones too, so the 0 at
        // the end shows that the clearing reaches them.
        r.w().deactivate_kind(k::O_WAVE_LINE);
        r.g().dash[0] = 0;   // rays show
        const int rays = r.w().count(k::O_RAYITO_XD);
        Instance* entry = r.element_on_wave(c.entry);
        r.p.s.step();
        EXPECT_FALSE(r.wave()) << c.entry;
        EXPECT_DOUBLE_EQ(r.g().telep[c.slot], 5) << c.entry;
        const Instance* carrier = r.p.s.first(c.carrier);
        ASSERT_TRUE(carrier) << c.entry;
        // The entry was centred on the wave, so 25 px below its y is about where the wave was. The
        // wave moves 10 px in the step, and the tolerance of 11 allows for that.
        EXPECT_NEAR(carrier->y, entry->y + 25, 11) << c.entry << ": made where the wave was";
        EXPECT_EQ(r.w().count(k::O_RAYITO_XD), rays + 1) << c.entry << ": a ray at the entry";
        EXPECT_DOUBLE_EQ(latch(entry).act, 0) << c.entry << ": the entry is not latched";
        EXPECT_EQ(r.segments(), 0) << c.entry;
    }
}

// Only an armed portal turns the direction. The cleared trail and the runner's alarm 11 come with
// a spent one too. The stroke is left as it was, although the resting angle for running left would
// be 215 and not -35.
TEST(WaveDirectionPortal, ClearsTheTrailRetimesTheRunnerAndKeepsTheStroke) {
    for (bool armed : {true, false}) {
        WaveRoom r;
        r.p.s.step(2);
        const double vspeed = r.wave()->vspeed, angle = r.wave()->image_angle;
        Instance* portal = r.element_on_wave(k::OBJ_54_DIRECTION_LEFT);
        if (!armed) spend(portal, 12);
        r.p.s.step();
        EXPECT_DOUBLE_EQ(r.g().dimension[0], armed ? 1 : 0) << armed;
        EXPECT_EQ(r.p.runner()->alarm[11], 1) << armed << ": at every contact";
        EXPECT_EQ(r.segments(), 0) << armed;
        EXPECT_DOUBLE_EQ(r.wave()->vspeed, vspeed) << armed;
        EXPECT_DOUBLE_EQ(r.wave()->image_angle, angle) << armed;
        EXPECT_EQ(portal->alarm[0], armed ? wave_rearm_steps : 11) << armed;
        // The portal is taken out of reach, so the five steps pass with neither contact nor input,
        // and nothing gives the wave a new angle.
        portal->y -= 300;
        r.p.s.step(5);
        EXPECT_DOUBLE_EQ(r.g().xang[0], angle) << armed << ": the old direction's angle until the next input";
    }
}

// The trigger needs no latch: it is destroyed by the contact itself. The wave is neither replaced
// nor harmed.
TEST(WaveFreeView, TheTriggerGoesAndTheViewStopsFollowing) {
    WaveRoom r;
    r.p.s.step(2);
    r.element_on_wave(k::OBJ_58_FREE_VIEW_OFF);
    r.p.s.step();
    EXPECT_FALSE(r.w().exists(k::OBJ_58_FREE_VIEW_OFF));
    EXPECT_DOUBLE_EQ(r.g().libreview[0], 0);
    EXPECT_TRUE(r.wave());
}

TEST(WaveCubePortal, ACubeStandsExactlyWhereTheWaveWasAndNoSegmentIsLeft) {
    // Standing still, and the portal's point above the wave's: a parent's portal would
    // lift the new body 25 px.
    WaveRoom r({60, 1, 0, 0});
    r.p.s.step(2);
    r.w().deactivate_kind(k::O_WAVE_LINE);
    // At speed factor 0 the wave does not move during the contact step, so the cube can be
    // compared with this place exactly.
    const double x = r.wave()->x, y = r.wave()->y;
    Instance* portal = r.element_on_wave(k::OBJ_73_CUBE_PORTAL, -10);
    r.p.s.step();
    EXPECT_FALSE(r.wave());
    const Instance* cube = r.p.cube();
    ASSERT_TRUE(cube);
    EXPECT_DOUBLE_EQ(cube->x, x);
    EXPECT_DOUBLE_EQ(cube->y, y);
    EXPECT_EQ(r.segments(), 0);
    // The icon is looked for among sleeping instances as well, since one asleep would not show in
    // a plain search.
    EXPECT_FALSE(r.w().exists_including_inactive(k::O_WAVE_PRIMARIO));
    // The timer is started although act stays at 0, so a running alarm 0 does not mean that this
    // portal is spent.
    EXPECT_EQ(portal->alarm[0], wave_rearm_steps);
    EXPECT_DOUBLE_EQ(latch(portal).act, 0) << "never spent";
}

// The portal never latches, so each step of contact destroys the wave and makes another. Whatever
// the old wave carried is lost, and the new one has the stroke and size of creation: 10 downward
// and 0.5.
TEST(WavePortal, AWaveCrossingOneIsMadeAgainAtEveryStepOfContactWithNoTrail) {
    WaveRoom r;
    r.p.s.step(2);
    ASSERT_GT(r.segments(), 0);
    Instance* portal = r.element_on_wave(k::OBJ_77_WAVE_PORTAL);
    // Waves are told apart by handle and not by address, because a new wave may be given the
    // memory of the one just destroyed.
    Handle last = r.wave()->handle();
    int remade = 0;
    for (int i = 0; i < 4; ++i) {
        r.p.s.step();
        const Instance* wave = r.wave();
        ASSERT_TRUE(wave) << i;
        EXPECT_EQ(r.w().count(k::O_PLAYER_05), 1) << i;
        EXPECT_EQ(r.w().count(k::O_WAVE_PRIMARIO), 1) << i;
        if (wave->handle() != last) ++remade;
        last = wave->handle();
        EXPECT_EQ(r.segments(), 0) << i << ": each new wave starts with a cleared trail";
        EXPECT_DOUBLE_EQ(wave->vspeed, 10) << i << ": the resting stroke of creation";
        EXPECT_DOUBLE_EQ(static_cast<const O_PLAYER_05*>(wave)->tamano, 0.5) << i;
    }
    EXPECT_EQ(remade, 4) << "never spent";
    EXPECT_DOUBLE_EQ(latch(portal).act, 0);
    // Without the portal the same wave must live through the step, and its trail is no longer
    // cleared.
    portal->destroy();
    r.p.s.step();
    EXPECT_EQ(r.wave()->handle(), last) << "past the portal it flies on";
    EXPECT_GT(r.segments(), 0);
}

}  // namespace
}  // namespace ritmo
