#!/bin/sh
# Dependencies point one way: engine <- packages <- game <- app. Fails, naming each include that points back
# up, or a back-end library the game reaches for past the engine. Usage: check-layers.sh [repository root]
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
status=0
# forbid FOLDER PATTERN WHY: every include line under FOLDER that matches PATTERN is a break of the layers.
forbid() {
    found=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$1")
    if [ -n "$found" ]; then
        echo "$found" | sed "s|\$|   <- $3|"
        status=1
    fi
}
forbid engine 'packages/|game/|app/' 'the engine includes nothing of packages, game or app'
forbid packages 'game/|app/' 'packages include nothing of game or app'
forbid game 'app/' 'the game includes nothing of app'
forbid packages 'SDL2?/|GL/|EGL/|AL/|bullet/|btBullet|sqlite3' 'packages reach SDL, OpenGL, OpenAL, Bullet and SQLite through the engine'
forbid game 'SDL2?/|GL/|EGL/|AL/|bullet/|btBullet|sqlite3' 'the game reaches SDL, OpenGL, OpenAL, Bullet and SQLite through the engine'
[ $status -eq 0 ] && echo "layers: every include points one way"
exit $status
