#!/usr/bin/env python3
"""Soak: the bot plays many levels headless in one process, and nothing grows.

Runs `zorbel --headless --autoplay --levels N --soak-report EVERY:FILE` on a
fresh store and checks, once it has finished:
  - the process exited normally and played every level;
  - standard error holds no sanitizer report and no error log line;
  - after the warm-up, no count (tweens, sequences, tween slots, routines,
    sound players, sound paths, the desktop host's call log, pools, scene
    objects and enabled components outside the tower) rises above the highest value it took in a window of
    report lines just after the warm-up (2 % slack for the objects that come
    and go with the phase of play); the tower's own objects and components,
    which follow the level's platforms, stay within 25 % of the window's
    largest tower. A leak climbs past any such bound;
  - the resident memory at the end is at most 10 % above the memory at the
    end of the warm-up (room for the allocator's own noise).

Prints the report lines at the warm-up and at the end, then one verdict line.
Exit status 0 when the soak passes, 1 when it finds growth or a failure.

  tools/soak.py --bin build/asan/zorbel --levels 10000
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

# Counts that must not rise above their bound from the window after the warm-up.
COUNTS = ["tweens", "sequences", "tween_slots", "routines", "sound_players", "sound_paths", "host_calls",
          "platform_pool", "splash_pools", "splash_pool", "objects_off_tower", "components_off_tower"]
# Outside the tower a few objects come and go with the phase of play (toasts,
# the last flying pieces); 2 % is far below what one leaked object a level adds.
SLACK = {"objects_off_tower": 0.02, "components_off_tower": 0.02}
# The tower's own counts follow the level's platforms (their segments and
# kinds), so they only have to stay near the window's largest tower.
TOWER_COUNTS = ["tower_objects", "tower_components"]
TOWER_SLACK = 0.25
RSS_TOLERANCE = 1.10

# What sanitizers and the engine's log write when something is wrong.
SANITIZER = re.compile(r"ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")
ERROR_LINE = re.compile(r"^\[error\] ")


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", required=True, help="the zorbel binary (the sanitizer build for the full soak)")
    p.add_argument("--levels", type=int, default=10000, help="level results to play (default 10000)")
    p.add_argument("--every", type=int, default=100, help="levels between two report lines (default 100)")
    p.add_argument("--warmup", type=int, default=100, help="levels before counts must stop growing (default 100)")
    p.add_argument("--window", type=int, default=10,
                   help="report lines after the warm-up that set each count's bound (default 10)")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--keep", help="folder to keep the store, the report and the game's output in")
    args = p.parse_args(argv)
    if args.every < 1 or args.warmup < args.every or args.levels < args.warmup + args.every * (args.window + 1):
        p.error("need every >= 1, warmup >= every and levels past the warm-up and the bound window")
    return args


def run_game(args, folder):
    report = os.path.join(folder, "soak-report.jsonl")
    cmd = [args.bin, "--headless", "--autoplay", "--levels", str(args.levels + 1), "--seed", str(args.seed),
           "--prefs", os.path.join(folder, "prefs.sqlite3"), "--soak-report", f"{args.every}:{report}"]
    env = dict(os.environ)
    env.setdefault("ALSOFT_DRIVERS", "null")
    # A small quarantine: freed memory held back to catch late uses fills up
    # within the warm-up, instead of making the resident size climb for the
    # first few hundred levels.
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:quarantine_size_mb=32")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    with open(os.path.join(folder, "stdout.txt"), "w+") as out, open(os.path.join(folder, "stderr.txt"), "w+") as err:
        status = subprocess.run(cmd, stdout=out, stderr=err, env=env).returncode
        out.seek(0)
        err.seek(0)
        stdout, stderr = out.read(), err.read()
    reports = []
    if os.path.exists(report):
        with open(report) as f:
            reports = [json.loads(line) for line in f if line.strip()]
    return status, stdout, stderr, reports


def check(args, status, stdout, stderr, reports):
    """The list of failures (empty when the soak passes) and the two report lines compared."""
    failures = []
    if status != 0:
        failures.append(f"the game exited with status {status}")
    results = [json.loads(line) for line in stdout.splitlines() if line.startswith('{"result"')]
    # One level more than asked: the last line is taken as the run after it starts.
    if len(results) != args.levels + 1:
        failures.append(f"{len(results)} level results of {args.levels + 1}")
    sanitizer = [line for line in stderr.splitlines() if SANITIZER.search(line)]
    if sanitizer:
        failures.append("sanitizer report: " + sanitizer[0])
    errors = [line for line in stderr.splitlines() if ERROR_LINE.match(line)]
    if errors:
        failures.append(f"{len(errors)} error log lines, the first: {errors[0]}")

    for r in reports:
        r["objects_off_tower"] = r["objects"] - r["tower_objects"]
        r["components_off_tower"] = r["enabled_components"] - r["tower_components"]
    after = [r for r in reports if r["soak"] >= args.warmup]
    if len(after) < args.window + 1:
        failures.append(f"only {len(after)} report lines after the warm-up")
        return failures, None, None, {}
    start, end = after[0], after[-1]
    window, later = after[:args.window], after[args.window:]
    bounds = {key: int(max(r[key] for r in window) * (1 + SLACK.get(key, 0))) for key in COUNTS}
    bounds.update({key: int(max(r[key] for r in window) * (1 + TOWER_SLACK)) for key in TOWER_COUNTS})
    for key in COUNTS + TOWER_COUNTS:
        worst = max(later, key=lambda r: r[key])
        if worst[key] > bounds[key]:
            failures.append(f"{key} grew: {worst[key]} at level {worst['soak']}, "
                            f"at most {bounds[key]} in levels {window[0]['soak']}-{window[-1]['soak']}")
    if end["rss_kb"] > start["rss_kb"] * RSS_TOLERANCE:
        failures.append(f"resident memory grew from {start['rss_kb']} kB at level {start['soak']} "
                        f"to {end['rss_kb']} kB at level {end['soak']}")
    return failures, start, end, bounds


def main(argv):
    args = parse_args(argv)
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
        for name in os.listdir(args.keep):
            if name.startswith("prefs.sqlite3"):
                os.remove(os.path.join(args.keep, name))
        folder, cleanup = args.keep, None
    else:
        cleanup = tempfile.TemporaryDirectory(prefix="zorbel-soak-")
        folder = cleanup.name
    try:
        status, stdout, stderr, reports = run_game(args, folder)
        failures, start, end, bounds = check(args, status, stdout, stderr, reports)
    finally:
        if cleanup:
            cleanup.cleanup()
    if start:
        print("warm-up:", json.dumps(start, sort_keys=True))
        print("end:    ", json.dumps(end, sort_keys=True))
        print("bounds: ", json.dumps(bounds, sort_keys=True))
    for failure in failures:
        print("FAIL:", failure)
    wins = stdout.count('"result":"win"')
    print(f"soak {'failed' if failures else 'passed'}: {args.levels + 1} levels ({wins} wins), "
          f"{len(reports)} report lines")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
