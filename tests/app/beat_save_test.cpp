// "datos.ini" when the disk refuses it: the entry's write-back fails, and that is said
// once on standard error; the run goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ritmo_process.h"

namespace ritmo {
namespace {

using testing::ChildLimits;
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
    std::filesystem::create_directory(save);
    ChildLimits limit;
    limit.file_bytes = 16;
    // Through the intro to the main menu, whose controller reads the file again.
    const std::string script = dir.file("in.txt");
    std::ofstream(script) << "180 press 0 960 700\n181 release 0 960 700\n";
    const Outcome r = run_ritmo({"--headless", "--save-dir", save, "--room", "R_VALORES", "--steps", "200", "--input",
                                 script, "--state", dir.file("state.json")},
                                dir, limit);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count_of(r.err, "datos.ini"), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(save + "/datos.ini"));
    const std::string state = testing::slurp(dir.file("state.json"));
    EXPECT_NE(state.find("R_MENU_PRINCIPAL"), std::string::npos) << state.substr(0, 200);
}

}  // namespace
}  // namespace ritmo
