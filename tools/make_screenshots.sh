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

# The settings dialog from the home screen's gear.
cat > "$work/settings.txt" <<EOF2
0.5 click btnSet
1.5 screenshot $out/settings_dialog.png
1.6 quit
EOF2
"$zorbel" --headless --seed $seed --window $size --prefs "$work/shop.sqlite3" --script "$work/settings.txt" >/dev/null

# Two skins worn on the home screen: a face and a glowing band.
for skin in 6 18; do
    python3 - "$work/skin$skin.sqlite3" "$skin" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("create table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")
for key, value in {"ZorbelActorIndex": int(sys.argv[2]), "ZorbelActorList": "[0,%s]" % sys.argv[2]}.items():
    db.execute("insert into prefs(key, value) values(?, ?)", (key, value))
db.commit()
PY
    printf '0.6 screenshot %s\n0.7 quit\n' "$out/skin_$skin.png" > "$work/skin$skin.txt"
    "$zorbel" --headless --seed $seed --window $size --prefs "$work/skin$skin.sqlite3" --script "$work/skin$skin.txt" >/dev/null
done

# The death beat: the finger held down a tower with obstacles until the ball
# breaks on one; the picture is taken while the pieces fly, before the dialog.
python3 - "$work/death.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("create table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")
db.execute("insert into prefs(key, value) values('ZorbelLevel', 9)")
db.commit()
PY
cp "$work/death.sqlite3" "$work/death_probe.sqlite3"
{ echo "0.5 press"; i=11; while [ $i -le 300 ]; do echo "$((i / 20)).$(printf '%02d' $((i % 20 * 5))) dump"; i=$((i + 1)); done; echo "15 quit"; } > "$work/death_probe.txt"
died=$("$zorbel" --headless --seed $seed --window $size --prefs "$work/death_probe.sqlite3" --script "$work/death_probe.txt" \
    | python3 -c 'import json, sys
for line in sys.stdin:
    state = json.loads(line)
    if state["ball"] == "dead":
        print(state["t"]); break')
if [ -n "$died" ]; then
    shot=$(python3 -c "print(round($died + 0.3, 2))")
    printf '0.5 press\n%s screenshot %s\n%s quit\n' "$shot" "$out/death_beat.png" "$shot" > "$work/death.txt"
    "$zorbel" --headless --seed $seed --window $size --prefs "$work/death.sqlite3" --script "$work/death.txt" >/dev/null
else
    echo "make_screenshots: the ball did not die in the death scenario" >&2
fi

ls "$out"/*.png
