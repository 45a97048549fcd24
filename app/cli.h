// The command line of the busline executable.
#pragma once

namespace app {
/// Parses the command line and runs the chosen command; returns the process exit code (0 ok, 1 check failed, 2 usage).
int main(int argc, char** argv);
}  // namespace app
