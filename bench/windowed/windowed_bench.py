#!/usr/bin/env python3
"""The real game in a window on a small machine, measured from the outside.

Starts its own Xvfb, pins everything it runs to two cores (taskset -c 0,1) and
uses Mesa's software rasteriser (llvmpipe), which stands in for a weak phone GPU.
The game plays at 720x1280 from level 56 with the bot smashing (--autoplay), and
writes each frame's time (--frame-report). Reported, each beside its target or
its side-by-side baseline:
  fps_median, frame_p95_ms      the frames of the level in play (the first 30 skipped)
  saving_frame_ms               the frame in which the win is saved (runs the bot won)
  first_frame_ms                process start to the first presented frame,
                                beside a bare SDL + GL ES window's, same run
  bare_window_fps               the floor: the same bare window presenting empty
                                720x1280 frames (clear and present, nothing drawn)
  scene_scale_mean              the share of the window's width the 3D scene was drawn
                                at in those frames (dynamic quality), on average
  pixel_lit_percent             how many of them had their meshes lit per pixel
  cpu_ms_per_frame              processor time (all threads) per frame of the run
  rss_windowed_mb, rss_headless_mb   peak resident memory of the windowed run
                                and of a headless bot run of three levels; the
                                windowed one beside the bare window's
  rss_anon_mb, rss_file_mb      the windowed peak's two halves, each at its own peak:
                                memory the process made or wrote (heap, the software
                                GPU's buffers and textures, the sound mixer's voices,
                                the libraries' relocated tables) and pages of the
                                files it maps as they are (library code, above all
                                the driver's shader compiler's)
Several --zorbel LABEL=PATH binaries can be measured side by side in one run
(e.g. --zorbel base=OLD --zorbel new=NEW); without one, the build's own game.
"""
import argparse
import os
import resource
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time

CORES = "0,1"
SKIP_FRAMES = 30


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "720x1280x24", "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    display = b""
    with os.fdopen(read_fd, "rb") as f:
        while not display.endswith(b"\n"):
            chunk = f.read(1)
            if not chunk:
                break
            display += chunk
    if not display.strip():
        xvfb.kill()
        sys.exit("windowed bench: Xvfb did not start")
    return xvfb, ":" + display.decode().strip()


def environment(display):
    env = dict(os.environ)
    env.update({"DISPLAY": display, "SDL_VIDEODRIVER": "x11", "LIBGL_ALWAYS_SOFTWARE": "1",
                "GALLIUM_DRIVER": "llvmpipe", "LP_NUM_THREADS": "2", "vblank_mode": "0",
                "ALSOFT_DRIVERS": "null", "SDL_AUDIODRIVER": "dummy"})
    return env


def store_at_level(path, level):
    """A fresh preference store with the saved level set, as the game's own store would hold it."""
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")
    db.execute("INSERT INTO prefs VALUES (?, ?)", ("ZorbelLevel", level))
    db.commit()
    db.close()


def run_child(argv, env):
    """Runs argv pinned to two cores; returns (stdout, peak resident MB, start time).
    The processor seconds it used (all threads) are kept in run_child.cpu."""
    started = time.monotonic()
    child = subprocess.Popen(["taskset", "-c", CORES] + argv, env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
    # taskset runs the game in its own process: the same pid, whose memory is sampled as it runs.
    run_child.peaks = {"RssAnon": 0, "RssFile": 0}
    done = threading.Event()
    sampling = threading.Thread(target=sample_memory, args=(child.pid, run_child.peaks, done), daemon=True)
    sampling.start()
    out = child.stdout.read()
    # Stopped before the child is reaped, so that its pid cannot be another process's yet.
    done.set()
    sampling.join()
    _, status, usage = os.wait4(child.pid, 0)
    run_child.cpu = usage.ru_utime + usage.ru_stime
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"windowed bench: {' '.join(argv)} exited with {child.returncode}")
    return out.decode(), usage.ru_maxrss / 1024.0, started


