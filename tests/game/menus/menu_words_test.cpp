// The words of the menus. They fit what they stand on, in both languages: on every menu screen,
// at every page of the page screens and in every category of the browser, each text drawn
// is measured from the font file and held against the narrowest picture drawn under its
// centre (its button, card, tile or title plate). A card, tile or title with a level
// shows that level's name. And no text a player meets carries another company's
// trademark: not the labels, not the catalogue, not what any menu screen draws, not the
// README (a room's own name, which the player never reads, stays as it is).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/draw/font.h"
#include "engine/draw/sprites.h"
#include "game/menus/browser.h"
#include "game/menus/labels.h"
#include "game/state/catalogue.h"
#include "game/state/kinds/menus.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

struct Box {
    double left, top, right, bottom;
    double width() const { return right - left; }
};

// Where a sprite command covers, unturned (the menus turn none of their plates).
Box drawn_box(const SpriteInfo& s, const DrawSprite& d) {
    const double x0 = d.x - s.xorigin * d.xscale, x1 = x0 + s.width * d.xscale;
    const double y0 = d.y - s.yorigin * d.yscale, y1 = y0 + s.height * d.yscale;
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

struct Overflow {
    std::string text;
    double wide, room;
};

// Every text whose width passes the narrowest picture under its centre, drawn before it.
std::vector<Overflow> overflowing(const World& w) {
    std::vector<Overflow> out;
    std::vector<std::pair<Layer, Box>> pictures;
    for (const DrawCommand& c : w.draw_list().commands()) {
        if (const auto* d = std::get_if<DrawSprite>(&c.what)) {
            const SpriteInfo* s = w.sprites().get(d->sprite);
            if (s && d->alpha > 0 && s->width > 0 && d->xscale != 0) pictures.push_back({c.layer, drawn_box(*s, *d)});
            continue;
        }
        const auto* t = std::get_if<DrawText>(&c.what);
        if (!t || t->alpha <= 0) continue;
        const Font* font = w.fonts() ? w.fonts()->get(t->font) : nullptr;
        if (!font) continue;
        const double wide = font->string_width(t->text) * std::fabs(t->xscale);
        double room = -1;
        for (const auto& [layer, b] : pictures)
            if (layer == c.layer && t->x > b.left && t->x < b.right && t->y > b.top && t->y < b.bottom &&
                (room < 0 || b.width() < room))
                room = b.width();
        if (room > 0 && wide > room + 0.5) out.push_back({t->text, wide, room});
    }
    return out;
}

struct Screen {
    const char* room;
    std::function<int(Globals&, int)> set_page;   // sets page i (from 0); returns how many pages
};

int pages_of(double Globals::*page, int count, Globals& g, int i) {
    g.*page = i + 1;
    return count;
}

const Screen screens[] = {
    {"MENU_PRINCIPAL", nullptr},
    {"O_MENU_SELECT_MODE", [](Globals& g, int i) { g.storyselect = i + 1; return 2; }},
    {"O_MENU_GENERAL", nullptr},
    {"O_MENU_LVL_SP", [](Globals& g, int i) { return pages_of(&Globals::paginasp, 4, g, i); }},
    {"O_MENU_LVL_QL", [](Globals& g, int i) { return pages_of(&Globals::paginaql, 4, g, i); }},
    {"O_MENU_LVL_BR", [](Globals& g, int i) { return pages_of(&Globals::paginabr, 2, g, i); }},
    {"O_MENU_LVL_DN", [](Globals& g, int i) { return pages_of(&Globals::paginadn, 6, g, i); }},
    {"O_MENU_LVL_SW", [](Globals& g, int i) { return pages_of(&Globals::paginasw, 6, g, i); }},
    {"O_MENU_LEVELS", [](Globals& g, int i) { return pages_of(&Globals::pagina, 2, g, i); }},
    {"O_MENU_BROWSER", [](Globals& g, int i) {
         g.categoria = i + 1;
         g.qlcategoria = i == 0 ? 1 : i == 1 ? 51 : 101;
         return 3;
     }},
    {"O_MENU_ICONOS_XD", nullptr},
    {"O_MENU_GRAPHICS", nullptr},
    {"O_MENU_GANADORES", nullptr},
    {"O_MENU_ADVENTURE_LEVELS", nullptr},
    {"O_MENU_ARCHIVEMENTS", nullptr},
    {"O_MENU_CLIPS", nullptr},
};

TEST(MenuWords, EveryMenuTextFitsThePictureItStandsOnInBothLanguages) {
    int measured = 0;
    for (const Screen& screen : screens) {
        for (double lenguaje : {1.0, 2.0}) {
            MenuScene m(screen.room);
            int pages = 1;
            for (int i = 0; i < pages; ++i) {
                m.g().lenguaje = lenguaje;
                if (screen.set_page) pages = screen.set_page(m.g(), i);
                m.s.step(2);
                const std::string what = std::string(screen.room) + (lenguaje == 1 ? " es" : " en") + " page " +
                                         std::to_string(i + 1);
                for (const Overflow& o : overflowing(m.s.world()))
                    ADD_FAILURE() << what << ": \"" << o.text << "\" is " << o.wide << " px on " << o.room << " px";
                for (const DrawCommand& c : m.s.draw_list().commands())
                    if (std::holds_alternative<DrawText>(c.what)) ++measured;
            }
        }
    }
    EXPECT_GT(measured, 200) << "the screens draw their words";
}

std::vector<std::string> texts(const World& w) {
    std::vector<std::string> out;
    for (const DrawCommand& c : w.draw_list().commands())
        if (const auto* t = std::get_if<DrawText>(&c.what); t && t->alpha > 0) out.push_back(t->text);
    return out;
}

bool shows(const std::vector<std::string>& words, std::string_view text) {
    return std::find(words.begin(), words.end(), text) != words.end();
}

// Every card and slot title names its level as the catalogue has it; a last page names the
// vault or the pack's end and shows no play button; a page with a level shows its button.
TEST(MenuWords, EveryPackCardAndClassicSlotNamesItsLevel) {
    struct Page { const char* room; double Globals::*page; std::vector<std::string> rooms; };
    const Page pages[] = {
        {"O_MENU_LVL_SP", &Globals::paginasp, {"SP_NEVERMIND", "SP_GRAVITY", "SP_CURE", "vault"}},
        {"O_MENU_LVL_QL", &Globals::paginaql, {"QL_LULLABY", "QL_LIGTH", "QL_SUPER_DUPER", "end"}},
        {"O_MENU_LVL_BR", &Globals::paginabr, {"R_BR_01", "end"}},
        {"O_MENU_LVL_DN", &Globals::paginadn, {"DN_ROCKIN", "DN_FLAVORED", "DN_MEMORIES", "DN_HUNTER", "DN_MEDUSA", "vault"}},
        {"O_MENU_LVL_SW", &Globals::paginasw, {"R_SW_01", "R_SW_02", "R_SW_03", "R_SW_04", "R_SW_05", "end"}},
    };
    for (const Page& pack : pages) {
        for (double lenguaje : {1.0, 2.0}) {
            MenuScene m(pack.room);
            for (std::size_t p = 0; p < pack.rooms.size(); ++p) {
                m.g().lenguaje = lenguaje;
                m.g().*pack.page = static_cast<double>(p + 1);
                m.s.step(2);
                const std::vector<std::string> words = texts(m.s.world());
                const std::string& room = pack.rooms[p];
                const std::string what = std::string(pack.room) + " page " + std::to_string(p + 1) + (lenguaje == 1 ? " es" : " en");
                const bool level = room != "vault" && room != "end";
                if (level) {
                    ASSERT_FALSE(catalogue_title(room).empty()) << what << ": the catalogue names " << room;
                    EXPECT_TRUE(shows(words, catalogue_title(room))) << what;
                } else {
                    EXPECT_TRUE(shows(words, label_text(room == "vault" ? Label::vault : Label::end_of_pack, lenguaje))) << what;
                }
                EXPECT_EQ(shows(words, label_text(Label::play_level, lenguaje)), level) << what << ": the play button";
            }
        }
    }
    const std::vector<std::string> slots[] = {{"WILDFIRE", "NOM NOM NOM", "MY PET DINO"}, {"HIT EM LIKE", "DECEPTION"}};
    for (double lenguaje : {1.0, 2.0}) {
        MenuScene m("O_MENU_LEVELS");
        for (int p = 1; p <= 2; ++p) {
            m.g().lenguaje = lenguaje;
            m.g().pagina = p;
            m.s.step(2);
            const std::vector<std::string> words = texts(m.s.world());
            for (const std::string& title : slots[p - 1]) EXPECT_TRUE(shows(words, title)) << "classics page " << p << ": " << title;
            if (p == 2) {
                EXPECT_TRUE(shows(words, label_text(Label::vault, lenguaje))) << "the vault slot";
            }
        }
    }
}

// The browser's titles and tiles: every entry of the catalogue has a name of its own, and
// every group tile that leads to a group says which.
TEST(MenuWords, TheBrowserNamesEveryEntryAndEveryGroupTile) {
    std::set<std::string> titles;
    for (const CatalogueEntry& e : catalogue()) {
        const std::string t = e.title;
        EXPECT_EQ(t.find("LEVEL"), std::string::npos) << e.room;
        EXPECT_GE(t.size(), 3u) << e.room;
        titles.insert(t);
    }
    EXPECT_GE(titles.size(), catalogue().size() - 1) << "one name repeated at most (two levels called CURE)";
    for (double lenguaje : {1.0, 2.0}) {
        MenuScene m("O_MENU_BROWSER");
        for (int category = 1; category <= 3; ++category) {
            m.g().lenguaje = lenguaje;
            m.g().categoria = category;
            m.s.step(2);
            int labelled = 0;
            for (const Instance* tile : m.s.world().all_of(k::O_SUBGAMES_GEN)) {
                const double tx = tile->x, ty = tile->y;
                bool words = false;
                for (const DrawCommand& c : m.s.draw_list().commands())
                    if (const auto* t = std::get_if<DrawText>(&c.what); t && !t->text.empty() && std::fabs(t->x - tx) < 1 && std::fabs(t->y - ty) < 1)
                        words = true;
                labelled += words;
            }
            EXPECT_EQ(labelled, category == 1 ? 5 : 4) << "category " << category << (lenguaje == 1 ? " es" : " en");
        }
    }
}

bool carries_trademark(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t at = text.find("ql_omnitrix"); at != std::string::npos; at = text.find("ql_omnitrix"))
        text.erase(at, 11);
    return text.find("omnitrix") != std::string::npos;
}

