// engine/services/notices.h
// A notice from a platform service that arrives some steps after the call that caused
// it. The engine hands them to the game in the step's asynchronous phase.
#pragma once

#include <string>

namespace ritmo {

struct AsyncNotice {
    std::string type;     // "interstitial_load", "dialog"
    std::string id;       // the advert unit id, or the dialog's number as text
    std::string status;   // "loaded"; for dialogs "ok", "cancelled", "yes", "no"
    std::string result;   // a text prompt's answer; empty otherwise
};

}  // namespace ritmo
