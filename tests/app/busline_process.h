// Runs the busline executable as a child process, with its own data folder, and keeps what it printed.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace testsupport {

struct ProcessResult {
    int code = -1;
    std::string out, err;
};

/// Runs the executable from `workDir` with `dir` as the user's data folder and for its output; `script`, when
/// given, is fed on stdin. `shellSetup` runs in the shell first (limits such as "ulimit -f 100;").
inline ProcessResult runBusline(const std::string& workDir, const TempDir& dir, const std::string& args,
                                const std::string& script = "", const std::string& shellSetup = "") {
    std::string cmd = "cd '" + workDir + "' && " + shellSetup + " XDG_DATA_HOME='" + dir.path().string() + "' '" +
                      BUSLINE_EXE + "' " + args + " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    if (!script.empty()) cmd += " <'" + dir.write("stdin.script", script).string() + "'";
    int status = std::system(cmd.c_str());
    ProcessResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = TempDir::read(dir / "out");
    r.err = TempDir::read(dir / "err");
    return r;
}

}  // namespace testsupport