TEST(MenuWords, NoTextAPlayerSeesCarriesTheTrademark) {
    int labels = 0;
    for (int i = 0;; ++i) {
        const std::string_view es = label_text(static_cast<Label>(i), 1), en = label_text(static_cast<Label>(i), 2);
        if (es.empty() && en.empty()) break;
        ++labels;
        EXPECT_FALSE(carries_trademark(std::string(es))) << "label " << i << ": " << es;
        EXPECT_FALSE(carries_trademark(std::string(en))) << "label " << i << ": " << en;
    }
    EXPECT_GT(labels, 50);
    for (const CatalogueEntry& e : catalogue()) EXPECT_FALSE(carries_trademark(e.title)) << e.room;
    for (const CatalogueName& n : catalogue_names) EXPECT_FALSE(carries_trademark(n.title)) << n.room;
    for (const Screen& screen : screens) {
        for (double lenguaje : {1.0, 2.0}) {
            MenuScene m(screen.room);
            m.g().lenguaje = lenguaje;
            m.s.step(2);
            for (const std::string& t : texts(m.s.world())) EXPECT_FALSE(carries_trademark(t)) << screen.room << ": " << t;
        }
    }
    const std::string readme = testing::slurp(std::string(RITMO_TEST_DIR) + "/../README.md");
    ASSERT_FALSE(readme.empty());
    EXPECT_FALSE(carries_trademark(readme));
    EXPECT_TRUE(carries_trademark("the OMNITRIX mode")) << "the test sees the word";
}

}  // namespace
}  // namespace ritmo
