/*
 * Finds a program, starts it with posix_spawn and watches it up to a deadline. One deadline covers
 * both stages of the wait: first the output is read until the program closes it, then the exit
 * status is polled. A program that outlives the deadline is handed to a detached thread that
 * collects its exit status, so it leaves no zombie behind.
 */
#include "engine/kits/ProcessLauncher.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "engine/core/Application.h"

extern char** environ;

namespace engine {
namespace {

// Words a waitpid() status so that it can follow the program's name, as in "xdg-open exited with
// status 3".
std::string Describe(int status) {
    if (WIFEXITED(status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "was killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "ended oddly";
}

}  // namespace

std::string ProcessLauncher::FindOnPath(const std::string& name) {
    if (name.empty()) {
        return "";
    }
    // A name with a slash is a path already, so PATH is not searched.
    if (name.find('/') != std::string::npos) {
        return access(name.c_str(), X_OK) == 0 ? name : "";
    }
    const char* path = std::getenv("PATH");
    // An unset or empty PATH falls back to the usual system folders.
    std::stringstream folders(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) {
            continue;  // an empty entry would mean the working folder: never trusted
        }
        std::string candidate = folder + "/" + name;
        struct stat info {};
        // Folders usually carry the execute permission as well, so access() alone would accept a
        // folder of that name.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return "";
}

LaunchResult ProcessLauncher::Run(const std::vector<std::string>& argv, double waitSeconds,
                                  bool captureOutput) {
    LaunchResult result;
    if (argv.empty()) {
        result.error = "No program given";
        return result;
    }
    std::string program = FindOnPath(argv[0]);
    if (program.empty()) {
        result.error = argv[0] + " is not installed (not found on PATH)";
        return result;
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        // posix_spawn() wants pointers to non-const characters. They point into `argv`, which
        // outlives the call, and the list must end in a null pointer.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    // Close-on-exec keeps both pipe ends out of the started program; the copy made on descriptor 1
    // below does not inherit that flag.
    if (captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.error = std::string("Cannot make a pipe: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (captureOutput) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    }
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (captureOutput) {
        // The parent must drop its write end, or read() would never report the end of the output,
        // even after the program has exited.
        close(pipeFds[1]);
    }
    if (spawned != 0) {
        if (captureOutput) {
            close(pipeFds[0]);
        }
        // posix_spawn() returns the error number itself, so `errno` is not used here.
        result.error = "Cannot start " + program + ": " + std::strerror(spawned);
        return result;
    }
    result.started = true;

    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    if (captureOutput) {
        char buffer[4096];
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Time is up: what was read so far stays in `output`. Less than a millisecond left
            // rounds down to 0 and stops here too.
            if (left.count() <= 0) {
                break;
            }
            pollfd watch{pipeFds[0], POLLIN, 0};
            int ready = poll(&watch, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready <= 0) {
                break;
            }
            ssize_t got = read(pipeFds[0], buffer, sizeof(buffer));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // Zero means that every write end is closed, which usually comes just before the exit.
            if (got <= 0) {
                break;
            }
            result.output.append(buffer, static_cast<size_t>(got));
        }
        close(pipeFds[0]);
    }
    for (;;) {
        int status = 0;
        // WNOHANG returns at once with 0 while the program runs. Asking before the deadline is
        // checked means that even a wait of 0 seconds looks once.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.exited = true;
            // Death by a signal leaves -1 with `exited` set, so succeeded() is false.
            result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                result.error = argv[0] + " " + Describe(status);
            }
            return result;
        }
        if (done < 0 && errno != EINTR) {
            result.error = std::string("Cannot wait for ") + argv[0] + ": " + std::strerror(errno);
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Still running (a mail program that stays open): reap it whenever it ends.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return result;
}

bool ProcessLauncher::desktopDisabled() {
    // Empty and "0" leave the desktop on; other values turn it off.
    const std::string value = Application::EnvironmentSetting("NO_DESKTOP");
    return !value.empty() && value != "0";
}

}  // namespace engine
