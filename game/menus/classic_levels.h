// game/menus/classic_levels.h
// The classic levels page O_MENU_LEVELS: two pages of three slots; a tile on each slot
// with the title it makes on itself, and a pulsing pointer beside the slot last held.
// A slot knows itself only by its position. Tile and title enter their level at once,
// with no curtain and no lock test.
#pragma once

#include <string_view>

#include "game/menus/button.h"
#include "game/menus/pulse.h"

namespace ritmo {

struct ClassicSlot {
    double tile_x, tile_y;
    double pointer_x, pointer_y;
};

struct ClassicOffer {
    double level;            // into g.muspace[0]; 0 the vault slot
    std::string_view room;   // "" the vault slot
    int title_frame;
};

// The slot (1 to 3) at exactly (x, y); 0 for none.
int classic_slot_at(double x, double y);
const ClassicSlot& classic_slot(int slot);   // slot 1..3
// What page 1 or 2 offers in slot 1..3; nullptr outside.
const ClassicOffer* classic_offer(double page, int slot);

// What tile and title share: the hold selects the slot; a release on a level slot
// enters it.
class ClassicSlotButton : public MenuButton {
protected:
    ButtonOptions options() const override;
    void act() override;
};

class O_DECO_CLASSIC_01 : public Kind<O_DECO_CLASSIC_01, ClassicSlotButton> {
public:
    void on_create() override;

protected:
    int picture() const override;
};

class O_TITULOS_CLASICOS : public Kind<O_TITULOS_CLASICOS, ClassicSlotButton> {
public:
    void on_draw() override;

protected:
    int picture() const override;
    void each_step() override;
};

class O_FLECHITA_PARA_EL_CLASSICS : public Kind<O_FLECHITA_PARA_EL_CLASSICS, Instance> {
public:
    Pulse pulse;

    void on_create() override;
    void on_step() override;
    void fields(FieldVisitor& v) {
        v.field("pulse_units", pulse.units);
        v.field("pulse_growing", pulse.growing);
    }
};

}  // namespace ritmo
