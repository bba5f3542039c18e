#include "game/menus/links.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "engine/services/web_address.h"
#include "game/menus/labels.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/links.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

// The two video buttons share one address, and the two social ones are two views of
// one account, each a key of its own.
constexpr LinkRow links[] = {
    {k::O_APOYO, spr::S_APOYO, "supporter", 0, false, "Apoyar", "Support"},
    {k::O_RATE_REAL, spr::S_RATE_REAL, "store", 2, false, "Valorar", "Rate"},
    {k::O_VIDEOS_REAL, spr::S_VIDEOS_REAL, "videos", 2, false, "Vídeos", "Videos"},
    {k::O_TIENDA_REAL, spr::S_TIENDA_REAL, "portal", 2, false, "Portal", "Portal"},
    {k::O_CHAT_REAL, spr::S_CHAT_REAL, "chat", 2, false, "Chat", "Chat"},
    {k::O_MICROBLOG_REAL, spr::S_MICROBLOG_REAL, "microblog", 2, false, "Microblog", "Microblog"},
    {k::O_SOCIAL_REAL, spr::S_SOCIAL_REAL, "social_messages", 2, false, "Mensajes", "Messages"},
    {k::O_WEB_REAL, spr::S_WEB_REAL, "web", 2, false, "Web", "Web"},
    {k::O_INFO_AUTOR, spr::S_INFO_AUTOR, "social", 1, true, "Autor", "Author"},
    {k::O_VIDEOS_AUTOR, spr::S_VIDEOS_AUTOR, "videos", 1, true, "Canal", "Channel"},
    {k::O_VIDEOS_CREDITO, spr::S_VIDEOS_CREDITO, "credit_videos", 1, true, "Vídeos", "Videos"},
    {k::O_INFO, spr::S_INFO, "credit_microblog", 1, true, "Microblog", "Microblog"},
    {k::O_ESTUDIO, spr::S_ESTUDIO, "credit_studio", 1, true, "Estudio", "Studio"},
    {k::O_MICROBLOG_01, spr::S_MICROBLOG_01, "credit_microblog_1", 1, true, "Microblog 1", "Microblog 1"},
    {k::O_MICROBLOG_02, spr::S_MICROBLOG_02, "credit_microblog_2", 1, true, "Microblog 2", "Microblog 2"},
};

constexpr double words_below = 78, words_width = 140;

}  // namespace

const LinkRow& LinkButton::link() const {
    for (const LinkRow& row : links)
        if (row.kind == kind()) return row;
    return links[0];   // every link kind has its row; the table test holds it to that
}

std::string LinkButton::address() const {
    const auto& all = world().services().settings.links;
    const auto it = all.find(std::string(link().key));
    if (it == all.end() || !is_web_address(it->second)) return {};
    return it->second;
}

ButtonOptions LinkButton::options() const {
    const int delay = link().delay;
    return {.release = delay == 0 ? Release::at_once : Release::delayed, .delay_steps = delay};
}

void LinkButton::on_create() {
    MenuButton::on_create();
    visible = !address().empty();
}

void LinkButton::on_pointer_held(int button) {
    if (visible) MenuButton::on_pointer_held(button);
}

void LinkButton::on_pointer_released(int button) {
    if (visible) MenuButton::on_pointer_released(button);
}

// The page first, then the advert's load and show, all in this one event; whatever the
// browser or the advert service answers, the game goes on as before.
void LinkButton::act() {
    const std::string url = address();
    if (url.empty()) return;
    Services& services = world().services();
    if (services.browser) services.browser->open_url(url);
    if (!link().interstitial || !services.adverts) return;
    services.adverts->load();
    services.adverts->show();
}

void LinkButton::on_draw() {
    draw_self();
    const LinkRow& row = link();
    const bool spanish = real_eq(globals_of(*this).lenguaje, 1);
    draw_menu_text(world(), spanish ? row.spanish : row.english, x, y + words_below * image_yscale, 0.6 * image_xscale,
                   0xFFFFFF, image_alpha, false, words_width * image_xscale);
}

}  // namespace ritmo
