#include "game/contacts/coins.h"

#include <algorithm>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/startup/save_file.h"
#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/globals.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

// The fireworks of the coins and the key, in the game's colour packing.
constexpr Colour cyan = 16776960;
constexpr Colour yellow = 65535;
constexpr int large = 2;

constexpr double Globals::* silver_slots[50] = {
    &Globals::moneda01, &Globals::moneda02, &Globals::moneda03, &Globals::moneda04, &Globals::moneda05,
    &Globals::moneda06, &Globals::moneda07, &Globals::moneda08, &Globals::moneda09, &Globals::moneda10,
    &Globals::moneda11, &Globals::moneda12, &Globals::moneda13, &Globals::moneda14, &Globals::moneda15,
    &Globals::moneda16, &Globals::moneda17, &Globals::moneda18, &Globals::moneda19, &Globals::moneda20,
    &Globals::moneda21, &Globals::moneda22, &Globals::moneda23, &Globals::moneda24, &Globals::moneda25,
    &Globals::moneda26, &Globals::moneda27, &Globals::moneda28, &Globals::moneda29, &Globals::moneda30,
    &Globals::moneda31, &Globals::moneda32, &Globals::moneda33, &Globals::moneda34, &Globals::moneda35,
    &Globals::moneda36, &Globals::moneda37, &Globals::moneda38, &Globals::moneda39, &Globals::moneda40,
    &Globals::moneda41, &Globals::moneda42, &Globals::moneda43, &Globals::moneda44, &Globals::moneda45,
    &Globals::moneda46, &Globals::moneda47, &Globals::moneda48, &Globals::moneda49, &Globals::moneda50,
};
constexpr double Globals::* gold_slots[50] = {
    &Globals::monedado01, &Globals::monedado02, &Globals::monedado03, &Globals::monedado04, &Globals::monedado05,
    &Globals::monedado06, &Globals::monedado07, &Globals::monedado08, &Globals::monedado09, &Globals::monedado10,
    &Globals::monedado11, &Globals::monedado12, &Globals::monedado13, &Globals::monedado14, &Globals::monedado15,
    &Globals::monedado16, &Globals::monedado17, &Globals::monedado18, &Globals::monedado19, &Globals::monedado20,
    &Globals::monedado21, &Globals::monedado22, &Globals::monedado23, &Globals::monedado24, &Globals::monedado25,
    &Globals::monedado26, &Globals::monedado27, &Globals::monedado28, &Globals::monedado29, &Globals::monedado30,
    &Globals::monedado31, &Globals::monedado32, &Globals::monedado33, &Globals::monedado34, &Globals::monedado35,
    &Globals::monedado36, &Globals::monedado37, &Globals::monedado38, &Globals::monedado39, &Globals::monedado40,
    &Globals::monedado41, &Globals::monedado42, &Globals::monedado43, &Globals::monedado44, &Globals::monedado45,
    &Globals::monedado46, &Globals::monedado47, &Globals::monedado48, &Globals::monedado49, &Globals::monedado50,
};

void firework_beneath(World& w, const Instance& at, Colour colour) {
    w.effects().create(DrawEffect::firework, at.x, at.y, large, colour, /*above=*/false);
}

// A coin's slot in the row of the level in play: the global that holds it and the number
// it holds once taken. None where the level has no row of that metal.
struct Slot {
    double* global;
    int number;
};
std::optional<Slot> silver_of(Globals& g, int k) {
    const auto row = silver_row(g.world[1]);
    if (!row) return std::nullopt;
    return Slot{silver_slot(g, 10 * *row + k), 10 * *row + k};
}
std::optional<Slot> gold_of(Globals& g, int k) {
    const auto row = gold_row(g.dorados[1]);
    if (!row) return std::nullopt;
    return Slot{gold_slot(g, 10 * *row + k), 10 * *row + k};
}

void mark(const std::optional<Slot>& s) {
    if (s) *s->global = s->number;
}
bool marked(const std::optional<Slot>& s) { return s && real_eq(*s->global, s->number); }

}  // namespace

std::optional<int> silver_row(double world) {
    if (real_eq(world, 2)) return 0;
    if (real_eq(world, 1)) return 1;
    for (int w = 3; w <= 5; ++w)
        if (real_eq(world, w)) return w - 1;
    return std::nullopt;
}

std::optional<int> gold_row(double dorados) {
    for (int d = 1; d <= 5; ++d)
        if (real_eq(dorados, d)) return d - 1;
    return std::nullopt;
}

double* silver_slot(Globals& g, int slot) { return slot >= 1 && slot <= 50 ? &(g.*silver_slots[slot - 1]) : nullptr; }
double* gold_slot(Globals& g, int slot) { return slot >= 1 && slot <= 50 ? &(g.*gold_slots[slot - 1]) : nullptr; }

int Coin::coin_number() const {
    const auto& coins = family_kinds<Family::coin>;
    return static_cast<int>(std::find(coins.begin(), coins.end(), kind()) - coins.begin()) + 1;
}

// Gold is put second, so a level with both values shows the gold coin.
void Coin::take_the_look() {
    const Globals& g = globals_of(*this);
    if (real_gt(g.world[1], 0)) sprite_index = spr::S_MONEDA_REAL_NO_FAKE;
    if (real_gt(g.dorados[1], 0)) sprite_index = spr::S_MONEDA_DORADA;
    image_speed = coin_frame_speed;
}

// The room's own set-up runs after this, so the values read here may be the room
// before's; the first step puts the look right.
void Coin::on_create() {
    O_ACT::on_create();
    const Globals& g = globals_of(*this);
    if (real_gt(g.world[1], 0) || real_gt(g.dorados[1], 0)) {
        take_the_look();
        image_index = -1;   // one frame before the first
    }
}

// A coin taken before (in this visit or an earlier game) leaves at once, uncounted.
void Coin::on_step() {
    take_the_look();
    Globals& g = globals_of(*this);
    if (marked(silver_of(g, coin_number())) || marked(gold_of(g, coin_number()))) destroy();
}

void Coin::on_destroy() {
    World& w = world();
    Globals& g = globals_of(w);
    mark(silver_of(g, coin_number()));
    mark(gold_of(g, coin_number()));
    save_coins(w);
    if (real_gt(g.world[1], 0)) firework_beneath(w, *this, cyan);
    else if (real_gt(g.dorados[1], 0)) firework_beneath(w, *this, yellow);
}

// A level whose value has no row (the hard level) still counts the coin.
void take_coin(Coin& coin) {
    Globals& g = globals_of(coin);
    if (real_gt(g.world[1], 0)) {
        g.monedasxd += 1;
        mark(silver_of(g, coin.coin_number()));
    }
    if (real_gt(g.dorados[1], 0)) {
        g.monedasdo += 1;
        mark(gold_of(g, coin.coin_number()));
    }
    coin.destroy();
}
void O_COINS_00::on_create() {
    O_ACT::on_create();
    image_speed = coin_frame_speed;
}

void O_COINS_00::on_destroy() { firework_beneath(world(), *this, cyan); }

void O_LLAVE::on_create() { sprite_index = spr::S_LLAVE; }

void O_LLAVE::on_destroy() { firework_beneath(world(), *this, yellow); }

}  // namespace ritmo
