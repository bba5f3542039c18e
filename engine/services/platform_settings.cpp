// engine/services/platform_settings.cpp
#include "engine/services/platform_settings.h"


#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/io/text_lines.h"
#include "engine/services/web_address.h"

namespace ritmo {

namespace {

// Only the ASCII letters A to Z are folded, so the result does not depend on the locale, and bytes
// of UTF-8 text pass through unchanged.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// An absent key leaves `into` as it was, which is how the struct's default initialisers survive a
// partly filled file.
void read_text(const IniDocument& doc, std::string_view section, std::string_view key, std::string& into) {
    if (auto value = doc.raw(section, key)) into = std::move(*value);
}

}  // namespace

// A bad value never stops the parse: it falls back on its own and the later keys are still read.
// `problems` may be null, so every report is guarded, while the fallback itself happens either
// way.
PlatformSettings parse_platform_settings(std::string_view text, std::vector<std::string>* problems) {
    const IniDocument doc = IniDocument::parse(text);
    PlatformSettings s;

    if (auto os = doc.raw("platform", "os")) {
        const std::string kind = lower(*os);
        if (kind == "mobile")
            s.os = OsKind::mobile;
        else if (kind != "desktop" && problems)
            problems->push_back("settings: [platform] os = \"" + printable_text(*os) +
                                "\" is neither desktop nor mobile; using desktop");
    }
    read_text(doc, "adverts", "unit_id", s.advert_unit_id);
    read_text(doc, "adverts", "beat_unit_id_1", s.advert_unit_ids_beat[0]);
    read_text(doc, "adverts", "beat_unit_id_2", s.advert_unit_ids_beat[1]);
    read_text(doc, "editor", "level_server", s.level_server);
    // An unset server is normal and must stay silent; without this test the empty string would be
    // reported as not being a web address.
    if (!s.level_server.empty()) {
        if (const std::string why = request_base_problem(s.level_server); !why.empty()) {
            if (problems)
                problems->push_back("settings: [editor] level_server \"" + printable_text(s.level_server) +
                                    "\" is refused (" + why + "); levels are not uploaded");
            // Clearing stands outside the `problems` test, so a refused address is dropped even
            // when the caller asked for no reports.
            s.level_server.clear();
        }
    }
    // The key's presence is tested first so that a missing timeout keeps 10 quietly, while one
    // that is present but unreadable is reported. Both ends count: 1 and 300 are taken, 0.5 and
    // 301 are not.
    if (doc.has_key("editor", "timeout_seconds")) {
        const std::optional<double> t = doc.number("editor", "timeout_seconds");
        if (t && *t >= 1 && *t <= 300)
            s.upload_timeout_seconds = *t;
        else if (problems)
            problems->push_back("settings: [editor] timeout_seconds is not a number of seconds from 1 to 300; using 10");
    }
    read_text(doc, "editor", "ca_file", s.level_server_ca_file);
    for (const std::string& key : doc.keys("links")) {
        if (auto value = doc.raw("links", key)) s.links[key] = std::move(*value);
    }
    return s;
}

// A file that cannot be read adds nothing to `problems`; the caller cannot tell it from an empty
// one.
PlatformSettings load_platform_settings(const std::string& path, std::vector<std::string>* problems) {
    const std::optional<std::string> text = read_whole_file(path);
    return text ? parse_platform_settings(*text, problems) : PlatformSettings{};
}

std::string default_settings_path() {
#ifdef RITMO_DATA_DIR
    return std::string(RITMO_DATA_DIR) + "/settings.ini";
#else
    // This relative path is resolved against the process's working directory.
    return "data/settings.ini";
#endif
}

const char* os_kind_name(OsKind os) { return os == OsKind::mobile ? "mobile" : "desktop"; }

}  // namespace ritmo
