// The vaults' texts: the five files against the counts and forms their keepers need, the
// reader's messages for each kind of bad line, a missing file, and the phrase match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/draw/font.h"
#include "game/state/assets.h"
#include "game/story/vault_texts.h"
#include "game/story/vaults.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// The file as the game reads it, with the problems it found.
VaultTexts read_vault(int vault, std::vector<DialogueProblem>& problems) {
    // The file is named after the vault's room, so renaming a room means renaming its text file
    // too.
    const std::string path = data_folder() + "/vaults/" + std::string(vault_row(vault).room) + ".txt";
    const std::string text = testing::slurp(path);
    EXPECT_FALSE(text.empty()) << path;
    // The master vault may hold five greetings and the others one; any greeting beyond that number
    // is reported as a problem.
    return parse_vault_texts(text, vault == vault_master ? 5 : 1, problems);
}

bool phrase_form(const std::string& p) {
    // The empty case must come first, as front() and back() need at least one character. Size
    // counts bytes, which equals characters here because the check below lets through plain ASCII
    // alone. Twenty is also the most the vault's box accepts from the keyboard, so a longer phrase
    // could not be typed there.
    if (p.empty() || p.size() > 20 || p.front() == ' ' || p.back() == ' ' || p.find("  ") != std::string::npos)
        return false;
    return std::all_of(p.begin(), p.end(), [](char c) {
        // The cast matters for accented letters: their UTF-8 bytes can be negative as plain char,
        // and isalnum is undefined for such values.
        return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '?' || c == ':' || c == '.';
    });
}

TEST(VaultTexts, EveryVaultHasItsCountsAndForms) {
    std::map<std::string, std::set<int>> vaults_of;   // each phrase, the vaults that hold it
    std::string all_keeper_text;
    std::vector<std::string> capitals;
    for (int v = 0; v < vault_count; ++v) {
        SCOPED_TRACE(std::string(vault_row(v).room));
        std::vector<DialogueProblem> problems;
        const VaultTexts t = read_vault(v, problems);
        // The message after the check is built only when it fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(problems.empty()) << problems.front().line << ": " << problems.front().what;
        EXPECT_EQ(t.greetings.size(), v == vault_master ? 5u : 1u);
        EXPECT_EQ(t.rebuffs.size(), 10u);
        // The keeper's dialogue needs exactly 19 replies: they fill slots 2 to 20, after the
        // greeting and the rebuff. This one is an assertion that stops the test, as a short list
        // would make the checks below misleading.
        ASSERT_EQ(t.phrases.size(), 19u);
        std::set<std::string> own;
        for (const VaultPhrase& p : t.phrases) {
            // A phrase listed twice in one vault would leave its second reply unreachable, because
            // the match takes the first row that fits.
            EXPECT_TRUE(own.insert(p.phrase).second) << "twice: " << p.phrase;
            EXPECT_TRUE(phrase_form(p.phrase)) << "[" << p.phrase << "]";
            vaults_of[p.phrase].insert(v);
            if (std::isupper(static_cast<unsigned char>(p.phrase.front()))) {
                capitals.push_back(p.phrase);
                EXPECT_EQ(v, 3) << p.phrase << ": only the adventure vault's begin with a capital";
            }
            const bool rest_lower = std::none_of(p.phrase.begin() + 1, p.phrase.end(),
                                                 [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
            EXPECT_TRUE(rest_lower) << p.phrase;
        }
        // What the keeper says is gathered here: greetings, rebuffs and replies, 30 texts in a
        // common vault and 34 in the master's. The phrases are what the player types, and they
        // have their own rules above.
        std::vector<std::string> texts = t.greetings;
        texts.insert(texts.end(), t.rebuffs.begin(), t.rebuffs.end());
        for (const VaultPhrase& p : t.phrases) texts.push_back(p.reply);
        for (const std::string& s : texts) {
            // Length is counted in code points, since an accented letter is two bytes in UTF-8 and
            // would make a Spanish text look longer than it is.
            const int n = code_points(s);
            EXPECT_TRUE(n >= 2 && n <= 58) << n << ": " << s;
            EXPECT_EQ(s.find('#'), std::string::npos) << s;
            EXPECT_TRUE(text_fault(s).empty()) << s;
            all_keeper_text += s;
        }
    }
    // Five vaults with 19 phrases each make 95 entries, so 50 distinct ones mean that many are
    // shared. These totals change with any edit of the text files and must be brought in line with
    // them.
    EXPECT_EQ(vaults_of.size(), 50u);
    EXPECT_EQ(capitals.size(), 2u);
    int twenty = 0, with_digits = 0, shared = 0;
    for (const auto& [phrase, vaults] : vaults_of) {
        twenty += phrase.size() == 20 ? 1 : 0;
        with_digits += std::any_of(phrase.begin(), phrase.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        shared += vaults.size() > 1 ? 1 : 0;
    }
    EXPECT_EQ(twenty, 1);
    EXPECT_EQ(with_digits, 3);
    EXPECT_GT(shared, 1);
    // Finding these byte sequences shows that the accents are in the files as UTF-8; a file saved
    // in another encoding would lose them.
    for (const char* letter : {"¿", "ñ", "á", "é", "í", "ó", "ú"})
        EXPECT_NE(all_keeper_text.find(letter), std::string::npos) << letter;
}

// Every letter the keepers use is in the font they speak in, and the longest text (the
// widest as the font measures it) stands inside the 1920-pixel room.
TEST(VaultTexts, TheFontHasEveryLetterAndTheWidestTextFits) {
    Scenario s;
    const FontRegistry* fonts = s.world().fonts();
    ASSERT_NE(fonts, nullptr);
    const int index = fonts->find("DARKNESS");
    // Get_or_fallback would quietly hand back another font if the name were not found, and the
    // widths below would then be measured in the wrong one.
    ASSERT_GE(index, 0);
    const Font& font = fonts->get_or_fallback(index);
    double widest = 0;
    std::string widest_text;
    for (int v = 0; v < vault_count; ++v) {
        std::vector<DialogueProblem> problems;
        const VaultTexts t = read_vault(v, problems);
        std::vector<std::string> texts = t.greetings;
        texts.insert(texts.end(), t.rebuffs.begin(), t.rebuffs.end());
        for (const VaultPhrase& p : t.phrases) texts.push_back(p.reply), texts.push_back(p.phrase);
        for (const std::string& text : texts) {
            // Code points are numbered from 1, so the loop runs up to and including the count.
            for (int i = 1; i <= code_points(text); ++i) {
                const std::string letter = code_point_at(text, i);
                EXPECT_TRUE(font.has_glyph(decode_utf8(letter)[0])) << "[" << letter << "] of " << text;
            }
            if (font.string_width(text) > widest) widest = font.string_width(text), widest_text = text;
        }
    }
    // Sixty pixels are kept free on either side, which leaves 1920 - 120 = 1800 for the text.
    EXPECT_LT(widest, 1920 - 2 * 60) << widest_text;
}

TEST(VaultTexts, EachBadLineIsToldWithItsLineAndTheRestIsRead) {
    const std::string text =
        "; a comment\n"
        "greeting Hola.\n"
        "rebuff No.\n"
        "saludo Hola\n"              // 4: unknown tag
        "phrase hola sin barra\n"    // 5: no "|"
        "rebuff \n"                  // 6: empty text
        "phrase |Nada\n"             // 7: empty phrase
        "phrase algo|\n"             // 8: empty reply
        "rebuff Un\x01 control\n"    // 9: a control character
        "rebuff Mal \xC3\x28\n"      // 10: not UTF-8
        "greeting Otra\n"            // 11: one greeting too many
        "\n"
        "phrase a|b|c\r\n";          // 13: the first "|" ends the phrase; the CR is the line's end
    std::vector<DialogueProblem> problems;
    const VaultTexts t = parse_vault_texts(text, 1, problems);
    struct Case { int line; const char* what; };
    const Case expected[] = {{4, "unknown tag"}, {5, "without \"|\""}, {6, "empty rebuff"}, {7, "empty phrase"},
                             {8, "empty reply"}, {9, "control character"}, {10, "not UTF-8"}, {11, "too many"}};
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(problems.size(), std::size(expected));
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].line, expected[i].line);
        EXPECT_NE(problems[i].what.find(expected[i].what), std::string::npos) << problems[i].what;
    }
    EXPECT_EQ(t.greetings, std::vector<std::string>{"Hola."});
    EXPECT_EQ(t.rebuffs, std::vector<std::string>{"No."});
    ASSERT_EQ(t.phrases.size(), 1u);
    EXPECT_EQ(t.phrases[0].phrase, "a");
    EXPECT_EQ(t.phrases[0].reply, "b|c");
}

