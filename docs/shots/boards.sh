#!/usr/bin/env bash
# Screenshots of levels of the pack side by side, as a phone shows them (540x960 under Xvfb, no script,
# at 2 s), scaled down by 3 into one row:
#   docs/shots/boards.sh OUT.png LEVEL...      e.g. docs/shots/boards.sh docs/levels-ten.png 7 15 23
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shots=()
for level in "$@"; do
    echo "{\"LastLevelPlayed\": $((level - 1)), \"SelectHintDone\": 1}" > "$work/p$level.json"
    xvfb-run -a build/default/app/desktop/glidepot --size 540x960 --prefs "$work/p$level.json" --seconds 2 \
        --screenshot "$work/level$level.png" >/dev/null 2>&1
    shots+=("$work/level$level.png")
done
node docs/shots/tile.mjs "$out" 3 "${shots[@]}"
