/*
 * Reads what each vault's keeper says from a text file named after the vault's room, and finds the
 * reply to a typed phrase. Loading splits a file into lines and sorts each by its first word into
 * greetings, rebuffs or phrases; a faulty line is reported with its number and skipped, and the
 * rest still count. All vaults share one table, which stays empty until it is loaded or set.
 */
#include "game/story/vault_texts.h"

#include <array>
#include <cstdio>

#include "engine/io/files.h"
#include "game/story/vaults.h"

namespace ritmo {

namespace {

std::array<VaultTexts, vault_count>& all_texts() {
    static std::array<VaultTexts, vault_count> texts;
    return texts;
}

// One content line into `v`; "" when it was taken, else what is wrong with it.
std::string take_line(std::string_view line, int greetings_most, VaultTexts& v) {
    if (std::string what = text_fault(line); !what.empty()) return what;
    const std::size_t blank = line.find(' ');
    const std::string_view tag = line.substr(0, blank);
    // Only the first blank separates, so later ones stay in the text; a tag alone on its line
    // gives an empty text.
    const std::string_view text = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
    if (tag == "greeting" || tag == "rebuff") {
        if (text.empty()) return "an empty " + std::string(tag);
        const bool greeting = tag == "greeting";
        std::vector<std::string>& list = greeting ? v.greetings : v.rebuffs;
        const int most = greeting ? greetings_most : vault_rebuffs_most;
        if (static_cast<int>(list.size()) >= most)
            return "one " + std::string(tag) + " too many (a vault has " + std::to_string(most) + ")";
        list.emplace_back(text);
        return {};
    }
    if (tag == "phrase") {
        // The first bar splits the line: "phrase a|b|c" gives the phrase "a" and the reply "b|c".
        const std::size_t bar = text.find('|');
        if (bar == std::string_view::npos) return "a phrase without \"|\" before its reply";
        if (bar == 0) return "an empty phrase";
        if (bar + 1 == text.size()) return "an empty reply";
        if (static_cast<int>(v.phrases.size()) >= vault_phrases_most)
            return "one phrase too many (a vault has " + std::to_string(vault_phrases_most) + ")";
        v.phrases.push_back({std::string(text.substr(0, bar)), std::string(text.substr(bar + 1))});
        return {};
    }
    return "unknown tag \"" + std::string(tag) + "\" (a line starts with \"greeting \", \"rebuff \" or \"phrase \")";
}

}  // namespace

VaultTexts parse_vault_texts(std::string_view text, int greetings_most, std::vector<DialogueProblem>& problems) {
    VaultTexts v;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so reported numbers match the file.
        ++number;
        // The carriage return that some editors leave before the line feed.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The blank test must come first, since front() needs a line that is not empty. Lines are
        // not trimmed: an indented ";" is no comment but an unknown tag.
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == ';') continue;
        if (std::string what = take_line(line, greetings_most, v); !what.empty()) problems.push_back({number, what});
    }
    return v;
}

void load_vault_texts(const std::string& data_folder) {
    for (int vault = 0; vault < vault_count; ++vault) {
        const std::string name = "vaults/" + std::string(vault_row(vault).room) + ".txt";
        const std::string label = "data/" + name;
        VaultTexts& v = all_texts()[static_cast<std::size_t>(vault)];
        // Emptied before reading, so a missing file leaves no texts from an earlier load.
        v = {};
        const std::optional<std::string> text = read_whole_file(data_folder + "/" + name);
        if (!text) {
            std::fprintf(stderr, "%s: missing; its keeper says nothing\n", label.c_str());
            continue;
        }
        std::vector<DialogueProblem> problems;
        v = parse_vault_texts(*text, vault == vault_master ? vault_greetings_most : 1, problems);
        for (const DialogueProblem& p : problems) std::fprintf(stderr, "%s:%d: %s\n", label.c_str(), p.line, p.what.c_str());
    }
}

const VaultTexts& vault_texts(int vault) {
    static const VaultTexts none;
    return vault < 0 || vault >= vault_count ? none : all_texts()[static_cast<std::size_t>(vault)];
}

void set_vault_texts(int vault, VaultTexts texts) {
    if (vault >= 0 && vault < vault_count) all_texts()[static_cast<std::size_t>(vault)] = std::move(texts);
}

// The comparison is exact, case and spaces included, and the first of equal phrases wins. The
// answer counts from 1, leaving 0 for no match: the second phrase gives 2, the send button stores
// 3, and g.dialogo[3] holds that phrase's reply.
int match_vault_phrase(const VaultTexts& texts, std::string_view typed) {
    if (typed.empty()) return 0;
    for (std::size_t i = 0; i < texts.phrases.size(); ++i)
        if (texts.phrases[i].phrase == typed) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace ritmo
