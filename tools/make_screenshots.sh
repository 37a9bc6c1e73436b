#!/bin/sh
# Makes the screenshots shown in the README (docs/screenshots/*.png) by
# playing the headless game on scenarios that take them through the
# off-screen renderer. The runs are deterministic: the same build makes the
# same pictures.
#
#   tools/make_screenshots.sh [ZORBEL_BINARY] [OUTPUT_FOLDER]
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
zorbel=${1:-$here/build/release/zorbel}
out=${2:-$here/docs/screenshots}
size=540x960
seed=3

if [ ! -x "$zorbel" ]; then
    echo "make_screenshots: no game binary at $zorbel (build it with make)" >&2
    exit 1
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A store of a player some way in: two keys, the third nearly earned, coins to spend.
python3 - "$work/player.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("create table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")
for key, value in {"ZorbelKeys": 2, "ZorbelKeyProgress": 80, "ZorbelCoin": 240}.items():
    db.execute("insert into prefs(key, value) values(?, ?)", (key, value))
db.commit()
PY
cp "$work/player.sqlite3" "$work/shop.sqlite3"

# One level played by the bot: the start screen, smashing, fire mode, the win
# dialog with its awards, and the gift chest the third key opens.
cat > "$work/level.txt" <<EOF2
0.4 screenshot $out/start.png
0.5 autoplay on
1.2 screenshot $out/smashing.png
2.3 screenshot $out/fire_mode.png
2.9 screenshot $out/win_dialog.png
5.8 screenshot $out/gift_chest.png
6.0 quit
EOF2
"$zorbel" --headless --seed $seed --window $size --prefs "$work/player.sqlite3" --script "$work/level.txt" >/dev/null

# The skins dialog from the home screen's ball button.
cat > "$work/skins.txt" <<EOF2
0.5 click btnActor
1.5 screenshot $out/skins_dialog.png
1.6 quit
EOF2
"$zorbel" --headless --seed $seed --window $size --prefs "$work/shop.sqlite3" --script "$work/skins.txt" >/dev/null

ls "$out"/*.png
