// engine/services/services.h
// One of each platform service, handed to the world. The game reaches them only
// through these interfaces, so a test swaps in the recording versions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/adverts.h"
#include "engine/services/browser.h"
#include "engine/services/clock.h"
#include "engine/services/dialogs.h"
#include "engine/services/http.h"
#include "engine/services/notices.h"
#include "engine/services/platform_settings.h"

namespace ritmo {

struct Services {
    PlatformSettings settings;
    std::unique_ptr<AdvertService> adverts;
    std::unique_ptr<BrowserService> browser;
    std::unique_ptr<HttpService> http;
    std::unique_ptr<DialogService> dialogs;
    std::unique_ptr<ClockService> clock;

    // Recording versions throughout: NullAdverts, NullBrowser, NullHttp, ScriptedDialogs,
    // and a FixedClock.
    // The real ones live with the platform code (desktop_services() on Linux desktops).
    static Services null(PlatformSettings settings = {});

    // The notices of every service since the last call: adverts first, then dialogs, then
    // the web requests' outcomes.
    std::vector<AsyncNotice> take_notices();

    // The recording browser's and adverts' calls, the web requests and the dialogs,
    // stamped with the step `step` gives.
    void stamp_calls_with(const std::function<std::uint64_t()>& step);
    // {"browser": [{"step": N, "call": TEXT}, ...], "adverts": [...], "http": [...],
    // "dialogs": [...]}: what the recording browser and adverts were asked, every web
    // request with its outcome and every dialog, in the order asked; the browser's and
    // adverts' lists are empty where another version is installed.
    std::string calls_json() const;

    // The recording versions, for tests; nullptr when another version is installed.
    NullAdverts* null_adverts() const { return dynamic_cast<NullAdverts*>(adverts.get()); }
    NullBrowser* null_browser() const { return dynamic_cast<NullBrowser*>(browser.get()); }
    NullHttp* null_http() const { return dynamic_cast<NullHttp*>(http.get()); }
    ScriptedDialogs* scripted_dialogs() const { return dynamic_cast<ScriptedDialogs*>(dialogs.get()); }
};

}  // namespace ritmo
