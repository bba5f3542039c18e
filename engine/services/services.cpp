// engine/services/services.cpp
#include "engine/services/services.h"

#include <iterator>

namespace ritmo {

Services Services::null(PlatformSettings settings) {
    Services s;
    s.settings = std::move(settings);
    s.adverts = std::make_unique<NullAdverts>();
    s.browser = std::make_unique<NullBrowser>();
    s.http = std::make_unique<NullHttp>();
    s.dialogs = std::make_unique<ScriptedDialogs>();
    s.clock = std::make_unique<FixedClock>();
    return s;
}

std::vector<AsyncNotice> Services::take_notices() {
    std::vector<AsyncNotice> all;
    if (adverts) all = adverts->take_notices();
    if (dialogs) {
        std::vector<AsyncNotice> answers = dialogs->take_notices();
        all.insert(all.end(), std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end()));
    }
    return all;
}

}  // namespace ritmo
