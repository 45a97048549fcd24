#!/usr/bin/env bash
# Sets up and starts the game: installs the packages, builds, and plays in a window.
# Without a display it plays a level headless with the bot instead and says where its screenshots went.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/busline "$@"
fi
echo "play: no display found; running the headless demo instead" >&2
exec bash scripts/demo.sh
