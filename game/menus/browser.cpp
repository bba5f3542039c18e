#include "game/menus/browser.h"

namespace ritmo {

std::string_view catalogue_title(std::string_view) { return ""; }

}  // namespace ritmo
