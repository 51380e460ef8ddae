#!/usr/bin/env bash
# The aids sideways on a 844x390 phone at twice its pixels (1688x780 under Xvfb): the board of level 6
# with the hint's hand, the level list with stars, the win panel with its stars, and level 22 at a dead
# end with the hint's notice; and that dead end on a 4:3 tablet sideways (1024x768).
#   docs/shots/aids.sh        writes docs/landscape-board.png, docs/landscape-level-list.png,
#                             docs/landscape-win.png, docs/landscape-dead-end.png and
#                             docs/tablet-dead-end.png
set -euo pipefail
cd "$(dirname "$0")/../.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shot() { # OUT PREFS SCRIPT SECONDS [SIZE]
    cp "$2" "$work/prefs.json"
    xvfb-run -a build/default/app/desktop/glidepot --size "${5:-1688x780}" --prefs "$work/prefs.json" \
        --script "$3" --seconds "$4" --screenshot "$1" >/dev/null 2>&1
}
echo '{"LastLevelPlayed": 5, "SelectHintDone": 1}' > "$work/level6.json"
shot docs/landscape-board.png "$work/level6.json" docs/shots/hint-level6.txt 2.6
shot docs/landscape-level-list.png docs/shots/level-list-prefs.json docs/shots/level-list-landscape.txt 3
shot docs/landscape-win.png "$work/level6.json" docs/shots/win-level6.txt 8
echo '{"LastLevelPlayed": 21, "SelectHintDone": 1}' > "$work/level22.json"
shot docs/landscape-dead-end.png "$work/level22.json" docs/shots/dead-end-hint-level22.txt 7.5
shot docs/tablet-dead-end.png "$work/level22.json" docs/shots/dead-end-hint-level22.txt 7.5 1024x768
