// The clip room: typing and its blips, the picture's fades and page changes, the title
// card with its save-file key and route, the skip button and the music keeper.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "game/startup/save_file.h"
#include "game/state/kinds/startup.h"
#include "game/state/kinds/story.h"
#include "game/state/sounds.h"
#include "game/state/sprites/story.h"
#include "game/story/clip_player.h"
#include "game/story/dialogue.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// The clip room entered with clip `clip` in `language`; steps are counted from its start.
struct ClipRoom {
    Scenario s;
    std::uint64_t start = 0;

    ClipRoom(int clip, double language, double sound = 0, double storysalto = 0) { enter(clip, language, sound, storysalto); }
    // The room's name is fixed here, so the text handed in must define R_INTRO_STORY_SWAPPED. The
    // scenario takes the extra room in the initializer list, before enter() asks for it to be
    // started.
    explicit ClipRoom(const Scenario::ExtraRoom& room, int clip, double language) : s(room) {
        enter(clip, language, 0, 0, "R_INTRO_STORY_SWAPPED");
    }

    // The globals go in before the room starts, so its instances find clip, language, sound and
    // storysalto from their first step on. The step count is taken last, once the room stands, so
    // that t() is 0 on entry whatever the world has counted before.
    void enter(int clip, double language, double sound, double storysalto, std::string_view room = "R_INTRO_STORY") {
        s.g().secuencia = clip;
        s.g().lenguaje = language;
        s.g().sonido[0] = sound;
        s.g().storysalto = storysalto;
        s.start(room);
        start = s.world().step_count();
    }
    int t() { return static_cast<int>(s.world().step_count() - start); }
    obj_textboxIntro* box() { return static_cast<obj_textboxIntro*>(s.first(k::obj_textboxIntro)); }
    obj_story* picture() { return static_cast<obj_story*>(s.first(k::obj_story)); }
    bool card() { return s.world().exists(k::obj_title); }
    // Steps until the title card stands; the room step (from 1) in which it came.
    int run_to_card(int most = 20000) {
        // A card that fails to come is a failure but does not end the test: the step reached is
        // still returned, and the caller's comparison shows it.
        EXPECT_TRUE(s.step_until([&] { return card(); }, most));
        return t();
    }
    // Goes forward only. A step already passed returns at once, so callers ask for steps in rising
    // order.
    void step_to(int step) {
        while (t() < step) s.step();
    }
    int count(std::string_view what) {
        const auto& log = s.sound_log();
        return static_cast<int>(std::count(log.begin(), log.end(), std::string(what)));
    }
};

// The room step on which the card is due. A page of L characters takes 2L steps to type and 88 to
// wait and fade, plus what the caller adds. Clip 1 in language 1 has 48, 92, 90, 45 and 48
// characters, 323 in all, so the card is due on 646 + 5 * 88 = 1086.
int card_step(int clip, double language, int per_page_extra) {
    int sum = 0;
    for (const std::string& page : clip_pages(clip, language)) sum += 2 * code_points(page) + 88 + per_page_extra;
    return sum;
}

// Follows one page through its whole life, which is where the 88 in card_step() comes from. Typing
// ends on step 2L, the picture loses 0.05 alpha a step from 2L + 61, changes its frame on 2L + 80
// at alpha 0.1 and gains 0.1 a step up to 0.9 on 2L + 88, where the text turns to the next page.
// With L = 48 these are steps 96, 157, 176 and 184.
TEST(ClipPlayer, APageOfLCharactersTypesTwoStepsACharacterThenWaitsFadesAndTurnsThePicture) {
    ClipRoom c(1, 1);
    const std::string page = clip_pages(1, 1)[0];
    const int L = code_points(page);
    ASSERT_EQ(L, 48);
    // The integer division gives the characters due: none on step 1, one on steps 2 and 3, all 48
    // on step 96.
    for (int t = 1; t <= 2 * L; ++t) {
        c.step_to(t);
        ASSERT_EQ(c.box()->message_draw, first_code_points(page, t / 2)) << "step " << t;
    }
    EXPECT_EQ(c.box()->message_draw, page) << "all 48 on step 96";
    c.step_to(2 * L + 60);
    EXPECT_DOUBLE_EQ(c.picture()->image_alpha, 1);
    EXPECT_EQ(c.picture()->transition, 0);
    c.step_to(2 * L + 61);
    EXPECT_EQ(c.picture()->transition, 1) << "the fade-out starts 61 steps after the page is typed";
    EXPECT_NEAR(c.picture()->image_alpha, 0.95, 1e-9);
    c.step_to(2 * L + 79);
    // Nineteen steps of 0.05 leave the picture at 0.05, still on its old frame, so the change of
    // picture falls where it can hardly be seen.
    EXPECT_DOUBLE_EQ(c.picture()->image_index, 0);
    c.step_to(2 * L + 80);
    EXPECT_DOUBLE_EQ(c.picture()->image_index, 1);
    EXPECT_NEAR(c.picture()->image_alpha, 0.1, 1e-9);
    c.step_to(2 * L + 87);
    EXPECT_EQ(c.box()->message_current, 0);
    c.step_to(2 * L + 88);
    EXPECT_EQ(c.box()->message_current, 1) << "released at 0.9 and seen in the same step";
    EXPECT_EQ(c.box()->message_draw, "");
    c.step_to(2 * L + 89);
    EXPECT_EQ(c.box()->message_draw, "") << "half a character";
    c.step_to(2 * L + 90);
    EXPECT_EQ(c.box()->message_draw, first_code_points(clip_pages(1, 1)[1], 1));
}

