// The program's benchmarks share one main: each run gets a throwaway data folder.
#include "bench/TempDataBenchMain.h"

int main(int argc, char** argv) {
    return benchsupport::RunBenchmarksInTempDataFolder(argc, argv);
}
