// Any bytes as "data.ini", then the game's own start: the start room entered as at a
// player's start, which loads the file and writes it back. Afterwards:
// - every key the game keeps is in the file with the value the game took;
// - at most one copy was kept aside, holding the bytes as they were;
// - after a copy the file is a clean save file (UTF-8, no NUL byte), so the next start
//   on it copies nothing and takes the same values.
// The save_file harness checks in detail that what the game does not know survives.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/startup/save_file.h"
#include "game/state/globals.h"
#include "tests/fuzz/fuzz_support.h"

using namespace ritmo;

namespace {

std::vector<std::string> copies() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(fuzz::scratch_save_folder()))
        if (e.path().filename().string().rfind("data.ini.bad-", 0) == 0) out.push_back(e.path().string());
    return out;
}

// A start of the game on the scratch folder as it stands: the saved keys as it took them.
std::vector<SavedKey> start_up() {
    Services services = Services::null();
    const std::unique_ptr<World> w = make_game_world(services, /*seed=*/1);
    fuzz::check(w->start(first_game_room()), "the start room can be entered");
    return globals_of(*w).saved_keys();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::keep_stderr();
    fuzz::scratch_save_folder();
    start_up();   // the game's tables, once
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::clear_scratch_save_folder();
    fuzz::put_file(main_save_file, bytes);

    const std::vector<SavedKey> taken = start_up();
    const std::string file = read_whole_file(save_path(main_save_file)).value_or("");
    const IniDocument after = IniDocument::parse(file);
    for (const SavedKey& k : taken) {
        const std::optional<double> now = after.number(k.section, k.key);
        fuzz::check(now && *now == k.value, "every key the game keeps is in the file with the value it took",
                    [&] { return fuzz::where(k.section, k.key); });
    }

    const std::vector<std::string> kept = copies();
    fuzz::check(kept.size() <= 1, "a file is copied aside once");
    if (kept.empty()) return 0;
    fuzz::check(read_whole_file(kept[0]).value_or("") == bytes, "the copy holds the file as it was");
    fuzz::check(file.find('\0') == std::string::npos, "the rewrite after a copy holds no NUL byte");
    fuzz::check(file.rfind("\xFF\xFE", 0) != 0 && file.rfind("\xFE\xFF", 0) != 0, "the rewrite is UTF-8");

    const std::vector<SavedKey> again = start_up();
    fuzz::check(copies().size() == 1, "the next start copies nothing more");
    for (std::size_t i = 0; i < again.size(); ++i)
        fuzz::check(again[i].value == taken[i].value, "the next start takes the same values",
                    [&] { return fuzz::where(again[i].section, again[i].key); });
    return 0;
}
