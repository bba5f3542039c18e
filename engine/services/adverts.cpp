// engine/services/adverts.cpp
#include "engine/services/adverts.h"

namespace ritmo {

void NullAdverts::initialise(std::string unit_id) {
    // Returns before any field changes: an empty id after a successful initialise leaves the
    // earlier id in use.
    if (unit_id.empty()) {
        log_.add("initialise (no unit id)");
        return;
    }
    log_.add("initialise " + unit_id);
    unit_id_ = std::move(unit_id);
    initialised_ = true;
}

void NullAdverts::load() { log_.add(initialised_ ? "load" : "load (not initialised)"); }

void NullAdverts::show() { log_.add(initialised_ ? "show" : "show (not initialised)"); }

// Queued whether or not the service is initialised; before that the notice carries an empty id.
void NullAdverts::queue_loaded_notice() {
    notices_.push_back(AsyncNotice{"interstitial_load", unit_id_, "loaded", ""});
}

std::vector<AsyncNotice> NullAdverts::take_notices() {
    std::vector<AsyncNotice> taken;
    // The swap empties the queue, so each notice is handed out once.
    taken.swap(notices_);
    return taken;
}

}  // namespace ritmo
