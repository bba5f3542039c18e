// ritmo_autoplay ROOM [60|30] [OUT]: finds input that plays the level room to its end,
// as the command line plays it, and writes it (to OUT, or to standard output) in the
// command line's input format, ending with "# steps N". Exits 1 when no run is found.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/io/files.h"
#include "game/state/assets.h"
#include "tools/autoplay.h"

int main(int argc, char** argv) {
    using namespace ritmo;
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: ritmo_autoplay ROOM [60|30] [OUT]\n");
        return 2;
    }
    const std::string room = argv[1];
    const int fps = argc > 2 ? std::atoi(argv[2]) : 60;
    if (fps != 60 && fps != 30) {
        std::fprintf(stderr, "ritmo_autoplay: the rate is 60 or 30\n");
        return 2;
    }
    const AutoplayResult r = autoplay(game_assets(), room, fps);
    if (!r.completed) {
        std::fprintf(stderr, "ritmo_autoplay: %s at %d: %s (%ld steps simulated)\n", room.c_str(), fps, r.why.c_str(),
                     r.simulated);
        return 1;
    }
    const std::string text = replay_file_text(room, fps, r);
    if (argc > 3) {
        if (!write_file_atomic(argv[3], text)) {
            std::fprintf(stderr, "ritmo_autoplay: cannot write %s\n", argv[3]);
            return 1;
        }
    } else {
        std::fputs(text.c_str(), stdout);
    }
    std::fprintf(stderr, "ritmo_autoplay: %s at %d: the level end at step %d (%ld steps simulated)\n", room.c_str(),
                 fps, r.steps, r.simulated);
    return 0;
}