TEST(VaultTexts, AFileIsToldByItsNameAndAMissingOneGivesAQuietVault) {
    // The folder holds one vault file out of five, with a fault on its second line. The phrase
    // after the fault is still read and becomes number 1.
    testing::TempFolder data;
    std::filesystem::create_directories(data.file("vaults"));
    {
        std::FILE* f = std::fopen(data.file("vaults/VAULT_DARKNESS.txt").c_str(), "wb");
        std::fputs("greeting Hola.\nphrase sin barra\nphrase hola|Buenas.\n", f);
        std::fclose(f);
    }
    ::testing::internal::CaptureStderr();
    load_vault_texts(data.path());
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The checks from here on let the test continue when they fail, so the reload at the end still
    // runs. The texts are shared by the whole program, and without it the later tests would find
    // nearly empty vaults.
    EXPECT_NE(err.find("data/vaults/VAULT_DARKNESS.txt:2: "), std::string::npos) << err;
    EXPECT_NE(err.find("data/vaults/VAULT_MASTER.txt: missing"), std::string::npos) << err;
    EXPECT_EQ(match_vault_phrase(vault_texts(0), "hola"), 1);
    EXPECT_TRUE(vault_texts(vault_master).greetings.empty());
    // An absent file leaves empty lists, and a match against them is 0 like any unknown phrase.
    EXPECT_EQ(match_vault_phrase(vault_texts(vault_master), "hola"), 0);
    load_vault_texts(data_folder());   // the game's own again, for the tests after
    EXPECT_EQ(vault_texts(vault_master).phrases.size(), 19u);
}

TEST(VaultTexts, AMatchIsExactAndFollowsListOrder) {
    VaultTexts t;
    // The result is the row's number counted from 1, with 0 for no match. "hola" stands twice and
    // gives 2, the first of its rows.
    t.phrases = {{"quien eres?", "r1"}, {"hola", "r2"}, {"hola", "r3"}, {"clave: sombra", "r4"}};
    struct Case { std::string typed; int reply; };
    // The near misses differ by a capital, a blank at either end, a missing mark or a missing
    // inner blank. The last one is twenty characters long and begins with a whole phrase, so
    // matching the beginning is not enough.
    for (const auto& [typed, reply] : {Case{"quien eres?", 1}, Case{"Quien eres?", 0}, Case{"quien eres? ", 0},
                                       Case{"quien eres", 0}, Case{"", 0}, Case{"hola", 2}, Case{" hola", 0},
                                       Case{"clave: sombra", 4}, Case{"clave:sombra", 0},
                                       Case{"quien eres?quien ere", 0}})
        EXPECT_EQ(match_vault_phrase(t, typed), reply) << "[" << typed << "]";
}

}  // namespace
}  // namespace ritmo
