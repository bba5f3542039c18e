// "datos.ini" that cannot be written: every entry's write-back fails, that is said once
// on standard error, and the run goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ritmo_process.h"

namespace ritmo {
namespace {

using testing::Outcome;
using testing::run_ritmo;
using testing::TempFolder;

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(BeatSaveFile, AFailedWriteIsSaidOnceAndTheRunGoesOn) {
    TempFolder dir;
    const std::string save = dir.file("save");
    std::filesystem::create_directories(save + "/datos.ini");
    // The intro's tap, row 4 back to the main game, its play button and the beat button:
    // two entries, two failed writes.
    const std::string script = dir.file("in.txt");
    std::ofstream(script) << "180 press 0 960 700\n181 release 0 960 700\n"
                             "230 press 0 960 736\n231 release 0 960 736\n"
                             "300 press 0 760 449\n301 release 0 760 449\n"
                             "370 press 0 860 820\n371 release 0 860 820\n";
    const Outcome r =
        run_ritmo({"--headless", "--save-dir", save, "--room", "R_VALORES", "--steps", "420", "--input", script}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("room R_VALORES"), std::string::npos) << r.out;
    EXPECT_EQ(count_of(r.err, "datos.ini"), 1) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(save + "/datos.ini"));
}

}  // namespace
}  // namespace ritmo
