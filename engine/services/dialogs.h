// engine/services/dialogs.h
// The platform's modal dialogs: a text prompt, a yes-or-no question and a message
// box. In the game they are asynchronous: a prompt or a question returns its number
// at once and the answer comes later as a notice { "dialog", number, status, result }:
//   text prompt   status "ok" with the typed text in result, or "cancelled"
//   question      status "yes" or "no"
// A message box has no answer, so it sends no notice that could be taken for one.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/call_log.h"
#include "engine/services/notices.h"

namespace ritmo {

class DialogService {
public:
    virtual ~DialogService() = default;

    virtual int ask_text(std::string title, std::string default_text) = 0;
    virtual int ask_yes_no(std::string question) = 0;
    virtual void message(std::string text) = 0;

    // Answers that arrived since the last call, oldest first.
    virtual std::vector<AsyncNotice> take_notices() = 0;

    // Every dialog asked for, in order: "ask_text TITLE", "ask_yes_no QUESTION",
    // "message TEXT".
    CallLog& log() { return log_; }
    const CallLog& log() const { return log_; }

private:
    CallLog log_;
};

// A text prompt's answer from its notice: the text, or nothing when it was cancelled.
std::optional<std::string> text_answer(const AsyncNotice& notice);

// Answers from replies scripted in advance, for tests and headless runs, and records
// every question. With no reply left, a text prompt is cancelled and a question
// answered "no": the answer that changes nothing.
class ScriptedDialogs : public DialogService {
public:
    void script_text(std::optional<std::string> reply);   // nullopt: the player cancels
    void script_yes_no(bool yes);

    int ask_text(std::string title, std::string default_text) override;
    int ask_yes_no(std::string question) override;
    void message(std::string text) override;
    std::vector<AsyncNotice> take_notices() override;

    // "ask_text TITLE [DEFAULT]", "ask_yes_no QUESTION", "message TEXT"
    const std::vector<std::string>& questions() const { return questions_; }

private:
    std::deque<std::optional<std::string>> text_replies_;
    std::deque<bool> yes_no_replies_;
    std::vector<std::string> questions_;
    std::vector<AsyncNotice> notices_;
    int next_id_ = 1;
};

}  // namespace ritmo