TEST(ClipPlayer, TheCardComesWhenTheSumOfThePagesSaysInEitherInstanceOrder) {
    {
        ClipRoom c(1, 1);
        EXPECT_EQ(c.run_to_card(), card_step(1, 1, 0)) << "picture first: next page on the release step";
    }
    // The text box made before the picture sees each release one step late.
    const Scenario::ExtraRoom swapped{"room R_INTRO_STORY_SWAPPED\nsize 1920 1080\nspeed 60\nscreen 889 500\n"
                                      "view 0 0 1920 1080\ninstance obj_textboxIntro 200 650\n"
                                      "instance obj_story 960 330\ninstance O_SKIP_STORY 1760 1000\n"
                                      "instance obj_music 0 0\n",
                                      ""};
    // The late step counts once a page. Language 2 has 43, 95, 78, 43 and 40 characters, so the
    // card is due on 2 * 299 + 5 * 89 = 1043, where the usual order would give 1038.
    ClipRoom c(swapped, 1, 2);
    EXPECT_EQ(c.run_to_card(), card_step(1, 2, 1));
}

// Counts a page at each change of message_current, starting from 1 because the first page is up on
// entry. The picture starts on frame 0 and moves on after every page, the last one included, so
// five pages end on frame 5 and not 4.
TEST(ClipPlayer, ClipFourShowsEightPagesAndEndsOnFrameEightTheOthersOnFive) {
    for (int clip = 1; clip <= 6; ++clip) {
        for (double language : {1.0, 2.0}) {
            ClipRoom c(clip, language);
            int pages_seen = 1;
            double last_frame = 0;
            double page = 0;
            while (!c.card() && c.t() < 20000) {
                // Read before the step, because the picture is gone once the card stands; what
                // remains is the frame of the last step before the card. For the same reason box()
                // is tested for null after the step.
                last_frame = c.picture()->image_index;
                c.s.step();
                if (c.box() && c.box()->message_current != page) page = c.box()->message_current, ++pages_seen;
            }
            const int pages = clip == 4 ? 8 : 5;
            EXPECT_EQ(pages_seen, pages) << clip << " " << language;
            EXPECT_DOUBLE_EQ(last_frame, pages) << "one frame on after each page";
        }
    }
    // The last release comes after the picture's last frame change.
    ClipRoom c(4, 2);
    double frame = 0;
    while (!c.card()) {
        frame = c.picture()->image_index;
        c.s.step();
    }
    EXPECT_DOUBLE_EQ(frame, 8);
}

// Index 6 is the seventh page. Its 49 characters include the closing carriage return and line
// feed, each typed in two steps like a letter, so the page is full 98 steps after the one that
// turned to it.
TEST(ClipPlayer, TheSeventhEnglishPageOfClipFourTypesItsCarriageReturnAndLineFeed) {
    ClipRoom c(4, 2);
    c.s.step_until([&] { return c.box()->message_current == 6; }, 20000);
    const std::string page = clip_pages(4, 2)[6];
    c.s.step(2 * 49);
    EXPECT_EQ(c.box()->message_draw, page);
    EXPECT_EQ(c.box()->message_length, 49);
}

