// game/menus/browser.h
// The level browser O_MENU_BROWSER: three category tiles, five group tiles, a next and
// a back arrow inside the group, and the play button that shows the current entry's
// title and enters its level at once. Its whole state is g.categoria and g.qlcategoria.
// None of its objects swells, asks the lock or makes a curtain.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/instance.h"

namespace ritmo {

// A run of consecutive catalogue indices: one group of one category.
struct BrowserGroup {
    int category, slot;
    int first, last;
};

// The group of the category whose slot is 1 to 5; nullptr where there is none.
const BrowserGroup* browser_group(int category, int slot);
// The group whose run holds the index, whatever the category; nullptr for none.
const BrowserGroup* group_of_index(double index);
// The next and previous entry in the index's group, wrapping; an index in no run stays.
double browser_next(double index);
double browser_back(double index);

// The catalogue's entry for (category, index): its room and title; empty for none.
std::string_view browser_room(double category, double index);
std::string_view browser_title(double category, double index);
// A level's title by its room, "" when the catalogue lacks it.
std::string_view catalogue_title(std::string_view room);

// Group tile frame of category c and slot s: 5 (c - 1) + (s - 1).
inline int group_tile_frame(int category, int slot) { return 5 * (category - 1) + (slot - 1); }

// The slot of a group tile by its x (240, 600, 960, 1320, 1680); 0 for none.
int group_slot_at(double x);

// The browser's tiles and arrows act on a release over them, and only then.
class BrowserControl : public Instance {
public:
    void on_create() override;
    void on_pointer_released(int button) override;

protected:
    virtual int picture() const = 0;
    virtual void act() = 0;
};

class CategoryTile : public BrowserControl {
protected:
    void act() override;
    virtual int category() const = 0;
};
class O_QL_MUESTRA : public Kind<O_QL_MUESTRA, CategoryTile> {
public:
    void on_draw() override;

protected:
    int picture() const override;
    int category() const override { return 1; }
};
class O_BR_MUESTRA : public Kind<O_BR_MUESTRA, CategoryTile> {
public:
    void on_draw() override;

protected:
    int picture() const override;
    int category() const override { return 2; }
};
class O_SM_MUESTRA : public Kind<O_SM_MUESTRA, CategoryTile> {
public:
    void on_draw() override;

protected:
    int picture() const override;
    int category() const override { return 3; }
};

class O_SUBGAMES_GEN : public Kind<O_SUBGAMES_GEN, BrowserControl> {
public:
    void on_step() override;
    // Its group's name over the tile; nothing where the slot holds no group.
    void on_draw() override;

protected:
    int picture() const override;
    void act() override;
};

class O_NEXT_GEN : public Kind<O_NEXT_GEN, BrowserControl> {
protected:
    int picture() const override;
    void act() override;
};

class O_BACK_GEN : public Kind<O_BACK_GEN, BrowserControl> {
protected:
    int picture() const override;
    void act() override;
};

// Draws the current entry's title, white, centred on its x at y 490; its own picture is
// only the area that takes the press.
class O_ENTRA_NIVELES_XD : public Kind<O_ENTRA_NIVELES_XD, BrowserControl> {
public:
    std::string title;   // the title shown, for the state file

    void on_step() override;
    void on_draw() override;
    void fields(FieldVisitor& v) { v.field("title", title); }

protected:
    int picture() const override;
    void act() override;
};

inline constexpr double browser_title_y = 490;

}  // namespace ritmo
