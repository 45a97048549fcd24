#!/bin/sh
# The layer check on a small tree of its own: each kind of break is named (and only the breaks), and the tree
# passes once they are gone. Usage: layer_check_refuses.sh CHECK-LAYERS.SH WORK-DIR
check=$1
root=$2
rm -rf "$root"
# put FILE INCLUDED: a source file whose one line includes INCLUDED ("..." or <...>).
put() {
    mkdir -p "$root/$(dirname "$1")"
    echo "#include $2" >"$root/$1"
}
# Allowed: a module's own internal headers, from its files and its internal folder; public headers downward.
put engine/physics/internal/world.h '"engine/physics/internal/grid.h"'
put engine/physics/internal/grid.h '<vector>'
put engine/physics/queries.cpp '"engine/physics/internal/world.h"'
put engine/physics/bullet.cpp '<btBulletDynamicsCommon.h>'
put engine/audio/openal/device.cpp '"engine/audio/openal/internal/al.h"'
put packages/splines/spline.cpp '"engine/core/object.h"'
put game/driving/bus.cpp '"packages/splines/spline.h"'
put app/cli.cpp '"game/driving/bus.h"'
put tests/engine/physics_test.cpp '"engine/physics/physics.h"'
mkdir -p "$root/bench" "$root/tools"
out=$(sh "$check" "$root") || { echo "a clean tree fails the check:"; echo "$out"; exit 1; }

# Breaks: file, included header, and what the check says about it.
breaks='engine/core/object.cpp|"game/shared/tags.h"|the engine includes nothing of packages, game or app
packages/splines/route.cpp|"app/cli.h"|packages include nothing of game or app
game/shared/window.cpp|<SDL2/SDL.h>|the game reaches SDL
game/traffic/cars.cpp|"engine/physics/internal/world.h"|an internal header of engine/physics/ serves
tests/engine/world_test.cpp|"engine/physics/internal/world.h"|an internal header of engine/physics/ serves
engine/audio/source.cpp|"engine/audio/openal/internal/al.h"|an internal header of engine/audio/openal/ serves'
echo "$breaks" | while IFS='|' read -r file included why; do put "$file" "$included"; done
out=$(sh "$check" "$root") && { echo "a broken tree passes the check:"; echo "$out"; exit 1; }
status=0
while IFS='|' read -r file included why; do
    echo "$out" | grep -F "$file:1:#include $included" | grep -qF "<- $why" ||
        { echo "not named as it should be: $file ($why)"; status=1; }
done <<BREAKS
$breaks
BREAKS
named=$(echo "$out" | grep -c ':1:#include')
[ "$named" -eq "$(echo "$breaks" | wc -l)" ] || { echo "other lines named than the breaks:"; echo "$out"; status=1; }
[ $status -eq 0 ] && echo "layer check: every kind of break named, the clean tree passes"
exit $status
