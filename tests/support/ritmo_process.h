// tests/support/ritmo_process.h
// The ritmo executable run as a separate program, with no shell in between: its exit
// status and what it printed, kept in files of a folder. A run can be started and waited
// for apart, so that two games run at once, and can be given limits (file size, memory)
// as a shell's ulimit would (with SIGXFSZ at its default, which ends the program).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/scenario.h"

namespace ritmo::testing {

struct Outcome {
    int status = -1;   // the exit status, or -1 when the program did not exit by itself
    std::string out, err;
};

struct ChildLimits {
    unsigned long long file_bytes = 0;     // RLIMIT_FSIZE; 0 for none
    unsigned long long memory_bytes = 0;   // RLIMIT_AS; 0 for none
};

class RitmoRun {
public:
    // Starts the executable; its output goes to NAME.out and NAME.err in `dir`.
    RitmoRun(const std::vector<std::string>& args, const TempFolder& dir, const std::string& name = "run",
             const ChildLimits& limits = {});
    // Another program of the build (a tool) in the same way.
    RitmoRun(const std::string& program, const std::vector<std::string>& args, const TempFolder& dir,
             const std::string& name = "run", const ChildLimits& limits = {});
    Outcome wait();

private:
    pid_t pid_ = -1;
    std::string out_path_, err_path_;
};

inline Outcome run_ritmo(const std::vector<std::string>& args, const TempFolder& dir, const ChildLimits& limits = {}) {
    return RitmoRun(args, dir, "run", limits).wait();
}

inline Outcome run_program(const std::string& program, const std::vector<std::string>& args, const TempFolder& dir) {
    return RitmoRun(program, args, dir).wait();
}

}  // namespace ritmo::testing
