#pragma once
// Starts desktop programs (xdg-open, xdg-email, xdg-user-dir) with an argument vector,
// never through a shell, so no argument is ever parsed as a command.
#include <string>
#include <vector>

namespace engine {

struct LaunchResult {
    bool started = false;
    bool exited = false;  // false when it still runs after the wait (it is reaped later)
    int exitStatus = -1;
    std::string output;  // standard output, when captured
    std::string error;   // why it could not start, or how it ended badly
    bool succeeded() const { return started && (!exited || exitStatus == 0); }
};

class ProcessLauncher {
public:
    // The program's full path when `name` is found on PATH, else empty.
    static std::string FindOnPath(const std::string& name);
    // Runs argv[0] (looked up on PATH) with stdin from /dev/null. Waits up to
    // `waitSeconds` for it to end; a program still running then is left to run.
    static LaunchResult Run(const std::vector<std::string>& argv, double waitSeconds,
                            bool captureOutput = false);
    // The NO_DESKTOP environment setting (1): nothing is launched (tests, CI).
    static bool desktopDisabled();
};

}  // namespace engine
