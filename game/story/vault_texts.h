// game/story/vault_texts.h
// What each vault's keeper says, read from data/vaults/ROOM.txt when the game starts.
// A line is "greeting TEXT", "rebuff TEXT" or "phrase PHRASE|REPLY" (the first "|" ends
// the phrase); TEXT is all that follows the tag's blank, and nothing is trimmed. Blank
// lines and lines that start with ';' are comments. A line that cannot be taken (an
// unknown tag, a phrase without "|", an empty text, a control character, bytes that are
// not UTF-8, one more than a vault holds) is told on standard error as
// "FILE:LINE: what is wrong" and skipped; the vault answers with what it read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/story/dialogue.h"

namespace ritmo {

// The most of each a vault holds: one greeting (five in the master vault), ten rebuffs,
// nineteen phrases each with its reply.
inline constexpr int vault_greetings_most = 5;
inline constexpr int vault_rebuffs_most = 10;
inline constexpr int vault_phrases_most = 19;

struct VaultPhrase {
    std::string phrase, reply;
};

struct VaultTexts {
    std::vector<std::string> greetings, rebuffs;
    std::vector<VaultPhrase> phrases;   // in list order
};

// Reads one file's text; `greetings_most` is 1, or 5 for the master vault.
VaultTexts parse_vault_texts(std::string_view text, int greetings_most, std::vector<DialogueProblem>& problems);

// Reads every vault's file under the data folder, telling each problem with the file
// named as "data/vaults/ROOM.txt"; a missing file is told once and its vault says nothing.
void load_vault_texts(const std::string& data_folder);
// The texts of vault 0 to 4 as last read; empty for any other number.
const VaultTexts& vault_texts(int vault);
// Replaces what vault `vault` says (tests).
void set_vault_texts(int vault, VaultTexts texts);

// The phrase list's reply index (1 to 19) for `typed` in list order, by exact equality
// (case, blanks and signs count; the empty text and one longer than any phrase never
// match); 0 when none is equal.
int match_vault_phrase(const VaultTexts& texts, std::string_view typed);

}  // namespace ritmo
