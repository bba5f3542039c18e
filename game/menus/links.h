// game/menus/links.h
// The link buttons: each opens one web page in the system browser, at once or one or two
// steps after the release, and the seven credit links then ask for an interstitial
// advert. Every address is an install setting ("links" in the settings file); a button
// whose address is missing or is not an http or https address is not shown and takes no
// tap, so the shipped settings, which hold none, show no dead controls.
#pragma once

#include <string>
#include <string_view>

#include "game/menus/button.h"

namespace ritmo {

// One link: the settings key of its address, its delay and whether an advert follows.
struct LinkRow {
    int kind;
    int picture;
    std::string_view key;
    int delay;           // steps from the release to the page: 0, 1 or 2
    bool interstitial;   // load, then show, right after the page
    std::string_view spanish, english;
};

class LinkButton : public MenuButton {
public:
    void on_create() override;
    void on_pointer_held(int button) override;
    void on_pointer_released(int button) override;
    void on_draw() override;

    // Its row of the links' table.
    const LinkRow& link() const;
    // The address it opens; "" when the settings give it none it may open.
    std::string address() const;

protected:
    ButtonOptions options() const override;
    int picture() const override { return link().picture; }
    void act() override;
};

// The supporter page, opened within the release; its picture is held at its first frame.
class O_APOYO : public Kind<O_APOYO, LinkButton> {
protected:
    void each_step() override { image_index = 0; }
};
// Two steps after the release.
class O_RATE_REAL : public Kind<O_RATE_REAL, LinkButton> {};
class O_VIDEOS_REAL : public Kind<O_VIDEOS_REAL, LinkButton> {};
class O_TIENDA_REAL : public Kind<O_TIENDA_REAL, LinkButton> {};
class O_CHAT_REAL : public Kind<O_CHAT_REAL, LinkButton> {};
class O_MICROBLOG_REAL : public Kind<O_MICROBLOG_REAL, LinkButton> {};
class O_SOCIAL_REAL : public Kind<O_SOCIAL_REAL, LinkButton> {};
class O_WEB_REAL : public Kind<O_WEB_REAL, LinkButton> {};
// The credit links: one step after the release, then an interstitial.
class O_INFO_AUTOR : public Kind<O_INFO_AUTOR, LinkButton> {};
class O_VIDEOS_AUTOR : public Kind<O_VIDEOS_AUTOR, LinkButton> {};
class O_VIDEOS_CREDITO : public Kind<O_VIDEOS_CREDITO, LinkButton> {};
class O_INFO : public Kind<O_INFO, LinkButton> {};
class O_ESTUDIO : public Kind<O_ESTUDIO, LinkButton> {};
class O_MICROBLOG_01 : public Kind<O_MICROBLOG_01, LinkButton> {};
class O_MICROBLOG_02 : public Kind<O_MICROBLOG_02, LinkButton> {};

}  // namespace ritmo