// Notes each step on which the sound log grew and compares it with the characters. Character i
// shows on step 2i, so in "Once upon" the letters sound on 2, 4, 6 and 8, the blank on 10 is
// silent and the u sounds on 12. The four steps past the last character would catch a blip after
// the page is full.
TEST(ClipPlayer, ACharacterSoundsOnTheStepItShowsASpaceIsSilentAndTheNextSoundsAtOnce) {
    ClipRoom c(1, 2);
    const std::string page = clip_pages(1, 2)[0];   // "Once upon a time..."
    std::vector<int> blips;
    int before = 0;
    for (int t = 1; t <= 2 * code_points(page) + 4; ++t) {
        c.step_to(t);
        const int now = c.count("play snd_text");
        if (now > before) blips.push_back(t);
        before = now;
    }
    std::vector<int> expected;
    for (int i = 1; i <= code_points(page); ++i)
        if (code_point_at(page, i) != " ") expected.push_back(2 * i);
    EXPECT_EQ(blips, expected);
}

// A sonido[0] of 1 is the off state. The clip runs right to its card, so music starting on a later
// step would be caught as well as music starting on entry.
TEST(ClipPlayer, WithSoundOffTheMusicNeverStartsButTheBlipsAndTheCardSoundPlay) {
    ClipRoom c(1, 1, /*sound=*/1);
    c.run_to_card();
    EXPECT_EQ(c.count("play msc_story"), 0);
    EXPECT_GT(c.count("play snd_text"), 0);
    EXPECT_EQ(c.count("play snd_impact"), 1);
}

TEST(ClipPlayer, APageWithAccentsShowsWholeLettersEveryStep) {
    ClipRoom c(1, 1);
    c.s.step_until([&] { return c.box() && c.box()->message_current == 4; }, 20000);
    const std::string page = clip_pages(1, 1)[4];   // «¡Sígueme!» ...
    // Guards the test itself: í takes two bytes in UTF-8, and on a page without such a letter a
    // cut by bytes would pass too.
    ASSERT_NE(page.find("í"), std::string::npos);
    for (int i = 1; i <= code_points(page); ++i) {
        c.s.step(2);
        EXPECT_EQ(code_points(c.box()->message_draw), i);
        EXPECT_EQ(c.box()->message_draw, first_code_points(page, i));
    }
}

// Clip 1 goes on to R_STORY_01 only when storysalto is 0; with 1 it returns to the clips menu like
// the other clips. Numbers 0 and 7, just outside the six, must still get a card and leave by the
// menu route, not stay in the room.
TEST(TitleCard, LeadsOnByClipAndWhereItWasStarted) {
    struct Case {
        int clip;
        double storysalto;
        const char* room;
    };
    for (const Case& r : {Case{1, 0, "R_STORY_01"}, Case{1, 1, "O_MENU_CLIPS"}, Case{2, 0, "O_MENU_CLIPS"},
                          Case{3, 0, "O_MENU_CLIPS"}, Case{4, 1, "O_MENU_CLIPS"}, Case{5, 0, "O_MENU_CLIPS"},
                          Case{6, 0, "O_MENU_CLIPS"}, Case{0, 0, "O_MENU_CLIPS"}, Case{7, 0, "O_MENU_CLIPS"}}) {
        SCOPED_TRACE(r.clip);
        ClipRoom c(r.clip, 1, 0, r.storysalto);
        const int at = c.run_to_card();
        if (r.clip < 1 || r.clip > 6) {
            EXPECT_EQ(at, 1) << "no pages: the card at the text box's first step";
        }
        const Instance* card = c.s.first(k::obj_title);
        EXPECT_DOUBLE_EQ(card->image_xscale, 0.8);
        EXPECT_DOUBLE_EQ(card->x, 960);
        EXPECT_DOUBLE_EQ(card->y, 330);
        EXPECT_DOUBLE_EQ(card->image_index, r.clip);
        EXPECT_FALSE(c.s.world().exists(k::obj_story) || c.s.world().exists(k::obj_textboxIntro) ||
                     c.s.world().exists(k::O_SKIP_STORY) || c.s.world().exists(k::obj_music));
        // The card holds the room for 60 steps: still there after 59, gone on the next.
        c.s.step(59);
        EXPECT_EQ(c.s.room(), "R_INTRO_STORY");
        c.s.step(1);
        EXPECT_EQ(c.s.room(), r.room);
    }
}

