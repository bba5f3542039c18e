// game/story/dialogue.h
// The clips' dialogue, read from data/story/clip_K.txt when the game starts. A line
// "es TEXT" or "en TEXT" is one page of that language, pages in file order; TEXT is all
// that follows the first blank. Blank lines and lines that start with ';' are comments.
// In TEXT '#' breaks the drawn line, and "\r", "\n" and "\\" stand for a carriage
// return, a line feed and a backslash. Any other line is told on standard error as
// "FILE:LINE: what is wrong" and skipped, so one bad line costs only its page.
// A page's length is counted in code points: typing shows whole letters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ritmo {

inline constexpr int story_clip_count = 6;

struct ClipDialogue {
    std::vector<std::string> spanish, english;   // UTF-8 pages, escapes read
};

struct DialogueProblem {
    int line;            // from 1
    std::string what;
};

// Reads one file's text; `problems` gets one entry per skipped line.
ClipDialogue parse_dialogue(std::string_view text, std::vector<DialogueProblem>& problems);

// Reads clip_K.txt (K 1 to 6) under `folder`, telling each problem on standard error
// with the file named as `label`; a missing file is told once and gives no pages.
ClipDialogue load_dialogue_file(const std::string& path, const std::string& label);

// The six clips, read once from the data folder by the story's registration.
void load_story_dialogue(const std::string& data_folder);
// The pages of clip `clip` in language `lenguaje` (1 Spanish; any other value English);
// empty for a clip outside 1 to 6, or one whose file is missing.
const std::vector<std::string>& clip_pages(int clip, double lenguaje);

// What is wrong with a line of our data files, "" when nothing is: bytes that are not
// UTF-8 (the first of them named), or else a raw control character.
std::string utf8_fault(std::string_view text);
std::string text_fault(std::string_view text);

// Code points of a UTF-8 text; the first `n` of them, as UTF-8; the n-th (from 1).
int code_points(std::string_view utf8);
std::string first_code_points(std::string_view utf8, int n);
std::string code_point_at(std::string_view utf8, int n);

}  // namespace ritmo
