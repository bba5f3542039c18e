// engine/services/platform_settings.h
// What differs between installs rather than between players: the layout kind, advert
// unit ids, the level server and the link addresses. They live in data/settings.ini,
// empty by default, so no address or id is built into the code.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ritmo {

enum class OsKind { desktop, mobile };

struct PlatformSettings {
    OsKind os = OsKind::desktop;              // [platform] os = desktop | mobile
    std::string advert_unit_id;               // [adverts] unit_id
    std::string advert_unit_ids_beat[2];      // [adverts] beat_unit_id_1, beat_unit_id_2
    std::string level_server;                 // [editor] level_server
    double upload_timeout_seconds = 10;       // [editor] timeout_seconds, 1 to 300
    std::string level_server_ca_file;         // [editor] ca_file: certificates (PEM) besides the system's
    std::map<std::string, std::string> links; // [links] every key, by its name
};

// Reads the settings from INI text. Missing keys keep their defaults; an os value
// other than desktop or mobile (in any case) keeps desktop, and is reported in
// `problems` when given.
PlatformSettings parse_platform_settings(std::string_view text, std::vector<std::string>* problems = nullptr);

// A missing or unreadable file gives the defaults.
PlatformSettings load_platform_settings(const std::string& path, std::vector<std::string>* problems = nullptr);

// data/settings.ini of the source tree the engine was built from.
std::string default_settings_path();

const char* os_kind_name(OsKind os);   // "desktop", "mobile"

}  // namespace ritmo
