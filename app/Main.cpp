/*
 * Parses the arguments and hands them to Game::Run, whose result becomes the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Product.h"

int main(int argc, char** argv) {
    blockbox::IntroduceProduct();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = blockbox::CommandLine::Parse(args, error);
    if (!commandLine) {
        // A bad flag prints the usage to stderr and exits with 2; --help prints it to stdout and
        // exits with 0.
        std::fprintf(stderr, "blockbox: %s\n%s", error.c_str(), blockbox::CommandLine::Usage());
        return 2;
    }
    if (commandLine->help) {
        std::fputs(blockbox::CommandLine::Usage(), stdout);
        return 0;
    }
    return blockbox::Game::Run(*commandLine);
}
