/*
 * Puts a file into a folder in two stages, so that its final name appears only once the content is
 * complete. WriteWith checks the name, creates the folder and a temporary file, lets a callback
 * fill it, and flushes and closes it. Publish then renames it to the first free numbered name.
 * CopyInto and WriteInto differ only in the callback that supplies the bytes, while MoveIntoPlace
 * goes straight to the second stage.
 */
#include "engine/kits/SafeFileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxNumberedNames = 1000;

// Reads `errno`, so it has to run before another call can overwrite the reason.
std::string Why() {
    return std::strerror(errno);
}

// write() may take fewer bytes than asked, so the rest is offered again until nothing is left. A
// size of 0 succeeds without writing.
bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Makes the hidden temporary file in `folder`; -1 with `error` set on failure.
int OpenTemporary(const std::string& folder, const std::string& fileName, std::string& path,
                  std::string& error) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "a.png" this gives a name like "/.a.png.4711-0.partial". The process id keeps
        // programs apart, the atomic counter keeps threads apart. Staying in the target folder
        // matters because a rename cannot cross file systems.
        path = folder + "/." + fileName + "." + std::to_string(getpid()) + "-" +
               std::to_string(counter++) + ".partial";
        // O_EXCL makes open() fail with EEXIST on a name already in use, instead of writing into
        // that file; the next round takes a new counter value.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            error = "Cannot write in " + folder + ": " + Why();
            return -1;
        }
    }
    error = "Cannot find a free temporary name in " + folder;
    return -1;
}

// Moves `temporary` to the first free numbered name; never replaces a file.
CopyOutcome Publish(const std::string& temporary, const std::string& folder,
                    const std::string& fileName) {
    CopyOutcome outcome;
    for (int number = 1; number <= kMaxNumberedNames; ++number) {
        std::string target = folder + "/" + SafeFileCopy::NumberedName(fileName, number);
        // Testing for the name and renaming happen in one step, so a file that another program
        // creates meanwhile is not overwritten.
        int moved =
            renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // The file system cannot rename without replacing: a hard link cannot replace.
            moved = link(temporary.c_str(), target.c_str());
            if (moved == 0) {
                // The link gave the file a second name; this removes the temporary one. A failed
                // link() leaves its own `errno` for the checks below.
                unlink(temporary.c_str());
            }
        }
        if (moved == 0) {
            int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir >= 0) {
                fsync(dir);  // the new name survives a crash too
                close(dir);
            }
            outcome.succeeded = true;
            outcome.path = target;
            return outcome;
        }
        // Only a taken name is worth another number. Other errors would come back for each one, so
        // the temporary file is removed and the search ends.
        if (errno != EEXIST) {
            outcome.error = "Cannot move the copy into place as " + target + ": " + Why();
            unlink(temporary.c_str());
            return outcome;
        }
    }
    unlink(temporary.c_str());
    outcome.error = "Too many files named like " + fileName + " in " + folder;
    return outcome;
}

// Runs `fill` on a new temporary file and publishes the file if that worked. `fill` returns false
// with `error` set on failure, and must not close the descriptor.
CopyOutcome WriteWith(const std::string& folder, const std::string& fileName,
                      const std::function<bool(int fd, std::string& error)>& fill) {
    CopyOutcome outcome;
    // A slash or ".." would let the name point outside `folder`.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." ||
        fileName == "..") {
        outcome.error = "Not a plain file name: '" + fileName + "'";
        return outcome;
    }
    std::error_code made;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, made);
    if (made) {
        outcome.error = "Cannot create the folder " + folder + ": " + made.message();
        return outcome;
    }
    std::string temporary;
    int fd = OpenTemporary(folder, fileName, temporary, outcome.error);
    if (fd < 0) {
        return outcome;
    }
    std::string error;
    bool written = fill(fd, error);
    // The content must reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    if (written && fsync(fd) != 0) {
        written = false;
        error = "Cannot flush " + temporary + ": " + Why();
    }
    // The descriptor is closed after a failure too, but the first error is the one reported.
    if (close(fd) != 0 && written) {
        written = false;
        error = "Cannot close " + temporary + ": " + Why();
    }
    if (!written) {
        unlink(temporary.c_str());
        outcome.error = error;
        return outcome;
    }
    return Publish(temporary, folder, fileName);
}

}  // namespace

std::string SafeFileCopy::NumberedName(const std::string& fileName, int number) {
    if (number <= 1) {
        return fileName;
    }
    size_t dot = fileName.rfind('.');
    // Without a dot, or with only a leading one, there is no extension to keep: ".profile" becomes
    // ".profile (2)". Otherwise the last dot counts, so "a.tar.gz" becomes "a.tar (2).gz".
    if (dot == std::string::npos || dot == 0) {
        return fileName + " (" + std::to_string(number) + ")";
    }
    return fileName.substr(0, dot) + " (" + std::to_string(number) + ")" + fileName.substr(dot);
}

CopyOutcome SafeFileCopy::MoveIntoPlace(const std::string& temporary, const std::string& folder,
                                        const std::string& fileName) {
    // `temporary` must be on the same file system as `folder`, since neither a rename nor a hard
    // link can cross to another.
    return Publish(temporary, folder, fileName);
}

CopyOutcome SafeFileCopy::CopyInto(const std::string& source, const std::string& folder,
                                   const std::string& fileName) {
    CopyOutcome outcome;
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang before the file type
    // could be checked. Reading a regular file is not affected.
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) {
        outcome.error = "Cannot open " + source + ": " + Why();
        return outcome;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the one that is read.
    if (fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(in);
        outcome.error = "Not a regular file: " + source;
        return outcome;
    }
    std::string name =
        fileName.empty() ? std::filesystem::path(source).filename().string() : fileName;
    outcome = WriteWith(folder, name, [&](int out, std::string& error) {
        std::vector<uint8_t> buffer(1 << 20);
        uint64_t copied = 0;
        for (;;) {
            ssize_t got = read(in, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                error = "Cannot read " + source + ": " + Why();
                return false;
            }
            if (got == 0) {
                break;
            }
            if (!WriteAll(out, buffer.data(), static_cast<size_t>(got))) {
                error = "Cannot write the copy of " + source + " in " + folder + ": " + Why();
                return false;
            }
            copied += static_cast<uint64_t>(got);
        }
        // The size was taken before the first read. If it was 5000 and only 4096 bytes came, the
        // file shrank meanwhile, and the copy is dropped.
        if (copied != static_cast<uint64_t>(info.st_size)) {
            error = source + " changed while it was copied";
            return false;
        }
        return true;
    });
    close(in);
    return outcome;
}

CopyOutcome SafeFileCopy::WriteInto(std::span<const uint8_t> bytes, const std::string& folder,
                                    const std::string& fileName) {
    return WriteWith(folder, fileName, [&](int out, std::string& error) {
        if (!WriteAll(out, bytes.data(), bytes.size())) {
            error = "Cannot write " + fileName + " in " + folder + ": " + Why();
            return false;
        }
        return true;
    });
}

}  // namespace engine
