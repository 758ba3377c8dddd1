#pragma once
// Replacing a damaged settings file with the rows that could still be read from it. The new
// file is built under a temporary name, marked ready only once it is whole on the disk, and
// renamed into place after the damaged file was moved aside. So at every moment the folder
// holds either the damaged file or the whole rescue, and the next start finishes a rescue
// that a crash cut short.
#include <filesystem>
#include <vector>

#include "engine/prefs/PrefsDatabase.h"

namespace engine {

class PrefsRescue {
public:
    // The moments after which a crash leaves a rescue unfinished, in order.
    enum class Step { Built, Ready, DamagedMovedAside, CompanionsMovedAside, InPlace };

    PrefsRescue() = delete;

    // Puts a new file holding `rows` in place of the damaged `file`; returns the name the
    // damaged file is kept under. Throws PlayerPrefsException.
    static std::filesystem::path Replace(const std::filesystem::path& file,
                                         const std::vector<PrefsRow>& rows);

    // Run before `file` is opened: a ready rescue left by an earlier run takes the file's
    // place (the file, if still there, is kept aside as damaged); a partly built one is
    // deleted, the damaged file beside it being untouched. Throws PlayerPrefsException.
    static void FinishInterrupted(const std::filesystem::path& file);

    // Called after each step (tests end the process there); null for none.
    using StepObserver = void (*)(Step);
    static void SetStepObserver(StepObserver observer);

    // Where the rescue of `file` is built, and its name once it is whole.
    static std::filesystem::path PartialName(const std::filesystem::path& file);
    static std::filesystem::path ReadyName(const std::filesystem::path& file);
};

}  // namespace engine
