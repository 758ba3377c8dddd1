#pragma once
// The main() of a settings benchmark: the run gets a throwaway data folder, so it never
// touches the user's settings, and the folder is gone afterwards.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/Product.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace benchsupport {

inline int RunBenchmarksInTempDataFolder(int argc, char** argv) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "blockbox-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        return 1;
    }
    blockbox::IntroduceProduct();
    setenv((engine::Application::product().environmentPrefix + "_DATA_DIR").c_str(), folder.c_str(),
           1);
    engine::Application::ResetDataPath();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        std::filesystem::remove_all(folder);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
    return 0;
}

}  // namespace benchsupport
