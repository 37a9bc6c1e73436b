// zorbel: the game binary. Reads the command line, then runs the game in a
// window or headless, or prints a generated level.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "main/command_line.h"
#include "main/game_runner.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const Zorbel::ParseResult parsed = Zorbel::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zorbel: %s\n", parsed.error.c_str());
        return 2;
    }
    const Zorbel::CommandLine& options = parsed.options;
    if (options.help) {
        std::cout << Zorbel::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << Zorbel::VersionText();
        return 0;
    }
    return Zorbel::RunGame(options);
}