def sample_memory(pid, peaks, done):
    """Keeps the peaks (kB) of the resident memory's halves until `done` is set."""
    path = f"/proc/{pid}/status"
    while not done.wait(0.02):
        try:
            with open(path) as f:
                for line in f:
                    name, _, value = line.partition(":")
                    if name in peaks:
                        peaks[name] = max(peaks[name], int(value.split()[0]))
        except (OSError, ValueError):
            return


def reported(text, name):
    for line in text.splitlines():
        if line.startswith(name + " "):
            return float(line.split()[1])
    return None


def first_present(text):
    return reported(text, "first_present")


def play(zorbel, env, folder, level):
    prefs = os.path.join(folder, "prefs.sqlite3")
    report = os.path.join(folder, "frames.txt")
    store_at_level(prefs, level)
    _, rss, started = run_child([zorbel, "--seed", "7", "--prefs", prefs, "--autoplay", "--levels", "1",
                                 "--window", "720x1280", "--frame-report", report], env)
    with open(report) as f:
        text = f.read()
    # frame SECONDS KIND [SCALE LIGHTING]: older builds write only the first two
    frames = [(float(p[1]), p[2], float(p[3]) if len(p) > 4 else None, p[4] == "pixel" if len(p) > 4 else None)
              for p in (line.split() for line in text.splitlines()) if p[0] == "frame"]
    cpu_ms = run_child.cpu * 1000.0 / max(1, len(frames))
    play.peaks = {name: kb / 1024.0 for name, kb in run_child.peaks.items()}
    return frames, (first_present(text) - started) * 1000.0, rss, cpu_ms


