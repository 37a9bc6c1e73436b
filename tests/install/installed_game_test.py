#!/usr/bin/env python3
"""The game as `make install` lays it out, checked from the outside.

    installed_game_test.py stage    BUILD_DIR WORK_DIR   install into WORK_DIR/root with DESTDIR
    installed_game_test.py assets   BUILD_DIR WORK_DIR   the installed game finds its assets from elsewhere
    installed_game_test.py scenario BUILD_DIR WORK_DIR   the installed game plays a short scenario
    installed_game_test.py desktop  BUILD_DIR WORK_DIR   desktop entry, icons and AppStream metainfo

Everything is written under WORK_DIR, inside the build tree.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
from pathlib import Path

PREFIX = "/usr"
APP_ID = "org.zorbel.Zorbel"
ICON_SIZES = (64, 128, 256, 512)


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def installed_root(work):
    return work / "root" / PREFIX.lstrip("/")


def game_env(work):
    """An environment that points nothing at the build tree's assets and keeps
    the game's own files inside the work folder."""
    env = {k: v for k, v in os.environ.items() if k != "ZORBEL_ASSETS"}
    env["HOME"] = str(work / "home")
    env["XDG_DATA_HOME"] = str(work / "home" / "data")
    env["ALSOFT_DRIVERS"] = "null"
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    return env


def run_game(work, args, timeout=600, env=None):
    """Runs the installed game from a folder that is neither the prefix nor the build."""
    elsewhere = work / "elsewhere"
    elsewhere.mkdir(parents=True, exist_ok=True)
    binary = installed_root(work) / "bin" / "zorbel"
    return subprocess.run([str(binary), *args], cwd=elsewhere, env=env or game_env(work), capture_output=True,
                          text=True, timeout=timeout)


def asset_errors(stderr):
    return [line for line in stderr.splitlines() if "cannot read" in line or "[error]" in line]


def stage(build, work):
    shutil.rmtree(work / "root", ignore_errors=True)
    env = dict(os.environ, DESTDIR=str(work / "root"))
    cmake = os.environ.get("CMAKE", "cmake")
    result = subprocess.run([cmake, "--install", str(build), "--prefix", PREFIX], env=env, capture_output=True,
                            text=True)
    if result.returncode != 0:
        fail(f"cmake --install failed:\n{result.stdout}{result.stderr}")
    binary = installed_root(work) / "bin" / "zorbel"
    if not os.access(binary, os.X_OK):
        fail(f"no executable at {binary}")


def check_assets(build, work):
    root = installed_root(work)
    assets = root / "share" / "zorbel" / "assets"

    # Every file the build put in its asset folder is installed.
    built = sorted(p.relative_to(build / "assets") for p in (build / "assets").rglob("*") if p.is_file())
    missing = [str(p) for p in built if not (assets / p).is_file()]
    if missing:
        fail(f"assets not installed: {missing}")
    sound = assets / "Audio" / "Game" / "sPlatBounce.ogg"
    if not sound.is_file() or sound.read_bytes()[:4] != b"OggS":
        fail(f"the generated sound {sound} is missing or not an Ogg file")

    version = run_game(work, ["--version"])
    if version.returncode != 0 or not version.stdout.startswith("zorbel ") or "build" not in version.stdout:
        fail(f"--version should name the version and build, got: {version.stdout!r} {version.stderr!r}")

    dump = run_game(work, ["--dump-level", "0", "--seed", "1"])
    if dump.returncode != 0:
        fail(f"--dump-level failed with {dump.returncode}:\n{dump.stderr}")
    try:
        level = json.loads(dump.stdout)
    except json.JSONDecodeError as error:
        fail(f"--dump-level did not print JSON ({error}): {dump.stdout[:200]!r}")
    if level.get("levelIndex") != 0 or not level.get("platforms"):
        fail(f"the dumped level has no platforms: {dump.stdout[:200]!r}")
    errors = asset_errors(dump.stderr)
    if errors:
        fail("the installed game did not find its data files:\n" + "\n".join(errors))

    # The same level as the build's own game makes from the build's assets.
    reference = subprocess.run([str(build / "zorbel"), "--dump-level", "0", "--seed", "1"],
                               env=dict(game_env(work), ZORBEL_ASSETS=str(build / "assets")), capture_output=True,
                               text=True, timeout=600)
    if reference.stdout != dump.stdout:
        fail("the installed game made a different level 0 than the build's game")

    # Control: without its assets the game says so, so the silence above means they were found.
    empty = work / "no-assets"
    empty.mkdir(parents=True, exist_ok=True)
    control = run_game(work, ["--dump-level", "0", "--seed", "1"], env=dict(game_env(work), ZORBEL_ASSETS=str(empty)))
    if not asset_errors(control.stderr):
        fail("with an empty asset folder the game logged no missing data file; this check proves nothing")


