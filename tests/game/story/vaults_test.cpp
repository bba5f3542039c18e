// The vaults: the keeper's reply table, the text box and its send button, the doors by
// vault, the master vault's locks and their fireworks, the prompt of the mobile layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <variant>

#include "engine/services/dialogs.h"
#include "game/startup/textbox.h"
#include "game/state/assets.h"
#include "game/state/kinds/menus.h"
#include "game/state/kinds/startup.h"
#include "game/state/kinds/vaults.h"
#include "game/story/vault_keeper.h"
#include "game/story/vault_texts.h"
#include "game/story/vaults.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

// The centres of the text box and of the send button, the same in all five vault rooms.
constexpr double box_x = 860, box_y = 800, send_x = 1330, send_y = 800;

// The order is that of the vault numbers: the index is passed to vault_texts and compared with the
// frames of the decorations, and 4 must be the master.
const char* const vault_rooms[] = {"VAULT_DARKNESS", "VAULT_STARLIGHT", "VAULT_ABSTRACT", "O_MENU_WORLD_02",
                                   "VAULT_MASTER"};

// A vault entered with the flags `flags` sets, its curtain run out.
struct Vault {
    MenuScene m;
    explicit Vault(const std::string& room, const std::function<void(Globals&)>& flags = {}, std::uint64_t seed = 1)
        : m() {
        // The seed goes in before the room starts, because the greeting and the first rebuff are
        // drawn on entry. Settling then lets the curtain go, without which the lock would swallow
        // the first tap on the door.
        m.s.world().rng().reseed(seed);
        if (flags) flags(m.g());
        m.s.start(room);
        m.settle();
    }
    Globals& g() { return m.g(); }
    std::string box() { return TextBox_GetText(m.s.world(), vault_box, false); }
    bool focused() { return TextBox_GetSelect(m.s.world(), vault_box) == 1; }
    // Presses the box, then types `text` a character a step (blanks by Space), then
    // releases the pointer over the send button and lets the next step copy the box.
    void say(const std::string& text) {
        m.tap(box_x, box_y);
        type(text);
        send();
    }
    // A character takes two steps, so that a blank has one for its press and one for its release.
    // For "hola " the last press falls on step 9 and its release on step 10, and the 11 steps run
    // leave one spare for the box to be copied. Characters are sent byte by byte, so the text must
    // be plain ASCII.
    void type(const std::string& text) {
        std::string script;
        std::uint64_t t = m.now() + 1;
        for (char c : text) {
            if (c == ' ') script += std::to_string(t) + " key_press space\n" + std::to_string(t + 1) + " key_release space\n";
            else script += std::to_string(t) + " type " + std::string(1, c) + "\n";
            t += 2;
        }
        m.s.script(script);
        m.s.step(static_cast<int>(2 * text.size()) + 1);
    }
    void send() { m.tap(send_x, send_y); }
    Instance* door() { return m.first(k::O_GG_03); }
};

void dn_won(Globals& g) {
    for (int i = 1; i <= 5; ++i) g.windn[i] = 1;
}
void sp_won(Globals& g) {
    for (int i = 1; i <= 3; ++i) g.winsp[i] = 1;
}
void classics_won(Globals& g) {
    for (int i = 1; i <= 5; ++i) g.winner[i] = 1;
}
// One flag or one full set for each of the ten locks of the master vault; seven are single flags
// and three are the sets above.
void every_lock_open(Globals& g) {
    g.winbr[1] = g.winql[1] = g.winnerpmitrixs = g.winnerhalloweeen = g.winnertelvan = g.winneraventure = 1;
    g.winnerbeats = 1;
    dn_won(g), sp_won(g), classics_won(g);
}

