// game/contacts/coins.h
// The coins of the adventure and gold levels: ten coin kinds, one per coin place of a
// level, counted the moment the body touches them and kept taken in "data.ini" by slot;
// beside them the uncounted coin, and the key, which only vanish with a firework.
#pragma once

#include <optional>

#include "game/contacts/o_act.h"

namespace ritmo {

struct Globals;

// Every coin animates at this many frames a step, at both rates.
inline constexpr double coin_frame_speed = 0.167;

// What the ten coin kinds share; coin k (1 to 10) is the k-th of the coin family's rows in
// the element table, the kind O_COINS_0k.
class Coin : public O_ACT {
public:
    void on_create() override;
    void on_step() override;
    void on_destroy() override;

    int coin_number() const;   // k, 1 to 10

private:
    void take_the_look();
};

class O_COINS_01 : public Kind<O_COINS_01, Coin> {};
class O_COINS_02 : public Kind<O_COINS_02, Coin> {};
class O_COINS_03 : public Kind<O_COINS_03, Coin> {};
class O_COINS_04 : public Kind<O_COINS_04, Coin> {};
class O_COINS_05 : public Kind<O_COINS_05, Coin> {};
class O_COINS_06 : public Kind<O_COINS_06, Coin> {};
class O_COINS_07 : public Kind<O_COINS_07, Coin> {};
class O_COINS_08 : public Kind<O_COINS_08, Coin> {};
class O_COINS_09 : public Kind<O_COINS_09, Coin> {};
class O_COINS_10 : public Kind<O_COINS_10, Coin> {};

// A coin that counts nothing: touching it only removes it, with its firework.
class O_COINS_00 : public Kind<O_COINS_00, O_ACT> {
public:
    void on_create() override;
    void on_destroy() override;
};

// The key: nothing but its firework when it goes.
class O_LLAVE : public Kind<O_LLAVE, Instance> {
public:
    void on_create() override;
    void on_destroy() override;
};

// The coin row of the level in play: the silver rows follow the rooms' order, so the
// world values 2, 1, 3, 4, 5 give rows 0 to 4; gold level d gives gold row d - 1. Any
// other value (0, the hard level's 8) gives no row.
std::optional<int> silver_row(double world);
std::optional<int> gold_row(double dorados);

// The slot globals by slot number 1 to 50 (nullptr outside).
double* silver_slot(Globals& g, int slot);
double* gold_slot(Globals& g, int slot);

// The body touches coin k: it counts where the level has a count, marks its slot where
// the level has a row, and is destroyed, so the section is on disk before the step ends.
void take_coin(Coin& coin);

}  // namespace ritmo
