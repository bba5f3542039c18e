// engine/services/dialogs.cpp
#include "engine/services/dialogs.h"

namespace ritmo {

// An empty text that was confirmed comes back as an empty string, distinct from nullopt. Yes-or-no
// notices also give nullopt, since their status is never "ok".
std::optional<std::string> text_answer(const AsyncNotice& notice) {
    if (notice.type != "dialog" || notice.status != "ok") return std::nullopt;
    return notice.result;
}

void ScriptedDialogs::script_text(std::optional<std::string> reply) { text_replies_.push_back(std::move(reply)); }

void ScriptedDialogs::script_yes_no(bool yes) { yes_no_replies_.push_back(yes); }

// The answer is queued before the number is returned, so the next take_notices already holds it.
int ScriptedDialogs::ask_text(std::string title, std::string default_text) {
    const int id = next_id_++;
    log().add("ask_text " + title);
    questions_.push_back("ask_text " + title + " [" + default_text + "]");
    std::optional<std::string> reply;
    // A scripted nullopt and an empty script both leave `reply` unset and end as "cancelled", but
    // only the first uses up an entry.
    if (!text_replies_.empty()) {
        reply = std::move(text_replies_.front());
        text_replies_.pop_front();
    }
    if (reply)
        notices_.push_back(AsyncNotice{"dialog", std::to_string(id), "ok", std::move(*reply)});
    else
        notices_.push_back(AsyncNotice{"dialog", std::to_string(id), "cancelled", ""});
    return id;
}

// Numbers are shared with text prompts, while the replies have a queue of their own.
int ScriptedDialogs::ask_yes_no(std::string question) {
    const int id = next_id_++;
    log().add("ask_yes_no " + question);
    questions_.push_back("ask_yes_no " + question);
    bool yes = false;
    if (!yes_no_replies_.empty()) {
        yes = yes_no_replies_.front();
        yes_no_replies_.pop_front();
    }
    notices_.push_back(AsyncNotice{"dialog", std::to_string(id), yes ? "yes" : "no", ""});
    return id;
}

// Uses up neither a number nor a scripted reply.
void ScriptedDialogs::message(std::string text) {
    log().add("message " + text);
    questions_.push_back("message " + text);
}

std::vector<AsyncNotice> ScriptedDialogs::take_notices() {
    std::vector<AsyncNotice> taken;
    taken.swap(notices_);
    return taken;
}

}  // namespace ritmo