TEST(VaultKeeper, EachVaultGreetsWithItsOwnTable) {
    for (int v = 0; v < vault_count; ++v) {
        SCOPED_TRACE(vault_rooms[v]);
        Vault vault(vault_rooms[v]);
        const VaultTexts& t = vault_texts(v);
        Globals& g = vault.g();
        // Queseyo is the slot of dialogo being shown. Slot 0 holds the greeting, 1 a rebuff and 2
        // to 20 the replies in the order of the phrases, so 0 on entry means the greeting is on
        // the screen.
        EXPECT_EQ(g.queseyo, 0);
        EXPECT_NE(std::find(t.greetings.begin(), t.greetings.end(), g.dialogo[0]), t.greetings.end());
        EXPECT_NE(std::find(t.rebuffs.begin(), t.rebuffs.end(), g.dialogo[1]), t.rebuffs.end());
        for (int i = 0; i < 19; ++i) EXPECT_EQ(g.dialogo[i + 2], t.phrases[static_cast<std::size_t>(i)].reply);
        EXPECT_EQ(vault.box(), "");
        EXPECT_FALSE(vault.focused());
        for (int kind : {k::O_DECO_DARKN_01, k::O_DARKNESS_03, k::O_DARKNESS_01})
            EXPECT_EQ(vault.m.first(kind)->image_index, v);
    }
}

TEST(VaultKeeper, TheMasterDrawsOneOfItsFiveGreetingsBySeed) {
    std::set<std::string> seen;
    // Each vault lives for one seed and is gone before the next begins. The seeds are fixed, so
    // the forty draws come out the same in each run and must between them show all five greetings.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) seen.insert(Vault("VAULT_MASTER", {}, seed).g().dialogo[0]);
    EXPECT_EQ(seen.size(), 5u);
    const std::vector<std::string>& five = vault_texts(vault_master).greetings;
    for (const std::string& s : seen) EXPECT_NE(std::find(five.begin(), five.end(), s), five.end()) << s;
}

TEST(VaultKeeper, APhraseGetsItsReplyAndAnythingElseARebuff) {
    Vault vault("VAULT_DARKNESS");   // the game's tables, the vaults' texts among them, are read by now
    const VaultTexts& dark = vault_texts(0);
    const VaultTexts& stars = vault_texts(1);
    // A phrase of the starlight vault that the dark vault does not know.
    std::string foreign;
    // The search goes through the matcher itself, so the phrase found is one the dark vault really
    // refuses, whatever the text files hold.
    for (const VaultPhrase& p : stars.phrases)
        if (match_vault_phrase(dark, p.phrase) == 0) foreign = p.phrase;
    ASSERT_FALSE(foreign.empty());
    // A phrase in row n, counted from 1, is answered in slot n + 1: the first row gives 2 and the
    // nineteenth 20. Anything refused gives 1. The cases run in one vault on purpose, so each send
    // also has to work after the one before.
    struct Case { std::string typed; int queseyo; };
    const Case cases[] = {
        {dark.phrases[0].phrase, 2},
        {dark.phrases[2].phrase, 4},                 // "quien eres?"
        {"Quien eres?", 1},                          // a letter's case
        {"quien eres", 1},                           // without its "?"
        {dark.phrases[18].phrase, 20},
        {foreign, 1},
    };
    for (const auto& [typed, queseyo] : cases) {
        SCOPED_TRACE(typed);
        vault.say(typed);
        EXPECT_EQ(vault.g().queseyo, queseyo);
        if (queseyo > 1) {
            EXPECT_EQ(vault.g().dialogo[queseyo], dark.phrases[static_cast<std::size_t>(queseyo - 2)].reply);
        } else {
            EXPECT_NE(std::find(dark.rebuffs.begin(), dark.rebuffs.end(), vault.g().dialogo[1]), dark.rebuffs.end());
        }
        // A send empties the box and leaves it focused, ready for the next phrase, although the
        // press on the button falls outside the box.
        EXPECT_EQ(vault.box(), "");
        EXPECT_TRUE(vault.focused());
    }
}

