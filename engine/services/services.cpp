// engine/services/services.cpp
#include "engine/services/services.h"

#include <iterator>

#include "engine/io/json.h"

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

// A service whose pointer is null simply adds nothing. Taking the adverts' notices first and
// appending the rest fixes the order of the result.
std::vector<AsyncNotice> Services::take_notices() {
    std::vector<AsyncNotice> all;
    if (adverts) all = adverts->take_notices();
    // The braced list is evaluated left to right, so dialogs are drained before http. Its elements
    // are const, so `more` is a copy by value; that copy is what the move iterators below may
    // empty.
    for (std::vector<AsyncNotice> more : {dialogs ? dialogs->take_notices() : std::vector<AsyncNotice>{},
                                          http ? http->take_notices() : std::vector<AsyncNotice>{}})
        all.insert(all.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return all;
}

// Browser and adverts are reached through the recording types, so other versions of them are
// passed over; dialogs and http offer their log through the interface, whichever version is
// installed.
void Services::stamp_calls_with(const std::function<std::uint64_t()>& step) {
    if (NullBrowser* b = null_browser()) b->log().stamp_with(step);
    if (NullAdverts* a = null_adverts()) a->log().stamp_with(step);
    if (dialogs) dialogs->log().stamp_with(step);
    if (http) http->log().stamp_with(step);
}

namespace {

// A null `log` still writes an empty array, because the caller has already written the key and a
// key needs a value. Calls and steps are parallel lists: entry i of one belongs to entry i of the
// other.
void write_calls(JsonWriter& out, const CallLog* log) {
    out.begin_array();
    if (log) {
        for (std::size_t i = 0; i < log->calls().size(); ++i) {
            out.begin_object();
            out.key("step").integer(static_cast<long long>(log->steps()[i]));
            out.key("call").text(log->calls()[i]);
            out.end_object();
        }
    }
    out.end_array();
}

}  // namespace

std::string Services::calls_json() const {
    JsonWriter out;
    out.begin_object();
    out.key("browser");
    write_calls(out, null_browser() ? &null_browser()->log() : nullptr);
    out.key("adverts");
    write_calls(out, null_adverts() ? &null_adverts()->log() : nullptr);
    out.key("http");
    write_calls(out, http ? &http->log() : nullptr);
    out.key("dialogs");
    write_calls(out, dialogs ? &dialogs->log() : nullptr);
    out.end_object();
    return out.str();
}

}  // namespace ritmo
