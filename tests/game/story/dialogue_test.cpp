// The clips' dialogue: the six files against the page table in both languages, the
// reader's bad lines and a missing file, and typing by code points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/font.h"
#include "game/registry.h"
#include "game/state/assets.h"
#include "game/story/dialogue.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

// One clip's page lengths in each language, in page order. They are counted in code points, not
// bytes, as the typing in the clip room is.
struct ClipCase {
    int clip;
    std::vector<int> spanish, english;
};

// Both languages of a clip have the same number of pages, eight for clip 4 and five for the
// others. The clip room's timing rests on these lengths: a page that grows by one character brings
// the card two steps later.
const ClipCase page_table[] = {
    {1, {48, 92, 90, 45, 48}, {43, 95, 78, 43, 40}},
    {2, {137, 92, 136, 183, 71}, {128, 96, 124, 176, 62}},
    {3, {139, 94, 94, 49, 47}, {141, 92, 92, 48, 35}},
    {4, {90, 91, 89, 91, 21, 131, 46, 25}, {87, 82, 93, 72, 20, 121, 49, 31}},
    {5, {13, 118, 144, 46, 9}, {15, 119, 155, 49, 6}},
    {6, {46, 46, 129, 95, 21}, {35, 49, 148, 98, 17}},
};

// The text box stands at x 200 of the 1920-wide clip room and the skip button's left
// edge at 1630; the dialogue keeps to the picture's width, 200 to 1720.
constexpr double text_area_width = 1520;

// Checks each page for its length and for its fit on screen, measured with the dialogue font
// itself. A page may take one to four lines, and no line may be wider than the text area.
TEST(StoryDialogue, EveryClipMeetsThePageTableInBothLanguagesAndFitsTheTextArea) {
    const GameAssets& a = game_assets();
    const Font* font = a.fonts.get(a.fonts.find("fnt_dialogo"));
    // Both checks end the test at once, because the line widths further down are measured through
    // this pointer.
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->is_loaded());
    for (const ClipCase& c : page_table) {
        for (int language : {1, 2}) {
            const std::vector<int>& lengths = language == 1 ? c.spanish : c.english;
            const std::vector<std::string>& pages = clip_pages(c.clip, language);
            SCOPED_TRACE("clip " + std::to_string(c.clip) + " language " + std::to_string(language));
            // Has to stop the test on a mismatch, as the loop below uses one index for both lists.
            ASSERT_EQ(pages.size(), lengths.size());
            for (std::size_t i = 0; i < pages.size(); ++i) {
                SCOPED_TRACE("page " + std::to_string(i + 1) + ": " + pages[i]);
                EXPECT_EQ(code_points(pages[i]), lengths[i]);
                const std::vector<std::u32string> lines = text_lines(pages[i]);
                EXPECT_GE(lines.size(), 1u);
                EXPECT_LE(lines.size(), 4u);
                for (const std::u32string& line : lines) EXPECT_LE(font->line_width(line), text_area_width);
            }
        }
    }
    const std::string& crlf = clip_pages(4, 2)[6];
    // Without two bytes to take, size() - 2 would wrap round to a huge number and substr() would
    // throw.
    ASSERT_GE(crlf.size(), 2u);
    EXPECT_EQ(crlf.substr(crlf.size() - 2), "\r\n");
    EXPECT_EQ(clip_pages(4, 2)[5].find('\r'), std::string::npos);
}

TEST(StoryDialogue, AnyLanguageButSpanishReadsTheEnglishPagesAndAClipOutsideTheSixHasNone) {
    game_assets();   // the game reads the dialogue as it starts
    EXPECT_EQ(clip_pages(1, 0), clip_pages(1, 2));
    EXPECT_EQ(clip_pages(1, 7), clip_pages(1, 2));
    // Keeps the two comparisons above from passing for the wrong reason, such as every list being
    // empty or the language being ignored.
    EXPECT_NE(clip_pages(1, 1), clip_pages(1, 2));
    for (int clip : {0, 7, -1}) EXPECT_TRUE(clip_pages(clip, 1).empty()) << clip;
}

