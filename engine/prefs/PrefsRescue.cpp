// Rescue of a damaged settings file.
//   Names          PartialName, ReadyName, AsideName
//   File moves     RenameOrThrow, RemoveWithJournal, Exists
//   Putting in     PutInPlace (shared by Replace and FinishInterrupted)
#include "engine/prefs/PrefsRescue.h"

#include <atomic>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/prefs/FolderSync.h"
#include "engine/prefs/PlayerPrefsException.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Atomic, so setting the observer on one thread while another passes a step is not a data race.
std::atomic<PrefsRescue::StepObserver> stepObserver{nullptr};

void Reached(PrefsRescue::Step step) {
    if (PrefsRescue::StepObserver observer = stepObserver.load()) {
        observer(step);
    }
}

// Path += appends to the name itself, where / would start a new folder level.
fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path named = file;
    named += suffix;
    return named;
}

fs::path AsideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = WithSuffix(file, ".corrupt-");
    base += stamp;
    fs::path candidate = base;
    std::error_code ignored;
    // A second file set aside within the same second gets "-2", the next "-3". If the lookup
    // itself fails, exists() returns false and the loop ends.
    for (int n = 2; fs::exists(candidate, ignored); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

void RenameOrThrow(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        // No SQLite code is passed, so the exception carries 0 and IsDamage does not take it for a
        // damaged file.
        throw PlayerPrefsException("PlayerPrefs could not rename " + from.string() + " to " +
                                   to.string() +
                                   " while rescuing the settings: " + error.message());
    }
}

void RemoveWithJournal(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    // A rollback journal left beside the partial file could be applied to the next file built
    // under that name.
    fs::remove(WithSuffix(file, "-journal"), ignored);
}

bool Exists(const fs::path& file) {
    std::error_code ignored;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // present.
    return fs::exists(fs::symlink_status(file, ignored));
}

// Moves the damaged file, then its WAL companions, aside (a WAL left behind would be
// replayed into the rescue), then renames the ready rescue into place. Returns the aside
// name when the damaged file was still there to be moved.
std::optional<fs::path> PutInPlace(const fs::path& file, const fs::path& ready) {
    // Chosen once, so the companions get the same base name and SQLite can still find the kept
    // file's WAL beside it.
    fs::path aside = AsideName(file);
    std::optional<fs::path> kept;
    if (Exists(file)) {
        RenameOrThrow(file, aside);
        kept = aside;
        Reached(PrefsRescue::Step::DamagedMovedAside);
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = WithSuffix(file, suffix);
        if (Exists(companion)) {
            RenameOrThrow(companion, WithSuffix(aside, suffix));
        }
    }
    Reached(PrefsRescue::Step::CompanionsMovedAside);
    // Comes last because the ready name is what tells FinishInterrupted that work remains: while
    // it exists, a later start repeats whatever moves are left.
    RenameOrThrow(ready, file);
    SyncFolderOf(file);
    Reached(PrefsRescue::Step::InPlace);
    return kept;
}

}  // namespace

fs::path PrefsRescue::PartialName(const fs::path& file) {
    return WithSuffix(file, ".rescue-partial");
}

fs::path PrefsRescue::ReadyName(const fs::path& file) {
    return WithSuffix(file, ".rescue");
}

fs::path PrefsRescue::Replace(const fs::path& file, const std::vector<PrefsRow>& rows) {
    const fs::path partial = PartialName(file);
    const fs::path ready = ReadyName(file);
    // WriteNewFile needs a free name, and an earlier try may have left a partial file.
    RemoveWithJournal(partial);
    try {
        PrefsDatabase::WriteNewFile(partial, rows);
    } catch (...) {
        RemoveWithJournal(partial);
        throw;
    }
    Reached(Step::Built);
    // The turning point: a crash before this rename makes the next start delete the partial file,
    // a crash after it makes that start finish the replacement.
    RenameOrThrow(partial, ready);
    SyncFolderOf(ready);
    Reached(Step::Ready);
    return PutInPlace(file, ready).value_or(file);
}

void PrefsRescue::FinishInterrupted(const fs::path& file) {
    const fs::path ready = ReadyName(file);
    if (Exists(ready)) {
        // `kept` is empty when the earlier run had already moved the damaged file, and the message
        // then names no file.
        std::optional<fs::path> kept = PutInPlace(file, ready);
        Debug::LogWarning(
            "PlayerPrefs finished replacing a damaged settings file, which an "
            "earlier run had begun" +
            (kept ? "; the damaged file is kept as " + kept->string() : std::string()));
    }
    const fs::path partial = PartialName(file);
    if (Exists(partial)) {
        RemoveWithJournal(partial);
    }
}

void PrefsRescue::SetStepObserver(StepObserver observer) {
    stepObserver.store(observer);
}

}  // namespace engine
