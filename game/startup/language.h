// game/startup/language.h
// The language choice: the start language room M_SELECT_LENGUAGE_0, left at once for
// the main menu when a language is stored, and M_SELECT_LENGUAGE, reached from the main
// menu, where the choice can be changed. g.lenguaje is 0 none, 1 Spanish, 2 English.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class RoomTable;

// Steps from an accepted release in M_SELECT_LENGUAGE to the main menu, at both rates.
inline constexpr int language_leave_steps = 30;

// Start controller: reads the stored language and leaves for the main menu as soon as
// one is set (in the same step as a choice made in its room).
class O_CONTROL_LENUAGE_INICIO : public Kind<O_CONTROL_LENUAGE_INICIO, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// What the two flag buttons share: they grow while held, and a release over one while
// the input lock is 0 stores its language.
class LanguageButton : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_pointer_held(int button) override;
    void on_pointer_leave() override;
    void on_pointer_released(int button) override;
    void on_global_pointer_released(int button) override;

protected:
    virtual int language_value() const = 0;   // 1 Spanish, 2 English; the frame is one less
};

// Spanish flag button.
class O_LEGUANJE_ESPA_OL : public Kind<O_LEGUANJE_ESPA_OL, LanguageButton> {
protected:
    int language_value() const override { return 1; }
};

// English flag button.
class O_LENGUAJE_english : public Kind<O_LENGUAJE_english, LanguageButton> {
protected:
    int language_value() const override { return 2; }
};

// Timer controller: a button arms its timer 0; when it runs out with a language set,
// the game goes to the main menu.
class O_CONTROL_LENUAGE : public Kind<O_CONTROL_LENUAGE, Instance> {
public:
    void on_timer(int n) override;
};

// The room's title, in the language chosen so far (Spanish until English is chosen).
class O_TITULO_SELECT_LENNUGAGE : public Kind<O_TITULO_SELECT_LENNUGAGE, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

void register_language_rooms(RoomTable& rooms);

}  // namespace ritmo