TEST(StoryDialogueReader, EachBadLineIsToldWithItsNumberAndSkippedAndTheGoodOnesRead) {
    const std::string text =
        "; a comment\n"
        "es Hola#mundo\r\n"          // 2: the editor's carriage return is dropped
        "\n"
        "fr Bonjour\n"               // 4: unknown tag
        "en Tab\\there\n"            // 5: bad escape
        "en Raw\x01here\n"           // 6: control character
        "es Mal \xC3\x28 byte\n"     // 7: not UTF-8
        "en Two\\r\\nlines \\\\ ok\n"
        "es\n"                       // 9: a tag with no blank
        "en  leading blank kept\n"
        "es ¿Qué? ¡Sí! ñ";            // 11, no final line feed
    std::vector<DialogueProblem> problems;
    const ClipDialogue d = parse_dialogue(text, problems);
    EXPECT_EQ(d.spanish, (std::vector<std::string>{"Hola#mundo", "¿Qué? ¡Sí! ñ"}));
    EXPECT_EQ(d.english, (std::vector<std::string>{"Two\r\nlines \\ ok", " leading blank kept"}));
    std::vector<int> lines;
    for (const DialogueProblem& p : problems) lines.push_back(p.line);
    EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 7, 9}));
    // Stops the test before the list is read by index.
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_NE(problems[0].what.find("unknown tag \"fr\""), std::string::npos) << problems[0].what;
    EXPECT_NE(problems[1].what.find("escape \\t"), std::string::npos) << problems[1].what;
    EXPECT_NE(problems[2].what.find("control character"), std::string::npos) << problems[2].what;
    EXPECT_NE(problems[3].what.find("not UTF-8"), std::string::npos) << problems[3].what;
}

// The loader takes the path to open and a separate name to report, and only the second may appear
// in the messages. The good lines on both sides of the bad one are kept, and a missing file is
// told and gives empty lists, not a failure.
TEST(StoryDialogueReader, AFileIsToldByItsDataNameAndAMissingOneGivesNoPages) {
    testing::TempFolder folder;
    {
        std::FILE* f = std::fopen(folder.file("clip_3.txt").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("es Bien\nxx Mal\nen Fine\n", f);
        // Closed before the loader opens the file, so that the text is really on disk.
        std::fclose(f);
    }
    ::testing::internal::CaptureStderr();
    const ClipDialogue d = load_dialogue_file(folder.file("clip_3.txt"), "data/story/clip_3.txt");
    const ClipDialogue none = load_dialogue_file(folder.file("clip_9.txt"), "data/story/clip_9.txt");
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(d.spanish, std::vector<std::string>{"Bien"});
    EXPECT_EQ(d.english, std::vector<std::string>{"Fine"});
    EXPECT_NE(told.find("data/story/clip_3.txt:2: unknown tag"), std::string::npos) << told;
    EXPECT_NE(told.find("data/story/clip_9.txt: missing"), std::string::npos) << told;
    EXPECT_TRUE(none.spanish.empty());
    EXPECT_TRUE(none.english.empty());
}

// The page has 5 letters in 7 bytes, as ¿ and é take two each. Asking for 9 gives the whole page.
// code_point_at() counts from 1, so 0 and 6 both lie outside and give an empty string.
TEST(StoryTyping, APageIsCutByCodePointsNeverInsideALetter) {
    const std::string page = "¿Qué?";
    EXPECT_EQ(code_points(page), 5);
    EXPECT_EQ(first_code_points(page, 0), "");
    EXPECT_EQ(first_code_points(page, 1), "¿");
    EXPECT_EQ(first_code_points(page, 3), "¿Qu");
    EXPECT_EQ(first_code_points(page, 4), "¿Qué");
    EXPECT_EQ(first_code_points(page, 9), page);
    EXPECT_EQ(code_point_at(page, 4), "é");
    EXPECT_EQ(code_point_at(page, 0), "");
    EXPECT_EQ(code_point_at(page, 6), "");
}

}  // namespace
}  // namespace ritmo