def check_scenario(build, work):
    script = work / "s.scn"
    script.write_text("0.1 dump\n0.2 quit\n")
    prefs = work / "p.sqlite3"
    prefs.unlink(missing_ok=True)
    args = ["--headless", "--seed", "1", "--prefs", str(prefs), "--script", str(script)]
    try:
        result = run_game(work, args)
    except subprocess.TimeoutExpired as timeout:
        printed = timeout.stdout.decode() if isinstance(timeout.stdout, bytes) else (timeout.stdout or "")
        fail(f"the game printed {printed!r} but did not quit at 0.2 s of game time")
    if result.returncode != 0:
        fail(f"the scenario ended with status {result.returncode}:\n{result.stderr}")
    lines = [line for line in result.stdout.splitlines() if line.strip()]
    if len(lines) != 1:
        fail(f"expected one state line, got {lines!r}")
    state = json.loads(lines[0])
    if not 0.1 <= state.get("t", -1) < 0.2:
        fail(f"the state line was not printed at 0.1 s: {lines[0]}")
    errors = asset_errors(result.stderr)
    if errors:
        fail("the installed game did not find its assets:\n" + "\n".join(errors))


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        fail(f"{path} is not a PNG file")
    return struct.unpack(">II", data[16:24])


def check_desktop(build, work):
    share = installed_root(work) / "share"
    desktop = share / "applications" / f"{APP_ID}.desktop"
    metainfo = share / "metainfo" / f"{APP_ID}.metainfo.xml"
    for tool in (["desktop-file-validate", str(desktop)],
                 ["appstreamcli", "validate", "--no-net", "--strict", str(metainfo)]):
        result = subprocess.run(tool, capture_output=True, text=True)
        if result.returncode != 0:
            fail(f"{' '.join(tool)}:\n{result.stdout}{result.stderr}")
    entry = dict(line.split("=", 1) for line in desktop.read_text().splitlines() if "=" in line)
    if entry.get("Exec", "").split()[0] != "zorbel" or entry.get("Icon") != APP_ID:
        fail(f"the desktop entry should start zorbel with the icon {APP_ID}: {entry}")
    for size in ICON_SIZES:
        icon = share / "icons" / "hicolor" / f"{size}x{size}" / "apps" / f"{APP_ID}.png"
        if not icon.is_file():
            fail(f"no icon at {icon}")
        if png_size(icon) != (size, size):
            fail(f"{icon} is {png_size(icon)} pixels, not {size} x {size}")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    check, build, work = sys.argv[1], Path(sys.argv[2]).resolve(), Path(sys.argv[3]).resolve()
    work.mkdir(parents=True, exist_ok=True)
    checks = {"stage": stage, "assets": check_assets, "scenario": check_scenario, "desktop": check_desktop}
    if check not in checks:
        print(__doc__, file=sys.stderr)
        return 2
    if check != "stage" and not (installed_root(work) / "bin" / "zorbel").exists():
        fail("nothing installed; the stage check runs first")
    checks[check](build, work)
    print(f"{check}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
