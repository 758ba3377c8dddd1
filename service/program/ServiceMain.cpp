// blockbox-service [--port N] [--assets FOLDER]: the local stand-in of the game's web
// service on 127.0.0.1 (default port 8765). Set the game's server address to what it prints.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "service/ShareService.h"

int main(int argc, char** argv) {
    int port = 8765;
    std::string assets = "assets";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--port") {
            port = std::atoi(argv[i + 1]);
        } else if (flag == "--assets") {
            assets = argv[i + 1];
        } else {
            std::fprintf(stderr, "usage: blockbox-service [--port N] [--assets FOLDER]\n");
            return 2;
        }
    }
    shareservice::ShareService service(assets);
    std::printf("Blockbox web service on http://127.0.0.1:%d (%zu shared levels)\n", port,
                service.items().size());
    std::fflush(stdout);
    try {
        service.Run(port);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
