#pragma once
// Who must let go of files in the data folder when it changes (a test's throwaway folder
// comes or goes): the settings, say, close their file there.
#include <functional>

namespace engine {

class DataFolderWatch {
public:
    // Returns an id for Remove.
    static int Add(std::function<void()> folderChanging);
    static void Remove(int id);
    // Application side: runs every listener, logging what one throws.
    static void Changing();
};

}  // namespace engine