TEST(TitleCard, MarksItsClipSeenByDeletingAndWritingItsOneKeyAndWritesNothingForOtherNumbers) {
    ClipRoom c(3, 1);
    const std::string ini = c.s.save_folder().file("data.ini");
    {
        // Written and closed before the card comes, so that its save meets a file which already
        // has keys, one of them for another clip.
        std::FILE* f = std::fopen(ini.c_str(), "wb");
        std::fputs("[clips]\nglobal.clip[3]=0\nglobal.clip[4]=1\n[perfil]\nglobal.sonido[00]=0\n", f);
        std::fclose(f);
    }
    c.run_to_card();
    EXPECT_EQ(c.s.g().clip[3], 1);
    // The key now stands after clip[4], because it was deleted and then added at the end of its
    // section. The other key and the other section keep their text.
    EXPECT_EQ(testing::slurp(ini), "[clips]\nglobal.clip[4]=1\nglobal.clip[3]=1\n[perfil]\nglobal.sonido[00]=0\n");
    for (int clip : {0, 7}) {
        ClipRoom none(clip, 1);
        none.run_to_card();
        EXPECT_TRUE(testing::slurp(none.s.save_folder().file("data.ini")).empty()) << clip;
    }
}

TEST(TitleCard, ThePictureAndTheSkipFrameFollowTheLanguageAnyValueButOneEnglish) {
    struct Case {
        double language;
        int card, skip_frame;
    };
    // The value 0 shows that English is the fallback and not just the meaning of 2. Title picture,
    // skip frame and pages have to agree on it.
    for (const Case& r : {Case{1, spr::spr_title, 0}, Case{2, spr::spr_tittle_eng, 1}, Case{0, spr::spr_tittle_eng, 1}}) {
        ClipRoom c(2, r.language);
        c.s.step(2);
        EXPECT_DOUBLE_EQ(c.s.first(k::O_SKIP_STORY)->image_index, r.skip_frame);
        EXPECT_DOUBLE_EQ(c.s.first(k::O_SKIP_STORY)->image_alpha, 1) << "shown after two steps";
        EXPECT_EQ(c.box()->message.size(), 5u) << "a language of 0 plays the English pages";
        c.run_to_card();
        EXPECT_EQ(c.s.first(k::obj_title)->sprite_index, r.card);
    }
}

TEST(SkipButton, EndsTheClipOnTheReleaseStepOnTheFirstPageDuringTheWaitAndDuringAFade) {
    for (int when : {10, 96 + 30, 96 + 70}) {
        SCOPED_TRACE(when);
        ClipRoom c(3, 1);
        c.s.step(when);
        const Instance* skip = c.s.first(k::O_SKIP_STORY);
        // The script counts the world's steps, not the room's, so the press is put on the very
        // next step and the release on the one after. The press alone must leave the clip running.
        const std::uint64_t t = c.s.world().step_count() + 1;
        c.s.script(std::to_string(t) + " press 0 1760 1000\n" + std::to_string(t + 1) + " release 0 1760 1000\n");
        ASSERT_NE(skip, nullptr);
        c.s.step(1);
        EXPECT_FALSE(c.card());
        c.s.step(1);
        EXPECT_TRUE(c.card()) << "the card in the step of the release";
        // A skipped clip is marked seen just as one that played to its end.
        EXPECT_EQ(c.s.g().clip[3], 1);
        EXPECT_DOUBLE_EQ(c.s.first(k::obj_title)->x, 960);
        c.s.step(60);
        EXPECT_EQ(c.s.room(), "O_MENU_CLIPS");
    }
}

TEST(MusicKeeper, StopsTheOtherTracksAndStartsTheStoryMusicAgainWhenItEndsNeverWithSoundOff) {
    ClipRoom c(1, 1);
    c.s.world().audio().play(snd::Menu_SC, 10, true);
    c.s.world().audio().play(snd::SOUND_MUERTE, 10, false);
    c.s.step(1);
    EXPECT_FALSE(c.s.world().audio().is_playing(snd::Menu_SC));
    EXPECT_FALSE(c.s.world().audio().is_playing(snd::SOUND_MUERTE));
    EXPECT_TRUE(c.s.world().audio().is_playing(snd::msc_story));
    EXPECT_TRUE(c.s.world().cursor_visible);
    c.s.world().audio().stop(snd::msc_story);   // as if it had ended
    c.s.step(1);
    EXPECT_TRUE(c.s.world().audio().is_playing(snd::msc_story));
    EXPECT_EQ(c.count("play msc_story"), 2);
    // The setting counts while the clip runs, not only on entry. Turned off here, it keeps the
    // stopped track silent for five steps, where a single step brought it back before.
    c.s.g().sonido[0] = 1;
    c.s.world().audio().stop(snd::msc_story);
    c.s.step(5);
    EXPECT_FALSE(c.s.world().audio().is_playing(snd::msc_story));
}

}  // namespace
}  // namespace ritmo
