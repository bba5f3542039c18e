// platform/desktop/desktop_services.h
// The services of a Linux desktop.
#pragma once

#include "engine/services/services.h"

namespace ritmo {

// The system browser and real requests; adverts show nothing, and dialogs answer as
// unscripted ScriptedDialogs until a backend brings real ones.
Services desktop_services(PlatformSettings settings = {});

}  // namespace ritmo