TEST(VaultKeeper, ABlankAtTheEndAndTheEmptySendAreRebuffed) {
    Vault vault("VAULT_DARKNESS");
    vault.m.tap(box_x, box_y);
    // The box keeps the blank as typed, and the send does not trim it, so "hola " misses the
    // phrase "hola".
    vault.type("hola ");
    EXPECT_EQ(vault.box(), "hola ");
    vault.send();
    EXPECT_EQ(vault.g().queseyo, 1);
    // Queseyo is 1 already, so it could not show that the second send did anything. The marker
    // text does: it goes when a rebuff is drawn, even if the draw picks the same one as before.
    vault.g().dialogo[1] = "stale";
    vault.send();   // nothing typed
    EXPECT_EQ(vault.g().queseyo, 1);
    EXPECT_NE(vault.g().dialogo[1], "stale") << "a rebuff drawn again";
    EXPECT_TRUE(vault.focused());
    EXPECT_EQ(vault.box(), "");
}

TEST(VaultKeeper, APhraseSharedByTwoVaultsGetsEachVaultsOwnReply) {
    for (int v : {0, 1, 4}) {
        SCOPED_TRACE(vault_rooms[v]);
        Vault vault(vault_rooms[v]);
        vault.say("puerta");
        // The matcher counts from 1 and the list from 0, while the slot is one above the match. A
        // match of 4 would be slot 5 and the entry phrases[3].
        const int i = match_vault_phrase(vault_texts(v), "puerta");
        ASSERT_GT(i, 0);
        EXPECT_EQ(vault.g().queseyo, i + 1);
        EXPECT_EQ(vault.g().dialogo[i + 1], vault_texts(v).phrases[static_cast<std::size_t>(i - 1)].reply);
        vault.say("puerta");
        EXPECT_EQ(vault.g().queseyo, i + 1) << "the same phrase twice, the same reply";
    }
    EXPECT_NE(vault_texts(0).phrases[3].reply, vault_texts(1).phrases[3].reply);
}

TEST(VaultKeeper, TwentyOneCharactersSetInTheBoxNeverMatch) {
    Vault vault("VAULT_MASTER");
    // Setting the text directly goes past the limit of twenty that typing obeys. The first twenty
    // characters are the sentence tried below, so cutting the text before the match would turn the
    // rebuff into whatever that sentence gets.
    TextBox_SetText(vault.m.s.world(), vault_box, "el ritmo nunca muere.");
    // The send reads a copy of the box, and this step brings the copy up to date.
    vault.m.s.step();
    vault.send();
    EXPECT_EQ(vault.g().queseyo, 1);
    TextBox_SetText(vault.m.s.world(), vault_box, "el ritmo nunca muere");
    vault.m.s.step();
    vault.send();
    EXPECT_EQ(vault.g().queseyo, match_vault_phrase(vault_texts(vault_master), "el ritmo nunca muere") + 1);
}

TEST(VaultKeeper, KeysTypedInTheStepOfTheSendGoIntoTheEmptiedBox) {
    Vault vault("VAULT_DARKNESS");
    vault.m.tap(box_x, box_y);
    vault.type("hola");
    const std::uint64_t t = vault.m.now() + 1;
    // The release that sends and the typed x share one step. Slot 2 shows that the send still saw
    // "hola", and the x left in the box shows that emptying came before the new key; in the other
    // order the letter would be lost.
    vault.m.s.script(std::to_string(t) + " press 0 1330 800\n" + std::to_string(t + 1) + " release 0 1330 800\n" +
                     std::to_string(t + 1) + " type x\n");
    vault.m.s.step(2);
    EXPECT_EQ(vault.g().queseyo, 2);
    EXPECT_EQ(vault.box(), "x");
}

TEST(VaultBox, TheLimitBlanksEnterAndBackspace) {
    Vault vault("VAULT_DARKNESS");
    vault.m.tap(box_x, box_y);
    // Ten letters, a blank and nine letters fill the limit, so the z and the blank that follow are
    // dropped, and enter adds no line.
    vault.type("abcdefghij abcdefghi");   // 20
    vault.type("z");
    EXPECT_EQ(vault.box(), "abcdefghij abcdefghi");
    vault.m.key("space");
    vault.m.key("enter");
    EXPECT_EQ(vault.box(), "abcdefghij abcdefghi");
    // Backspace makes it 19 characters, the first blank brings it back to 20 and the second is
    // refused.
    vault.m.key("backspace");
    vault.m.key("space");
    vault.m.key("space");
    EXPECT_EQ(vault.box(), "abcdefghij abcdefgh ");
    // The global the send button works from must hold the same text as the box, trailing blank
    // included.
    EXPECT_EQ(vault.g().textoboveda, "abcdefghij abcdefgh ");
}