def headless_rss(zorbel, env, folder, level):
    prefs = os.path.join(folder, "prefs.sqlite3")
    store_at_level(prefs, level)
    _, rss, _ = run_child([zorbel, "--headless", "--seed", "7", "--prefs", prefs, "--autoplay", "--levels", "3"], env)
    return rss


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    global CORES
    parser = argparse.ArgumentParser()
    parser.add_argument("--zorbel", action="append", help="PATH or LABEL=PATH; several side by side")
    parser.add_argument("--default-zorbel", help="measured alone when no --zorbel is given")
    parser.add_argument("--bare", required=True)
    parser.add_argument("--level", type=int, default=56)
    parser.add_argument("--runs", type=int, default=3, help="windowed runs per binary (medians reported)")
    parser.add_argument("--starts", type=int, default=5, help="start-up samples per binary")
    parser.add_argument("--cores", default="0,1", help="the two cores to pin to (taskset -c list)")
    args, _ = parser.parse_known_args()  # `make bench` passes Google Benchmark's flags too
    CORES = args.cores

    if not args.zorbel and not args.default_zorbel:
        sys.exit("windowed bench: no game to measure (--zorbel PATH)")
    binaries = []
    for entry in args.zorbel or [args.default_zorbel]:
        label, _, path = entry.rpartition("=")
        binaries.append((label or "zorbel", path))

    xvfb, display = start_xvfb()
    env = environment(display)
    results = {label: {"fps": [], "p95": [], "save": [], "first": [], "rss": [], "frames": [], "cpu": [],
                          "scale": [], "lit": [], "anon": [], "file": []} for label, _ in binaries}
    bare_first = []
    bare_frame_ms = []
    bare_rss = []
    try:
        with tempfile.TemporaryDirectory() as folder:
            # Interleaved, so that whatever else the machine does falls on every binary alike.
            for _ in range(args.runs):
                out, rss, _ = run_child([args.bare, "--frames", "600"], env)
                bare_frame_ms.append(reported(out, "frame_median_ms"))
                bare_rss.append(rss)
                for label, path in binaries:
                    frames, first, rss, cpu_ms = play(path, env, folder, args.level)
                    in_play = [f for f in frames if f[1] == "play"]
                    in_play = in_play[SKIP_FRAMES:] or in_play
                    times = [f[0] for f in in_play]
                    saves = [f[0] for f in frames if f[1] == "save"]
                    r = results[label]
                    r["fps"].append(1.0 / statistics.median(times))
                    r["p95"].append(percentile(times, 0.95) * 1000.0)
                    if saves:
                        r["save"].append(max(saves) * 1000.0)
                    r["rss"].append(rss)
                    r["anon"].append(play.peaks["RssAnon"])
                    r["file"].append(play.peaks["RssFile"])
                    r["cpu"].append(cpu_ms)
                    if in_play and in_play[0][2] is not None:
                        r["scale"].append(statistics.mean(f[2] for f in in_play))
                        r["lit"].append(100.0 * sum(1 for f in in_play if f[3]) / len(in_play))
                    r["frames"].append(len(times))
                    r["wins"] = r.get("wins", 0) + (1 if saves else 0)
            for _ in range(args.starts):
                out, _, started = run_child([args.bare], env)
                bare_first.append((first_present(out) - started) * 1000.0)
                for label, path in binaries:
                    folder_prefs = os.path.join(folder, "start.sqlite3")
                    store_at_level(folder_prefs, args.level)
                    report = os.path.join(folder, "start.txt")
                    # One frame is all that is needed: quit as soon as the game runs its scenario.
                    script = os.path.join(folder, "quit.txt")
                    with open(script, "w") as f:
                        f.write("0 quit\n")
                    _, _, started = run_child([path, "--prefs", folder_prefs, "--script", script,
                                               "--frame-report", report], env)
                    with open(report) as f:
                        results[label]["first"].append((first_present(f.read()) - started) * 1000.0)
            headless = {label: headless_rss(path, env, folder, args.level) for label, path in binaries}
    finally:
        xvfb.kill()
        xvfb.wait()

    med = statistics.median
    print(f"windowed: Xvfb 720x1280, llvmpipe, taskset -c {CORES}, level {args.level}, bot smashing; "
          f"{args.runs} runs, medians")
    print(f"{'':24}" + "".join(f"{label:>14}" for label, _ in binaries) + "   target / baseline")
    rows = [
        ("fps_median", "fps", ">= 60"),
        ("frame_p95_ms", "p95", "<= 20"),
        ("saving_frame_ms", "save", "<= 20"),
        ("play_frames_per_run", "frames", "(a slow frame can cost the bot the level)"),
        ("scene_scale_mean", "scale", "share of the width the scene was drawn at (1 = every pixel)"),
        ("pixel_lit_percent", "lit", "play frames whose meshes were lit per pixel"),
        ("cpu_ms_per_frame", "cpu", "processor time of all threads per frame: steadier than fps on a busy machine"),
        ("first_frame_ms", "first", f"<= 100; bare SDL + GL ES window {med(bare_first):.1f}"),
        ("rss_windowed_mb", "rss", f"<= 120; bare SDL + GL ES window {med(bare_rss):.1f}"),
        ("rss_anon_mb", "anon", "made or written: heap, the software GPU's buffers, sound voices, relocations"),
        ("rss_file_mb", "file", "file pages as they are: library code, above all the shader compiler's"),
    ]
    for name, key, target in rows:
        digits = 2 if key == "scale" else 1
        print(f"{name:24}" + "".join(f"{med(results[label][key]) if results[label][key] else float('nan'):14.{digits}f}"
                                     for label, _ in binaries) + f"   {target}")
    print(f"{'wins_of_runs':24}" + "".join(f"{results[label].get('wins', 0):>11}/{args.runs:<2}" for label, _ in binaries))
    floor_ms = med(bare_frame_ms)
    print(f"{'bare_window_fps':24}{1000.0 / floor_ms:14.1f}   the floor: a bare SDL + GL ES window presenting "
          f"empty frames, {floor_ms:.1f} ms each")
    print(f"{'rss_headless_mb':24}" + "".join(f"{headless[label]:14.1f}" for label, _ in binaries) + "   <= 30")


if __name__ == "__main__":
    main()
