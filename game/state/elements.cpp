#include "game/state/elements.h"

#include "game/state/kind_classes.h"
#include "game/state/kinds/none.h"

namespace ritmo {

// Out of line: the walk up the table's parents needs every kind's row, and the element
// table's readers need only the element kinds.
const Element* element_row_of(int kind) {
    for (int at = kind; at != k::NONE; at = kind_classes::parent_of(at))
        if (const Element* e = element_row(at)) return e;
    return nullptr;
}

}  // namespace ritmo