TEST(VaultBox, APressInsideTheDrawnBoxFocusesItAndOneOutsideTakesTheFocus) {
    Vault vault("VAULT_DARKNESS");
    const Globals& g = vault.g();
    // The drawn box: at least the sprite's width less 5, grown by its height.
    const double half_w = (g.textWidth[vault_box] + 80) / 2, half_h = (g.textHeight[vault_box] + 80) / 2;
    // This width gives half_w = (555 + 80) / 2 = 317.5, so the right edge is at 860 + 317.5 =
    // 1177.5. The taps at 1175.5 and 1179.5 fall just inside and just outside it.
    EXPECT_DOUBLE_EQ(g.textWidth[vault_box], 555);
    struct Case { double x, y; bool focus; };
    // The order counts: each press that should take the focus away follows one that gave it, so
    // neither passes merely because the box had no focus.
    for (auto [x, y, focus] : {Case{box_x, box_y, true}, Case{box_x + half_w - 2, box_y, true},
                               Case{box_x + half_w + 2, box_y, false}, Case{box_x - half_w + 2, box_y + half_h - 2, true},
                               Case{box_x, box_y - half_h - 2, false}}) {
        vault.m.tap(x, y);
        EXPECT_EQ(vault.focused(), focus) << x << " " << y;
    }
}

TEST(VaultBox, TheBoxIsDrawnInItsVaultsColourAndTheReplyInYellowOrWhite) {
    const Colour colours[] = {make_colour_rgb(0, 28, 0), make_colour_rgb(28, 0, 27), make_colour_rgb(13, 0, 26),
                              make_colour_rgb(27, 26, 1), make_colour_rgb(0, 3, 28)};
    for (int v = 0; v < vault_count; ++v) {
        SCOPED_TRACE(vault_rooms[v]);
        Vault vault(vault_rooms[v]);
        // The draw list is read anew at each call, so it shows the latest step. The value returned
        // for a text that was not drawn equals none of the expected colours, which makes a missing
        // text fail as well.
        const auto colour_of = [&](const std::string& text) -> Colour {
            for (const DrawCommand& c : vault.m.s.draw_list().commands())
                if (const auto* t = std::get_if<DrawText>(&c.what); t && t->text == text) return t->colour;
            return 0x1;
        };
        bool box_drawn = false;
        for (const DrawCommand& c : vault.m.s.draw_list().commands())
            if (const auto* r = std::get_if<DrawRoundRect>(&c.what)) box_drawn |= r->colour == colours[v];
        EXPECT_TRUE(box_drawn);
        EXPECT_EQ(colour_of("..."), c_white);
        EXPECT_EQ(colour_of(vault.g().dialogo[0]), vault_reply_colour);
        // No vault knows this phrase, so slot 1 is shown in white. "hola" must be the first phrase
        // of each vault's list, as its reply is looked for in slot 2.
        vault.say("no es nada");
        EXPECT_EQ(colour_of(vault.g().dialogo[1]), c_white);
        vault.say("hola");
        EXPECT_EQ(colour_of(vault.g().dialogo[2]), vault_reply_colour);
    }
}

