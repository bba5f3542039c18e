/*
 * Turns a stage's cue file into a StageScript and keeps the result for later calls. stage_script
 * looks in the kept scripts under a lock, and on a miss reads the file and passes the text to
 * read_stage_script, which feeds a Reader line by line in file order and then calls finish.
 * Reading goes on after a bad line, so one run reports problems from several lines, and a single
 * one makes the script unplayable. Order in the file matters: frames may not go back, and a cue's
 * rest sees only the set lines above it.
 */
#include "game/beatgame/cues.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include "engine/io/files.h"
#include "engine/io/text_lines.h"
#include "game/state/assets.h"

namespace ritmo::beat {

namespace {

// Returns views into the line, valid only as long as the text behind it. A carriage return counts
// as a blank, so files with CRLF line ends read the same.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be a finite number: 1.5x and inf are refused, and so is +1, since from_chars
// takes no plus sign.
std::optional<double> number(std::string_view t) {
    if (t.empty()) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Nine characters at most, so the value always fits an int. A minus sign passes, which is why the
// lower bound has to be tested afterwards.
std::optional<int> whole(std::string_view t) {
    if (t.empty() || t.size() > 9) return std::nullopt;
    int v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

// A timer of the set a cue's "rest" writes: emitter 1 to 3 with its slot, or 0 with a
// block timer.
using Timer = std::pair<int, int>;

// "E.K" (a slot), "BK" (a block timer).
std::optional<Timer> timer_name(std::string_view t) {
    // 2.3 becomes {2, 3} and B4 becomes {0, 4}. Only the form is tested here; check_timer tests
    // the ranges.
    if (t.size() >= 2 && t[0] == 'B') {
        auto k = whole(t.substr(1));
        if (!k) return std::nullopt;
        return Timer{0, *k};
    }
    const std::size_t dot = t.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    auto e = whole(t.substr(0, dot)), k = whole(t.substr(dot + 1));
    if (!e || !k) return std::nullopt;
    return Timer{*e, *k};
}

// An empty result means the timer is in range; otherwise it is the message to report.
std::string check_timer(const Timer& t) {
    if (t.first != 0 && (t.first < 1 || t.first > 3)) return "no emitter " + std::to_string(t.first) + " (1 to 3)";
    if (t.second < 1 || t.second > 7) return "no timer " + std::to_string(t.second) + " (1 to 7)";
    return {};
}

// Holds the state between lines: the script so far, the set for rest and the last frame. It keeps
// references to the sound test and the problem list, so both must outlive it.
class Reader {
public:
    Reader(const std::function<bool(std::string_view)>& is_sound, std::vector<CueProblem>& problems)
        : is_sound_(is_sound), problems_(problems) {}

    void line(int n, std::string_view text) {
        line_ = n;
        if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        const std::vector<std::string_view> w = words_of(text);
        if (w.empty()) return;
        const std::string_view head = w[0];
        if (head == "cue") return cue(w);
        if (w.size() != 2 && head != "set") return problem("'" + std::string(head) + "' takes one value");
        if (head == "song") {
            if (!is_sound_(w[1])) return problem("no sound named '" + std::string(w[1]) + "'");
            script_.song = std::string(w[1]);
        } else if (head == "theme") {
            auto k = whole(w[1]);
            if (!k || *k < 0 || *k > 10) return problem("theme '" + std::string(w[1]) + "' is not 0 to 10");
            script_.theme = *k;
        } else if (head == "counter") {
            if (w[1] == "always") script_.counter_always = true;
            else if (w[1] == "player") script_.counter_always = false;
            else return problem("counter is 'player' or 'always'");
        } else if (head == "factor") {
            auto v = number(w[1]);
            if (!v) return problem("factor '" + std::string(w[1]) + "' is not a number");
            // Tells a file that says factor 0 from one with no factor line.
            script_.sets_factor = true;
            script_.factor = *v;
        } else if (head == "set") {
            set_line(w);
        } else {
            problem("unknown word '" + std::string(head) + "'");
        }
    }

    // Call once, after the last line: it moves the script out. The missing song is reported only
    // when nothing else is wrong, because a song line that failed already has its own message.
    // Playable asks for an empty problem list, so the caller must pass one in empty.
    StageScript finish() {
        if (script_.song.empty() && problems_.empty()) problems_.push_back({0, "no song line"});
        script_.playable = problems_.empty();
        return std::move(script_);
    }

private:
    void problem(std::string what) { problems_.push_back({line_, std::move(what)}); }

    // Adds to the set, so several set lines build on each other for the cues below them.
    void set_line(const std::vector<std::string_view>& w) {
        for (std::size_t i = 1; i < w.size(); ++i) {
            const std::string_view t = w[i];
            const std::size_t dash = t.find('-');
            auto first = timer_name(t.substr(0, dash));
            std::optional<Timer> last = first;
            if (dash != std::string_view::npos) {
                const std::string_view rest = t.substr(dash + 1);
                // "1.1-1.7" or "1.1-7"; "B1-B4" or "B1-4".
                last = timer_name(rest);
                // The short form: in B1-4 the 4 is no timer name by itself, so it takes the first
                // end's emitter and gives {0, 4}.
                if (!last && first) {
                    auto k = whole(rest);
                    if (k) last = Timer{first->first, *k};
                }
            }
            // A run stays within one emitter and does not descend: 1.1-2.3 and 1.5-1.2 are
            // refused.
            if (!first || !last || first->first != last->first || last->second < first->second)
                return problem("'" + std::string(t) + "' is not a timer or a run of them");
            // Testing both ends covers what lies between, and doing so before the loop keeps a
            // huge end number from being expanded.
            for (const Timer& end : {*first, *last})
                if (std::string why = check_timer(end); !why.empty()) return problem(why);
            for (int k = first->second; k <= last->second; ++k) set_.push_back({first->first, k});
        }
    }

    // One operation's words from w[i]; returns the index after them, or 0 on a problem.
    std::size_t op(const std::vector<std::string_view>& w, std::size_t i, Cue& cue, std::vector<Timer>& written,
                   bool& has_rest, std::size_t& rest_at) {
        // 0 can mean failure because operations start at word 2, so a real next index is at least
        // 3. Timers given a delay here go into written, which rest later leaves out.
        const std::string_view word = w[i];
        auto value = [&](std::string_view what) -> std::optional<std::string_view> {
            if (i + 1 >= w.size()) {
                problem("'" + std::string(word) + "' lacks its " + std::string(what));
                return std::nullopt;
            }
            return w[i + 1];
        };
        auto delay_of = [&](std::string_view t) -> std::optional<int> {
            auto d = whole(t);
            if (!d || *d < 0) problem("delay '" + std::string(t) + "' is not a whole number of at least 0");
            if (!d || *d < 0) return std::nullopt;
            return d;
        };
        if (word == "end") {
            cue.ops.push_back({CueOpKind::end});
            return i + 1;
        }
        if (word == "rest") {
            has_rest = true;
            // Only the place is noted: words later on the line may still arm timers, so the
            // expansion waits for the whole cue.
            rest_at = cue.ops.size();
            return i + 1;
        }
        if (word == "arm") {
            std::size_t j = i + 1;
            // Takes the following words as long as they hold a colon. From 1.2:30R 2.1:15O/3 come
            // slot 1.2 with delay 30, repeating, and slot 2.1 with delay 15, not repeating, with
            // flag slot 3.
            for (; j < w.size() && w[j].find(':') != std::string_view::npos; ++j) {
                const std::string_view t = w[j];
                const std::size_t colon = t.find(':');
                std::string_view target = t.substr(0, colon), rest = t.substr(colon + 1);
                int flag_slot = 0;
                if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
                    auto js = whole(rest.substr(slash + 1));
                    if (!js || *js < 1 || *js > 7) {
                        problem("'" + std::string(t) + "': the flag's slot is not 1 to 7");
                        return 0;
                    }
                    flag_slot = *js;
                    rest = rest.substr(0, slash);
                }
                auto tm = timer_name(target);
                // Emitter 0 would be a block timer, which has its own word. The size test leaves
                // room for at least one digit before the R or O.
                if (!tm || tm->first == 0 || rest.size() < 2 || (rest.back() != 'R' && rest.back() != 'O')) {
                    problem("'" + std::string(t) + "' is not E.K:DR or E.K:DO");
                    return 0;
                }
                if (std::string why = check_timer(*tm); !why.empty()) {
                    problem(why);
                    return 0;
                }
                auto d = delay_of(rest.substr(0, rest.size() - 1));
                if (!d) return 0;
                CueOp o{CueOpKind::slot};
                o.emitter = tm->first;
                o.timer = tm->second;
                o.delay = *d;
                o.repeat = rest.back() == 'R';
                // 0 means no slash was given, as a given slot is 1 to 7; then the timer's own
                // number is used.
                o.flag_slot = flag_slot ? flag_slot : tm->second;
                cue.ops.push_back(o);
                written.push_back(*tm);
            }
            if (j == i + 1) {
                problem("'arm' names no slot");
                return 0;
            }
            return j;
        }
        auto v = value("value");
        if (!v) return 0;
        const std::string_view t = *v;
        // +1<3 adds 1 with guard_below 3, and =5! sets 5 with guarded off. The ! is cut only after
        // =, so +2! fails as a number.
        if (word == "lives") {
            CueOp o{CueOpKind::lives_add};
            std::string_view body = t;
            if (!body.empty() && body[0] == '=') {
                o.kind = CueOpKind::lives_set;
                body = body.substr(1);
                if (!body.empty() && body.back() == '!') {
                    o.guarded = false;
                    body = body.substr(0, body.size() - 1);
                }
            } else if (!body.empty() && body[0] == '+') {
                body = body.substr(1);
                if (const std::size_t lt = body.find('<'); lt != std::string_view::npos) {
                    auto below = whole(body.substr(lt + 1));
                    if (!below || *below < 1 || *below > 5) {
                        problem("lives '" + std::string(t) + "': the guard is not 1 to 5");
                        return 0;
                    }
                    o.guard_below = *below;
                    body = body.substr(0, lt);
                }
            } else {
                problem("lives '" + std::string(t) + "' is not +N, +N<M, =N or =N!");
                return 0;
            }
            auto n = whole(body);
            if (!n || *n < 0 || *n > 5) {
                problem("lives '" + std::string(t) + "' is not a number of 0 to 5");
                return 0;
            }
            o.value = *n;
            cue.ops.push_back(o);
        } else if (word == "theme") {
            CueOp o{CueOpKind::theme};
            std::string_view k = t;
            // Used when no @ is given: theme 4 has delay 1, theme 4@0 has delay 0.
            o.delay = 1;
            if (const std::size_t at = t.find('@'); at != std::string_view::npos) {
                auto d = delay_of(t.substr(at + 1));
                if (!d) return 0;
                o.delay = *d;
                k = t.substr(0, at);
            }
            auto kk = whole(k);
            if (!kk || *kk < 0 || *kk > 10) {
                problem("theme '" + std::string(t) + "' is not 0 to 10");
                return 0;
            }
            // The theme number travels in the timer field, so code that carries out the cue has to
            // read it there.
            o.timer = *kk;
            cue.ops.push_back(o);
        } else if (word == "clear" || word == "tint") {
            auto d = delay_of(t);
            if (!d) return 0;
            CueOp o{word == "clear" ? CueOpKind::clear : CueOpKind::tint};
            o.delay = *d;
            cue.ops.push_back(o);
        } else if (word == "class" || word == "factor" || word == "mode" || word == "dir") {
            auto n = number(t);
            if (!n) {
                problem("'" + std::string(word) + "' value '" + std::string(t) + "' is not a number");
                return 0;
            }
            CueOp o{word == "class"    ? CueOpKind::speed_class
                    : word == "factor" ? CueOpKind::factor
                    : word == "mode"   ? CueOpKind::mode
                                       : CueOpKind::dir};
            o.value = *n;
            cue.ops.push_back(o);
        } else if (word == "block") {
            const std::size_t colon = t.find(':');
            auto k = colon == std::string_view::npos ? std::nullopt : whole(t.substr(0, colon));
            if (!k) {
                problem("block '" + std::string(t) + "' is not K:D");
                return 0;
            }
            if (std::string why = check_timer({0, *k}); !why.empty()) {
                problem("block " + why);
                return 0;
            }
            auto d = delay_of(t.substr(colon + 1));
            if (!d) return 0;
            CueOp o{CueOpKind::block};
            o.timer = *k;
            o.delay = *d;
            cue.ops.push_back(o);
            written.push_back({0, *k});
        } else {
            problem("unknown word '" + std::string(word) + "'");
            return 0;
        }
        return i + 2;
    }

    void cue(const std::vector<std::string_view>& w) {
        if (w.size() < 2) return problem("'cue' lacks its frame");
        auto f = whole(w[1]);
        if (!f || *f < 1) return problem("frame '" + std::string(w[1]) + "' is not a whole number of at least 1");
        // Equal frames are allowed and keep their file order.
        if (*f < last_frame_) return problem("frame " + std::to_string(*f) + " comes after frame " + std::to_string(last_frame_));
        // Built apart and stored only at the end, so a cue with a problem adds nothing and does
        // not move last_frame_.
        Cue c;
        c.frame = *f;
        std::vector<Timer> written;
        bool has_rest = false;
        std::size_t rest_at = 0;
        for (std::size_t i = 2; i < w.size();) {
            i = op(w, i, c, written, has_rest, rest_at);
            if (i == 0) return;
        }
        // Adds the timers of the set this cue did not write. With 1.1-1.3 in the set, arm 1.2:30R
        // rest gives 1.2, then 1.1 and 1.3 with delay and repeat left at CueOp's defaults.
        if (has_rest) {
            std::vector<CueOp> rest;
            std::set<Timer> seen(written.begin(), written.end());
            for (const Timer& t : set_) {
                if (seen.count(t)) continue;
                CueOp o{t.first == 0 ? CueOpKind::block : CueOpKind::slot};
                o.emitter = t.first;
                o.timer = t.second;
                o.flag_slot = t.second;
                rest.push_back(o);
            }
            c.ops.insert(c.ops.begin() + static_cast<std::ptrdiff_t>(rest_at), rest.begin(), rest.end());
        }
        last_frame_ = *f;
        script_.cues.push_back(std::move(c));
    }

    const std::function<bool(std::string_view)>& is_sound_;
    std::vector<CueProblem>& problems_;
    StageScript script_;
    std::vector<Timer> set_;
    int line_ = 0;
    int last_frame_ = 0;
};

}  // namespace

StageScript read_stage_script(std::string_view text, const std::function<bool(std::string_view)>& is_sound,
                              std::vector<CueProblem>& problems) {
    Reader r(is_sound, problems);
    int n = 0;
    std::size_t at = 0;
    // A last line without a newline ends with the text. After a final newline, or for an empty
    // text, one blank line is read, which line() ignores. Line numbers start at 1; 0 marks a
    // problem of the whole file.
    while (at <= text.size()) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) nl = text.size();
        r.line(++n, text.substr(at, nl - at));
        at = nl + 1;
    }
    return r.finish();
}

