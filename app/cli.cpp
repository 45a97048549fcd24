// Command-line parsing (kept in one translation unit: CLI11 is slow to compile).
#include "app/cli.h"

#include <CLI/CLI.hpp>

namespace app {

int main(int argc, char** argv) {
    CLI::App cli{"busline: a bus-driving game"};
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    return 0;
}

}  // namespace app
