#!/bin/sh
# Names every C++ file that .clang-format would change; fails when there is one. Usage: check-format.sh [root]
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
# The files are the ones git tracks: outside a checkout there is nothing to name.
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "check-format: not a git checkout" >&2; exit 77; }
format=$(command -v clang-format || command -v clang-format-15 || command -v clang-format-14)
if [ -z "$format" ]; then
    echo "check-format: clang-format is not installed" >&2
    exit 77
fi
status=0
for f in $(git ls-files '*.h' '*.cpp'); do
    if ! "$format" --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then
        echo "$f: not as .clang-format writes it"
        status=1
    fi
done
exit $status
