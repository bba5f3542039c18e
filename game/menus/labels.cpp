/*
 * Keeps each menu label's Spanish and English words in a table indexed by the label's own number,
 * and turns a label into centred text on the world's draw list. draw_label reads the language from
 * the globals at each call, looks the words up and passes them to draw_menu_text, which picks the
 * font, shrinks the text to any given width and queues it. label_room measures an instance's
 * picture, giving a width that can be passed to either drawing function. No state is kept between
 * calls.
 */
#include "game/menus/labels.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/draw/font.h"
#include "engine/draw/colour.h"
#include "engine/draw/sprites.h"
#include "game/state/globals.h"

namespace ritmo {

namespace {

// The lookup goes by position, so the label is stored beside its words only for the compile-time
// order check. The words are string literals, so views made from these pointers stay valid for the
// whole run.
struct Words {
    Label label;
    const char* spanish;
    const char* english;
};

// In the order of the enum, which the lookup checks once.
constexpr std::array words{
    Words{Label::play, "Jugar", "Play"},
    Words{Label::icons, "Iconos", "Icons"},
    Words{Label::editor, "Editor", "Editor"},
    Words{Label::options, "Opciones", "Options"},
    Words{Label::language, "Idioma", "Language"},
    Words{Label::quit, "Salir", "Quit"},
    Words{Label::title, "ritmo", "ritmo"},
    Words{Label::modes, "Modos de juego", "Game modes"},
    Words{Label::story_mode, "Todo", "All modes"},
    Words{Label::ql_pack, "Pack QL", "QL pack"},
    Words{Label::br_pack, "Pack BR", "BR pack"},
    Words{Label::classics, "Clásicos", "Classics"},
    Words{Label::adventure, "Aventura", "Adventure"},
    Words{Label::dn_pack, "Oscuridad", "Darkness"},
    Words{Label::hard_level, "Imposible", "Impossible"},
    Words{Label::battle, "Batalla", "Battle"},
    Words{Label::sp_pack, "Espacio", "Space"},
    Words{Label::master_vault, "Bóveda", "Vault"},
    Words{Label::sw_pack, "Halloween", "Halloween"},
    Words{Label::proteus, "Proteus", "Proteus"},
    Words{Label::story, "Historia", "Story"},
    Words{Label::beats, "Ritmos", "Beats"},
    Words{Label::browser, "Buscador", "Browser"},
    Words{Label::story_page, "Más", "More"},
    Words{Label::classic_levels, "Niveles", "Levels"},
    Words{Label::play_level, "Jugar", "Play"},
    Words{Label::sp_title, "Pack Espacio", "Space pack"},
    Words{Label::ql_title, "Pack QL", "QL pack"},
    Words{Label::br_title, "Pack BR", "BR pack"},
    Words{Label::dn_title, "Pack Oscuridad", "Darkness pack"},
    Words{Label::sw_title, "Pack Halloween", "Halloween pack"},
    Words{Label::classics_title, "Niveles clásicos", "Classic levels"},
    Words{Label::vault, "Bóveda", "Vault"},
    Words{Label::category_ql, "QL", "QL"},
    Words{Label::category_br, "BR", "BR"},
    Words{Label::category_other, "Otros", "Others"},
    Words{Label::browser_title, "Todos los niveles", "Every level"},
    Words{Label::graphics_title, "Opciones", "Options"},
    Words{Label::icons_title, "Iconos", "Icons"},
    Words{Label::winners_title, "Ganadores", "Winners"},
    Words{Label::clips_title, "Escenas", "Clips"},
    Words{Label::editor_title, "Editor", "Editor"},
    Words{Label::beats_title, "Ritmos", "Beats"},
    Words{Label::adventure_title, "Aventura", "Adventure"},
    Words{Label::marks_title, "Marcas", "Marks"},
    Words{Label::general_title, "Menú general", "General menu"},
    Words{Label::world, "Mundo", "World"},
    Words{Label::cube_tab, "Cubos", "Cubes"},
    Words{Label::ship_tab, "Naves", "Ships"},
    Words{Label::ufo_tab, "Ovnis", "UFOs"},
    Words{Label::ball_tab, "Bolas", "Balls"},
    Words{Label::wave_tab, "Ondas", "Waves"},
    Words{Label::swing_tab, "Columpios", "Swings"},
    Words{Label::gallery, "Ganadores", "Winners"},
    Words{Label::group, "Grupo", "Group"},
    Words{Label::specials, "Especiales", "Specials"},
    Words{Label::end_of_pack, "Fin del pack", "End of the pack"},
    Words{Label::editor_new_level, "Nuevo nivel", "New level"},
    Words{Label::editor_my_levels, "Mis niveles", "My levels"},
    Words{Label::editor_search, "Buscar", "Search"},
    Words{Label::my_levels_title, "Mis niveles", "My levels"},
    Words{Label::search_title, "Buscar niveles", "Level search"},
    Words{Label::search_unavailable, "La búsqueda de niveles no está disponible en esta versión",
          "Level search is not available in this version"},
    Words{Label::editor_save, "Guardar", "Save"},
    Words{Label::editor_cancel, "Cerrar", "Close"},
    Words{Label::editor_clear, "Borrar todo", "Clear all"},
    Words{Label::editor_share, "Enviar", "Share"},
    Words{Label::level_untitled, "Nivel", "Level"},
    Words{Label::level_list_full, "La lista de niveles está llena: borra uno para guardar otro",
          "The list of levels is full: delete one to save another"},
    Words{Label::level_not_saved, "No se pudo guardar el nivel", "The level could not be saved"},
    Words{Label::level_not_deleted, "No se pudo eliminar el nivel", "The level could not be deleted"},
    Words{Label::upload_sent, "Nivel enviado", "Level sent"},
    Words{Label::upload_answered, "El servidor respondió", "The server answered"},
    Words{Label::upload_refused, "Envío rechazado:", "Not sent, refused:"},
    Words{Label::upload_timed_out, "El servidor no respondió a tiempo", "The server did not answer in time"},
    Words{Label::upload_no_server, "No hay servidor de niveles", "No level server is set"},
    Words{Label::upload_no_connection, "No se pudo conectar con el servidor:", "Could not reach the server:"},
    Words{Label::upload_save_first, "Guarda el nivel antes de enviarlo", "Save the level before sharing it"},
    Words{Label::stages_title, "Niveles", "Stages"},
    Words{Label::stage_complete, "Nivel completado", "Stage complete"},
    Words{Label::beat_stages, "Niveles", "Stages"},
    Words{Label::beat_web, "Más juegos", "More games"},
    Words{Label::beat_credits, "Créditos", "Credits"},
    Words{Label::beat_exit, "Salir", "Exit"},
    Words{Label::credits_title, "Créditos", "Credits"},
    Words{Label::beat_start, "Toca para empezar", "Tap to start"},
    Words{Label::beat_video, "Vídeos", "Videos"},
    Words{Label::beat_stage, "Nivel", "Stage"},
    Words{Label::beat_author, "Autor", "Author"},
    Words{Label::beat_credit, "Créditos", "Credits"},
};

// Compares each row's label with the row's index. If the rows of play (0) and icons (1) were
// swapped, words[0].label would be 1 and the result false.
constexpr bool in_enum_order() {
    for (std::size_t i = 0; i < words.size(); ++i)
        if (static_cast<std::size_t>(words[i].label) != i) return false;
    return true;
}
// A row out of place stops the build here; otherwise every label between the wrong place and the
// right one could show another label's words.
static_assert(in_enum_order(), "the table lists every label once, in the enum's order");

}  // namespace

std::string_view label_text(Label label, double lenguaje) {
    const int i = static_cast<int>(label);
    // Label::none is -1, so the range is tested as a signed number before indexing. A number
    // outside the table gives an empty view, which draw_menu_text takes as nothing to draw.
    if (i < 0 || i >= static_cast<int>(words.size())) return {};
    // The language is held as a real number, hence real_eq; any value that doesn't match 1 gives
    // English.
    return real_eq(lenguaje, 1) ? words[i].spanish : words[i].english;
}

// The result can go straight in as the width of draw_label or draw_menu_text, where 0 also means
// that the text isn't shrunk.
double label_room(const Instance& on) {
    const SpriteInfo* picture = on.world().sprites().get(static_cast<int>(on.sprite_index));
    // The factor 0.86 leaves 7% of the width free on each side. A mirrored instance has a negative
    // scale, so its absolute value is taken: a picture 200 wide at scale -1.5 gives 200 * 0.86 *
    // 1.5 = 258.
    return picture ? picture->width * 0.86 * std::fabs(static_cast<double>(on.image_xscale)) : 0;
}

void draw_menu_text(World& w, std::string_view text, double x, double y, double scale, unsigned colour, double alpha,
                    bool big, double width) {
    if (text.empty()) return;
    const FontRegistry* fonts = w.fonts();
    // Without a font registry the number stays -1. The text is still queued with that number, but
    // it can't be measured and so keeps the scale asked for.
    const int font = fonts ? fonts->find(big ? "fnt_menu_big" : "fnt_menu") : -1;
    if (const Font* f = font >= 0 ? fonts->get(font) : nullptr; f && width > 0) {
        const double wide = f->string_width(text) * scale;
        // Text is only ever made smaller. At scale 1.5, words 400 wide take 600; with a width of
        // 300 the scale is halved to 0.75, and 400 * 0.75 fits exactly.
        if (wide > width) scale *= width / wide;
    }
    // The text is copied into a string of its own, so the caller's view need not outlive this
    // call.
    DrawText t{font, std::string(text), x, y, HAlign::center, VAlign::middle, colour, alpha};
    // Both axes take the same reduced scale, so shrunk words keep their proportions and lose
    // height as well as width.
    t.xscale = scale;
    t.yscale = scale;
    w.draw_list().text(std::move(t));
}

void draw_label(World& w, Label label, double x, double y, double scale, unsigned colour, double alpha, bool big,
                double width) {
    draw_menu_text(w, label_text(label, globals_of(w).lenguaje), x, y, scale, colour, alpha, big, width);
}

}  // namespace ritmo
