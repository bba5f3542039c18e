// tests/support/ritmo_process.cpp
#include "tests/support/ritmo_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace ritmo::testing {

RitmoRun::RitmoRun(const std::vector<std::string>& args, const TempFolder& dir, const std::string& name,
                   const ChildLimits& limits)
    : RitmoRun(RITMO_BINARY, args, dir, name, limits) {}

RitmoRun::RitmoRun(const std::string& program, const std::vector<std::string>& args, const TempFolder& dir,
                   const std::string& name, const ChildLimits& limits)
    : out_path_(dir.file(name + ".out")), err_path_(dir.file(name + ".err")) {
    // Every string is in place before the first pointer is taken: growing the vector later could
    // move them and leave argv pointing at freed memory.
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int none = open("/dev/null", O_RDONLY);
        // _exit skips the exit handlers and stdio buffers copied from the test program. The caller
        // sees 126 when a file could not be opened and 127 when the program could not be executed.
        if (out < 0 || err < 0 || none < 0) _exit(126);
        dup2(none, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Set after the fork, so the limits bind the child and not the test program; they stay in
        // force across execv.
        if (limits.file_bytes) {
            const rlimit r{limits.file_bytes, limits.file_bytes};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        if (limits.memory_bytes) {
            const rlimit r{limits.memory_bytes, limits.memory_bytes};
            setrlimit(RLIMIT_AS, &r);
        }
        // An ignored signal stays ignored across execv, and then a write past the size limit would
        // only return an error.
        std::signal(SIGXFSZ, SIG_DFL);
        execv(argv[0], argv.data());
        _exit(127);
    }
}

// Waits for the program to end before reading its files, so the output is complete. A failed fork
// or an end by a signal leaves status at -1.
Outcome RitmoRun::wait() {
    Outcome r;
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    pid_ = -1;
    r.out = slurp(out_path_);
    r.err = slurp(err_path_);
    return r;
}

}  // namespace ritmo::testing
