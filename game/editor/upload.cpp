/*
 * Turns a release of button 1 into either an immediate message box, when no saved level or server
 * address is at hand, or one GET counted in `asked`. The outcome arrives later through on_async,
 * which lowers the count and shows the line that upload_outcome_line picks. The request carries
 * only the level's name and a file name, not the file's contents.
 */
#include "game/editor/upload.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/editor/level_files.h"
#include "game/menus/labels.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/sprites/levelfiles.h"

namespace ritmo {

namespace {

// Where the level files lie, as the message box shows it.
std::string level_folder() { return save_folder(); }

void say(World& w, const std::string& first_line) {
    w.services().dialogs->message(first_line + "\n" + level_folder());
}

std::string words(Label label, double lenguaje) { return std::string(label_text(label, lenguaje)); }

}  // namespace

// Number "7" gives the file value ritmo\Brundlex\7.ini, with single backslashes.
QueryList upload_query(const std::string& level_name, const std::string& level_number) {
    return {{"name", level_name}, {"file", "ritmo\\Brundlex\\" + level_number + ".ini"}};
}

std::string upload_outcome_line(const AsyncNotice& outcome, double lenguaje) {
    if (outcome.status == "answered") {
        const int code = http_status_code(outcome.result);
        // Being answered is not yet success: 204 reads as sent, while 404 gives the answered label
        // followed by 404.
        if (code >= 200 && code <= 299) return words(Label::upload_sent, lenguaje);
        return words(Label::upload_answered, lenguaje) + " " + std::to_string(code);
    }
    if (outcome.status == "refused") return words(Label::upload_refused, lenguaje) + " " + outcome.result;
    // A prefix test: rfind from position 0 matches only at the start, so whatever follows "timed
    // out" is dropped.
    if (outcome.result.rfind("timed out", 0) == 0) return words(Label::upload_timed_out, lenguaje);
    if (outcome.result == "no level server") return words(Label::upload_no_server, lenguaje);
    return words(Label::upload_no_connection, lenguaje) + " " + outcome.result;
}

int obj_shareBtn::picture() const { return spr::S_EDITOR_SHARE; }

void obj_shareBtn::on_pointer_released(int button) {
    if (button != 1) return;
    World& w = world();
    const Globals& g = globals_of(w);
    const double lenguaje = g.lenguaje;
    // A level never saved in this visit has no file to name.
    if (real_eq(g.newlevel, 1) || !level_number(g.current)) {
        say(w, words(Label::upload_save_first, lenguaje));
        return;
    }
    const std::string& server = w.services().settings.level_server;
    if (server.empty()) {
        say(w, words(Label::upload_no_server, lenguaje));
        return;
    }
    w.services().http->get(server, upload_path, upload_query(g.levelname, g.current));
    // The early returns above leave the count alone, since no outcome will come for them.
    asked = asked + 1;
}

// The button makes the game's only web requests, so every outcome answers one of its own.
void obj_shareBtn::on_async(const AsyncNotice& notice) {
    // Other notice types, and outcomes with no request pending, are ignored, so the count never
    // drops below 0.
    if (notice.type != "http" || !real_gt(asked, 0)) return;
    asked = asked - 1;
    say(world(), upload_outcome_line(notice, globals_of(*this).lenguaje));
}

void obj_shareBtn::on_draw() {
    draw_self();
    if (!real_gt(image_xscale, 0)) return;
    draw_label(world(), Label::editor_share, x + 60, y + 25, 0.7, 0xFFFFFF, 1, false, 110);
}

}  // namespace ritmo
