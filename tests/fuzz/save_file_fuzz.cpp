// Any bytes as "data.ini", then the start-up's load and write-back. Afterwards every key
// the game keeps reads as the value the load took (the file's number, else the key's
// default), and every other key and section of the file is still there with its value.
// A file copied aside (NUL bytes, UTF-16, none of the game's keys) is rewritten clean:
// there the keys it held survive with their NUL bytes taken out, and a section with no
// key may go (the copy keeps the file as it was).
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/io/ini.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/startup/save_file.h"
#include "game/state/globals.h"
#include "tests/fuzz/fuzz_support.h"

using namespace ritmo;

namespace {

// The file as the game reads it, taken without writing anything back.
IniDocument as_read() {
    IniFile f;
    f.open(main_save_file);
    IniDocument doc = std::as_const(f).document();
    f.close();
    return doc;
}

bool copied_aside() {
    for (const auto& e : std::filesystem::directory_iterator(fuzz::scratch_save_folder()))
        if (e.path().filename().string().rfind("data.ini.bad-", 0) == 0) return true;
    return false;
}

World& world() {
    static Services services = Services::null();
    static const std::unique_ptr<World> w = make_game_world(services, 1);
    return *w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::keep_stderr();
    fuzz::scratch_save_folder();
    world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::clear_scratch_save_folder();
    fuzz::put_file(main_save_file, std::string_view(reinterpret_cast<const char*>(data), size));
    const IniDocument before = as_read();

    World& w = world();
    Globals& g = globals_of(w);
    g.reset();
    load_save_file(w);
    const IniDocument after = as_read();

    std::set<std::pair<std::string, std::string>> known;
    for (const SavedKey& k : g.saved_keys()) {
        const std::string section(k.section);
        known.emplace(section, k.key);
        const double in_file = before.number(section, k.key).value_or(k.def);
        fuzz::check(k.value == in_file, "the load takes the file's number, else the default",
                    [&] { return fuzz::where(section, k.key); });
        const std::optional<double> now = after.number(section, k.key);
        fuzz::check(now.has_value(), "the write-back stores every key the game keeps",
                    [&] { return fuzz::where(section, k.key); });
        fuzz::check(*now == k.value, "every key the game keeps reads as the value the load took", [&] {
            return fuzz::where(section, k.key) + " loaded " + format_real(k.value) + ", reads " + format_real(*now);
        });
    }

    const bool copied = copied_aside();
    auto clean = [](std::string t) {
        t.erase(std::remove(t.begin(), t.end(), '\0'), t.end());
        return t;
    };
    for (const std::string& s : before.sections()) {
        if (!copied)
            fuzz::check(after.has_section(s), "sections the game does not know survive",
                        [&] { return "[" + fuzz::shown(s) + "]"; });
        for (const std::string& k : before.keys(s)) {
            if (known.count({s, k})) continue;
            if (copied) {
                // A name that is nothing without its NUL bytes has no place in a clean file.
                if (!IniDocument::valid_section_name(clean(s)) || !IniDocument::valid_key_name(clean(k))) continue;
                fuzz::check(after.has_key(clean(s), clean(k)), "keys of a copied file survive in its rewrite",
                            [&] { return fuzz::where(s, k); });
                continue;
            }
            fuzz::check(fuzz::same_value(before, after, s, k), "keys the game does not know survive with their value", [&] {
                return fuzz::where(s, k) + " was " + fuzz::shown(before.raw(s, k).value_or("")) + ", now " +
                       fuzz::shown(after.raw(s, k).value_or("(missing)"));
            });
        }
    }
    return 0;
}