// Outside the five vaults a send matches nothing and changes only the button's scale.
TEST(VaultKeeper, OutsideTheVaultsTheObjectsDoNothing) {
    MenuScene m("O_MENU_GRAPHICS");
    m.settle();
    // These values are markers that no send would leave by chance: a change would mean that the
    // button had worked as it does in a vault.
    m.g().queseyo = 7;
    m.g().dialogo[0] = "kept";
    World& w = m.s.world();
    w.create_instance(k::O_DARKNESS_02, 500, 500);
    w.create_instance(k::O_DARKNESS_03, 500, 700);
    Instance* send = w.create_instance(k::O_DARKNESS_01, 900, 700);
    send->image_xscale = send->image_yscale = 1.1;
    // This is a phrase that a vault would answer, so the unchanged slot is due to the room and not
    // to a failed match.
    m.g().textoboveda = "hola";
    m.tap(900, 700);
    EXPECT_EQ(m.g().queseyo, 7);
    EXPECT_EQ(m.g().dialogo[0], "kept");
    EXPECT_EQ(send->image_xscale, 1);
}

TEST(VaultKeeper, ARoomWithoutATextBoxObjectOnlyScalesTheButton) {
    Vault vault("VAULT_DARKNESS");
    // With O_DARKNESS_03 gone the phrase in textoboveda is still a good one. Queseyo staying 0,
    // and not becoming 2, shows that the send first looks for the box object.
    vault.m.first(k::O_DARKNESS_03)->destroy();
    vault.m.s.step();
    vault.g().textoboveda = "hola";
    vault.send();
    EXPECT_EQ(vault.g().queseyo, 0);
    EXPECT_EQ(vault.m.first(k::O_DARKNESS_01)->image_xscale, 1);
}

TEST(VaultPrompt, OnTheMobileLayoutAReleaseOnTheBoxAsksAndTheAnswerStandsWhole) {
    // Twenty-five characters are more than the keyboard limit of twenty, so the answer shows
    // whether the prompt's text is cut.
    const std::string long_answer = "veinticinco letras justas";   // 25
    for (bool mobile : {false, true}) {
        for (bool cancel : {false, true}) {
            SCOPED_TRACE(std::string(mobile ? "mobile" : "desktop") + (cancel ? " cancel" : " answer"));
            Vault vault("VAULT_DARKNESS");
            vault.m.s.services().settings.os = mobile ? OsKind::mobile : OsKind::desktop;
            ScriptedDialogs* d = vault.m.s.services().scripted_dialogs();
            ASSERT_NE(d, nullptr);
            TextBox_SetText(vault.m.s.world(), vault_box, "abc");
            // A null answer stands for a cancelled prompt, which must leave "abc" in place. On the
            // desktop layout the scripted answer is not asked for at all.
            if (cancel) d->script_text(std::nullopt);
            else d->script_text(long_answer);
            vault.m.tap(box_x, box_y);
            vault.m.s.step(2);
            EXPECT_EQ(d->questions().size(), mobile ? 1u : 0u);
            if (mobile) {
                EXPECT_EQ(d->questions()[0], "ask_text Inserta Codigo []");
            }
            EXPECT_EQ(vault.box(), mobile && !cancel ? long_answer : "abc");
            if (mobile && !cancel) {
                vault.send();
                // Too long to equal a phrase, the whole answer is sent and gets a rebuff.
                EXPECT_EQ(vault.g().queseyo, 1);
            }
        }
    }
}