std::string stage_file_name(int stage) { return "data/stages/NIVEL_" + std::to_string(stage) + "_MAKE.cues"; }

namespace {

// The scripts read so far this run, by stage.
struct KeptScripts {
    std::mutex lock;
    // A std::map leaves its entries in place when others are added, so references handed out by
    // stage_script stay valid until their entry is erased.
    std::map<int, StageScript> read;
};

KeptScripts& kept_scripts() {
    static KeptScripts kept;
    return kept;
}

}  // namespace

// Replaces whatever is kept for the stage, so stage_script returns this script without opening a
// file.
StageScriptStandIn::StageScriptStandIn(int stage, StageScript script) : stage_(stage) {
    KeptScripts& kept = kept_scripts();
    std::lock_guard<std::mutex> g(kept.lock);
    kept.read[stage] = std::move(script);
}

// Erases the entry instead of bringing an earlier one back; the next stage_script call reads the
// file. References to the script must not be used after this.
StageScriptStandIn::~StageScriptStandIn() {
    KeptScripts& kept = kept_scripts();
    std::lock_guard<std::mutex> g(kept.lock);
    kept.read.erase(stage_);
}

const StageScript& stage_script(int stage) {
    static const StageScript none;
    if (stage < 1 || stage > 12) return none;
    KeptScripts& kept = kept_scripts();
    // Held through the file read too, so a second thread waits and finds the result instead of
    // reading again.
    std::lock_guard<std::mutex> g(kept.lock);
    std::map<int, StageScript>& read = kept.read;
    if (auto it = read.find(stage); it != read.end()) return it->second;
    const std::string path = data_folder() + "/stages/NIVEL_" + std::to_string(stage) + "_MAKE.cues";
    const std::string name = stage_file_name(stage);
    std::string why;
    const std::optional<std::string> text = read_whole_file(path, &why);
    StageScript s;
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read (%s); the stage is not played\n", name.c_str(), why.c_str());
    } else {
        std::vector<CueProblem> problems;
        const SoundRegistry& sounds = game_assets().sounds;
        s = read_stage_script(*text, [&](std::string_view n) { return sounds.find(n) >= 0; }, problems);
        for (const CueProblem& p : problems)
            std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), p.line, printable_text(p.what).c_str());
        if (!problems.empty()) std::fprintf(stderr, "%s: the stage is not played\n", name.c_str());
    }
    // A script that failed is kept as well, so while the entry stands its messages are not
    // repeated and the file is not tried again.
    return read.emplace(stage, std::move(s)).first->second;
}

}  // namespace ritmo::beat
