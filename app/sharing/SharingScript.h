#pragma once
// The sharing screens' commands for scripted runs ("share" followed by these words):
//   save              the save button's local save (thumbnail, level file, record)
//   record            the record button's tap: shows the grown-up gate
//   replay            the replay button's tap
//   upload            the online share of the board (capture, then upload)
//   server ADDRESS    use the web service at ADDRESS (http or https on 127.0.0.1 in tests)
//   gallery-open      open the gallery (as the first-run defaults do)
#include <string>
#include <vector>

namespace blockbox {

class SharingScript {
public:
    SharingScript() = delete;

    static bool Run(const std::vector<std::string>& words, std::string& why);
};

}  // namespace blockbox