// From a pack page's vault picture the vault takes input once its curtain's ten steps
// are over: a phrase is answered, and its back button leads back 30 steps after its release.
TEST(VaultRoads, ThePagesVaultPicturesLeadInAndTheBackButtonOut) {
    struct Case { const char* page; std::function<void(Globals&)> set; const char* vault; };
    const Case cases[] = {
        {"O_MENU_LVL_SP", [](Globals& g) { g.paginasp = 4; }, "VAULT_STARLIGHT"},
        {"O_MENU_LEVELS", [](Globals& g) { g.pagina = 2; g.lugarclassic = 3; }, "VAULT_ABSTRACT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vault);
        MenuScene m(c.page);
        m.settle();
        // The page has settled before its globals are changed, and the step after lets its vault
        // picture follow them.
        c.set(m.g());
        m.s.step();
        m.tap_and_leave(m.first(k::O_GG_01));
        ASSERT_EQ(m.room(), c.vault);
        // The steps are counted here instead of settling, because the test fixes how long the
        // curtain holds the lock.
        m.s.step(10);
        ASSERT_EQ(m.g().mensajes[0], 0) << "the lock is free after the curtain's ten steps";
        m.tap(box_x, box_y);
        m.s.script(std::to_string(m.now() + 1) + " type x\n");
        m.s.step(2);
        m.tap(send_x, send_y);
        EXPECT_EQ(m.g().queseyo, 1);
        m.tap(150, 80);
        // The change of room comes on the thirtieth step after the release, so it is checked just
        // before and just after.
        m.s.step(29);
        EXPECT_EQ(m.room(), c.vault);
        m.s.step(1);
        EXPECT_EQ(m.room(), c.page);
    }
}

// ---- Doors ----

TEST(VaultDoors, EachDoorOpensOnItsConditionAndLeadsToItsClip) {
    struct Case { int vault; std::function<void(Globals&)> won, almost; int clip; };
    // The `almost` flags lack a single member of the set, at a different place each time, so a
    // door that looked at just one flag would be caught. The door of vault 3 has no condition,
    // hence the two nulls, which the fixture skips. The clip is the vault's number plus 2.
    const Case cases[] = {
        {0, dn_won, [](Globals& g) { dn_won(g); g.windn[5] = 0; }, 2},
        {1, sp_won, [](Globals& g) { sp_won(g); g.winsp[2] = 0; }, 3},
        {2, classics_won, [](Globals& g) { classics_won(g); g.winner[1] = 0; }, 4},
        {3, nullptr, nullptr, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vault_rooms[c.vault]);
        if (c.almost) {
            Vault shut(vault_rooms[c.vault], c.almost);
            // An open door shows its open frame after 120 steps, so 130 are run: frame 0 then
            // means the condition fails and not that the wait is still on.
            shut.m.s.step(130);
            EXPECT_EQ(shut.door()->image_index, 0);
            shut.m.tap(shut.door());
            // CLOSE is the curtain that leads out of the room. It must be missing at once, and the
            // 40 steps that follow outlast the 30 that leaving takes.
            EXPECT_FALSE(shut.m.s.world().exists(k::CLOSE));
            shut.m.s.step(40);
            EXPECT_EQ(shut.m.room(), vault_rooms[c.vault]);
        }
        Vault open(vault_rooms[c.vault], c.won);
        // The door acts before its open frame shows.
        EXPECT_EQ(open.door()->image_index, 0);
        open.m.tap(open.door());
        EXPECT_TRUE(open.m.s.world().exists(k::CLOSE));
        open.m.s.step(29);
        EXPECT_EQ(open.m.room(), vault_rooms[c.vault]);
        open.m.s.step(1);
        EXPECT_EQ(open.m.room(), "R_INTRO_STORY");
        EXPECT_EQ(open.g().secuencia, c.clip);
    }
}

TEST(VaultDoors, TheOpenFrameShowsAfter120StepsAndFollowsTheCondition) {
    MenuScene m;
    dn_won(m.g());
    m.s.start("VAULT_DARKNESS");
    Instance* door = m.first(k::O_GG_03);
    // The room is not settled first, as the steps of the curtain are part of the 120 counted from
    // its start.
    m.s.step(120);
    EXPECT_EQ(door->image_index, 0);
    m.s.step(1);
    EXPECT_EQ(door->image_index, 1);
    // Failing again: closed at once; holding again: 120 steps more.
    m.g().windn[3] = 0;
    m.s.step();
    EXPECT_EQ(door->image_index, 0);
    // The wait begins again from the start: after 100 steps the door is still shut, and after 130
    // it is open. A timer that had merely been paused would have opened it sooner.
    m.g().windn[3] = 1;
    m.s.step(100);
    EXPECT_EQ(door->image_index, 0);
    m.s.step(30);
    EXPECT_EQ(door->image_index, 1);
}

TEST(VaultDoors, ATapUnderTheCurtainsLockDoesNothing) {
    MenuScene m;
    // The door's condition is met, so the lock is the one thing that can stop this tap.
    dn_won(m.g());
    m.s.start("VAULT_DARKNESS");
    m.tap(m.first(k::O_GG_03));
    ASSERT_EQ(m.g().mensajes[0], 1) << "the opening curtain still holds the lock";
    EXPECT_FALSE(m.s.world().exists(k::CLOSE));
    // Alarm 1 at rest means that no departure was put off until the curtain is gone; the tap is
    // simply lost.
    EXPECT_EQ(m.first(k::O_GG_03)->alarm[1], 0);
}

TEST(VaultDoors, TheDoorSwellsWhileHeldWhateverItsState) {
    // No flags are set, so this is a shut door: the swelling answers the pointer and says nothing
    // of whether the door will open.
    Vault vault("VAULT_DARKNESS");
    vault.m.script_press(1660, 400);
    vault.m.s.step(3);
    EXPECT_DOUBLE_EQ(vault.door()->image_xscale, 1.1);
    vault.m.s.script(std::to_string(vault.m.now() + 1) + " release 0 1660 400\n");
    vault.m.s.step();
    EXPECT_DOUBLE_EQ(vault.door()->image_xscale, 1);
}

// ---- The master vault ----

std::vector<double> lock_xs(MenuScene& m) {
    // The locks are told apart by x alone, which is enough since the ten in the room each have a
    // different one.
    std::vector<double> xs;
    for (Instance* i : m.s.instances(k::O_GG_02)) xs.push_back(i->x);
    return xs;
}

TEST(VaultLocks, ANewSaveKeepsAllTenAndTheDoorShut) {
    Vault vault("VAULT_MASTER");
    EXPECT_EQ(lock_xs(vault.m).size(), 10u);
    // Past the 120 steps an open door would need, and the 40 below are past the 30 a departure
    // takes.
    vault.m.s.step(130);
    EXPECT_EQ(vault.door()->image_index, 0);
    vault.m.tap(vault.door());
    vault.m.s.step(40);
    EXPECT_EQ(vault.m.room(), "VAULT_MASTER");
}

TEST(VaultLocks, EachRowGoesWithItsFlagsAndFiresItsColourBelow) {
    struct Case { double x; std::function<void(Globals&)> set, partly; Colour colour; };
    // Five locks stand on the left from 150 to 550 and five on the right from 1375 to 1775, a
    // hundred pixels apart. Where a set of flags is needed, `partly` leaves one out; for winql it
    // sets entry 2 alone, and the lock looks at entry 1.
    const Case cases[] = {
        {150, [](Globals& g) { g.winbr[1] = 1; }, nullptr, make_colour_rgb(255, 255, 128)},
        {250, dn_won, [](Globals& g) { dn_won(g); g.windn[2] = 0; }, make_colour_rgb(0, 255, 0)},
        {350, [](Globals& g) { g.winql[1] = 1; }, [](Globals& g) { g.winql[2] = 1; }, make_colour_rgb(128, 255, 255)},
        {450, sp_won, [](Globals& g) { sp_won(g); g.winsp[3] = 0; }, make_colour_rgb(255, 0, 255)},
        {550, [](Globals& g) { g.winnerpmitrixs = 1; }, nullptr, make_colour_rgb(128, 255, 128)},
        {1375, [](Globals& g) { g.winnerhalloweeen = 1; }, nullptr, make_colour_rgb(255, 255, 0)},
        {1475, classics_won, [](Globals& g) { classics_won(g); g.winner[4] = 0; }, make_colour_rgb(128, 0, 255)},
        {1575, [](Globals& g) { g.winnertelvan = 1; }, nullptr, make_colour_rgb(255, 128, 128)},
        {1675, [](Globals& g) { g.winneraventure = 1; }, nullptr, make_colour_rgb(255, 128, 0)},
        {1775, [](Globals& g) { g.winnerbeats = 1; }, nullptr, make_colour_rgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        MenuScene m;
        c.set(m.g());
        m.s.start("VAULT_MASTER");
        // One step is enough: a lock checks its flags in the room's first step, curtain or not,
        // goes at once and leaves a firework in its place.
        m.s.step();
        const std::vector<double> xs = lock_xs(m);
        EXPECT_EQ(xs.size(), 9u);
        EXPECT_EQ(std::find(xs.begin(), xs.end(), c.x), xs.end());
        const std::vector<Effect>& fx = m.s.world().effects().effects();
        // Exactly one effect also shows that the other nine locks fired nothing.
        ASSERT_EQ(fx.size(), 1u);
        EXPECT_EQ(fx[0].kind, DrawEffect::firework);
        EXPECT_EQ(fx[0].x, c.x);
        EXPECT_EQ(fx[0].y, 980);
        EXPECT_EQ(fx[0].size, 2);
        EXPECT_FALSE(fx[0].above);
        EXPECT_EQ(fx[0].colour, c.colour);
        if (c.partly) {
            MenuScene part;
            c.partly(part.g());
            part.s.start("VAULT_MASTER");
            part.s.step();
            EXPECT_EQ(lock_xs(part).size(), 10u) << "all of its set is needed";
        }
    }
}

TEST(VaultLocks, AllTenGoInTheFirstStepAndTheDoorSeesThemGone) {
    MenuScene m;
    every_lock_open(m.g());
    m.s.start("VAULT_MASTER");
    m.s.step();
    // No lock waits for another, so ten flags met together give ten fireworks in the same step.
    EXPECT_TRUE(lock_xs(m).empty());
    EXPECT_EQ(m.s.world().effects().size(), 10u);
    // The locks stand after the door in the room, so the door sees them gone in step 2.
    m.s.step();
    // The door's condition in this vault is that no lock is left. Its timer is therefore first set
    // in the second step; a different order in the room would move this by one step.
    EXPECT_GT(m.first(k::O_GG_03)->alarm[0], 0);
    m.settle();
    // The door can be used before its open frame shows, as in the other vaults. This one leads to
    // a room of its own and not to a clip.
    m.tap_and_leave(m.first(k::O_GG_03));
    EXPECT_EQ(m.room(), "QL_PARTY_TIME");
}

TEST(VaultLocks, ALockStaysOutsideTheMasterVaultAndComesBackOnTheNextVisit) {
    MenuScene m;
    m.g().winbr[1] = 1;
    m.s.start("VAULT_DARKNESS");
    // The place and the flag are those of the master vault's first lock, so in that room it would
    // go in the first step. Surviving three steps here shows that the check depends on the room.
    Instance* lock = m.s.world().create_instance(k::O_GG_02, 150, 980);
    m.s.step(3);
    EXPECT_TRUE(lock->alive());
    m.s.world().goto_room("VAULT_MASTER");
    // Going to a room takes one step and the lock's check comes in the next, hence two steps to
    // see nine locks.
    m.s.step(2);
    EXPECT_EQ(lock_xs(m).size(), 9u);
    m.s.world().goto_room("O_MENU_SELECT_MODE");
    m.s.step(2);
    m.s.world().goto_room("VAULT_MASTER");
    // Stopping after the step that enters shows all ten standing again: the lost lock is not
    // remembered, and the saved flag removes it anew on each visit.
    m.s.step();
    EXPECT_EQ(lock_xs(m).size(), 10u) << "back as the room starts";
    m.s.step();
    EXPECT_EQ(lock_xs(m).size(), 9u) << "and gone again at once";
}

TEST(VaultLocks, TheStateFileListsTheFireworks) {
    MenuScene m;
    m.g().winnerpmitrixs = 1;
    m.s.start("VAULT_MASTER");
    m.s.step();
    const std::string json = m.s.world().state_json();
    // The colour is written as hex in the order red, green, blue, so 128, 255, 128 becomes
    // #80FF80. The search stops before the value of the age, which depends on the step at which
    // the state is written.
    EXPECT_NE(json.find("\"effects\":[{\"kind\":\"firework\",\"x\":550,\"y\":980,\"size\":2,\"colour\":\"#80FF80\","
                        "\"above\":false,\"age\":"),
              std::string::npos)
        << json.substr(0, 400);
}

}  // namespace
}  // namespace ritmo
