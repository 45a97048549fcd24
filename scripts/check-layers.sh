#!/bin/sh
# Dependencies point one way: engine <- packages <- game <- app. Fails, naming each include that points back
# up, a back-end library the game reaches for past the engine, or a back end's internal header included from
# outside its module. Usage: check-layers.sh [repository root]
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
# A back end's internal headers (under an internal/ folder) serve its own module only: the folder that holds
# internal/ and everything below it.
internal=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/internal/' \
    engine packages game app tests bench tools | while IFS= read -r line; do
    file=${line%%:*}
    header=$(echo "$line" | sed -E 's|^[^"]*"([^"]*)".*|\1|')
    module=${header%%/internal/*}/
    case "$file" in "$module"*) ;; *) echo "$line   <- an internal header of $module serves that module only" ;; esac
done)
if [ -n "$internal" ]; then
    echo "$internal"
    status=1
fi
[ $status -eq 0 ] && echo "layers: every include points one way and no internal header leaves its module"
exit $status
