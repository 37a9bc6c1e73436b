"""The real game in a window on a virtual X display (Xvfb, Mesa's llvmpipe):
a finger pressed and held through the scenario's real input path until
platforms break, let go, and once the ball bounces on the rings left a
screenshot of the window, checked: not blank, the sky's top and bottom in the
level's colour preset, the HUD drawn over it, the tower in the middle.

Nothing here depends on how long the frames take. The loop caps a frame at a
third of a second of game time and a scenario line runs in the first frame at
or past its time, so the press lands in [1.0, 1.33] and the release in
[1.5, 1.83]: the finger is held between 0.17 s and 0.83 s of game time, which
breaks some of the tower's top platforms (a held finger clears about twenty a
second) and never reaches its lowest ones. The picture is taken well after the
release, when the camera has come to rest over the ball, and the state line
printed beside it describes that very picture (ball, platforms, dialogs), so
each check first makes sure the picture shows what it looks for. The same
scenario also runs off-screen with every frame as long as the loop allows."""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import unittest

from png_image import read_png

SKIP = 77  # CTest's skip code for this test (SKIP_RETURN_CODE)
SEED = 7


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


def median_colour(pixels):
    return tuple(int(statistics.median(p[k] for p in pixels)) for k in range(3))


class VirtualDisplay:
    """An Xvfb server on a display number it picks itself (-displayfd)."""

    def __init__(self):
        self.proc = None
        self.display = None

    def start(self):
        exe = shutil.which("Xvfb")
        if not exe:
            return "Xvfb is not installed (Debian package xvfb)"
        read_end, write_end = os.pipe()
        try:
            self.proc = subprocess.Popen(
                [exe, "-displayfd", str(write_end), "-screen", "0", "800x1400x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except OSError as e:
            return f"Xvfb does not start: {e}"
        finally:
            os.close(write_end)
        # However long a loaded machine takes to start it: the server writes its
        # number once it listens, and an end of file means it gave up.
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            self.stop()
            return "Xvfb did not report a display"
        self.display = ":" + number.decode().strip()
        return None

    def stop(self):
        if self.proc:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
            self.proc = None


SCRIPT = [
    "0.8 dump",
    "1.0 press",  # held from here on: the ball smashes down through the rings
    "1.5 release",
    # Long after the release: the ball bounces on the top ring left and the
    # camera, closing a share of the distance every physics step, is over it.
    "3.5 screenshot {shot}",
    "3.5 dump",  # the same moment as the picture
    "3.6 quit",
]
# The longest frame the game loop lets through (it caps every frame there).
LONGEST_FRAME = "0.3333334"


class SmashPicture:
    """The checks of one run of SCRIPT; a subclass says how the game runs."""

    @classmethod
    def run_game(cls, command, env):
        raise NotImplementedError

    @classmethod
    def setUpClass(cls):
        cls.binary = os.environ["ZORBEL_BIN"]
        cls.assets = os.environ["ZORBEL_ASSETS"]
        cls.folder = tempfile.mkdtemp(prefix="zorbel-window-")
        cls.shot = os.path.join(cls.folder, "smash.png")
        script = os.path.join(cls.folder, "smash.txt")
        with open(script, "w") as f:
            f.write("\n".join(SCRIPT).format(shot=cls.shot) + "\n")
        env = dict(os.environ)
        env.update({"ASAN_OPTIONS": "detect_leaks=0", "ALSOFT_DRIVERS": "null"})
        level = subprocess.run([cls.binary, "--dump-level", "0", "--seed", str(SEED)], env=env,
                               capture_output=True, text=True, timeout=120)
        cls.game = cls.run_game([cls.binary, "--seed", str(SEED), "--prefs", os.path.join(cls.folder, "prefs.sqlite3"),
                                 "--script", script], env)
        cls.states = [json.loads(line) for line in cls.game.stdout.splitlines() if line.startswith("{")]
        cls.preset_index = json.loads(level.stdout)["colorPreset"]
        with open(os.path.join(cls.assets, "data", "level_database.json")) as f:
            cls.preset = json.load(f)["levelColorPresets"][cls.preset_index]
        cls.picture = read_png(cls.shot) if os.path.exists(cls.shot) else None

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.assertEqual(self.game.returncode, 0, self.game.stderr[-3000:])
        self.assertEqual(len(self.states), 2, self.game.stdout[-3000:])
        self.assertIsNotNone(self.picture, "no screenshot was written:\n" + self.game.stderr[-3000:])
        self.w, self.h = self.picture.width, self.picture.height
        # What the picture shows, as the game reported it for that moment.
        self.shown = self.states[-1]

    def at(self, x, y):
        """The pixel at a point of the 720 x 1280 reference canvas."""
        return self.picture.pixel(min(self.w - 1, int(x * self.w / 720)), min(self.h - 1, int(y * self.h / 1280)))

    def sky(self, y):
        """The sky's colour at height y: cameraStartColor at the bottom, cameraEndColor at the top."""
        bottom, top = hex_colour(self.preset["cameraStartColor"]), hex_colour(self.preset["cameraEndColor"])
        t = y / 1280
        return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))

    def assert_shows_the_tower_in_play(self):
        """The pictured moment: level 0 in play, the ball bouncing on rings still standing, no dialog over it."""
        self.assertEqual(self.shown["level"], 0, self.shown)
        self.assertEqual(self.shown["ball"], "resting", self.shown)
        self.assertEqual(self.shown["dialogs"], [], self.shown)
        self.assertGreater(self.shown["platforms"], 0, self.shown)

    def test_the_held_finger_broke_platforms(self):
        before, after = self.states
        self.assertEqual(before["level"], 0)
        self.assertEqual(before["ball"], "waiting", before)
        self.assertGreater(after["score"], 0, after)
        self.assertLess(after["platforms"], before["platforms"], after)
        self.assertEqual(after["errors"], [], after)

    def test_screenshot_is_the_window_and_not_blank(self):
        self.assertEqual((self.w, self.h), (720, 1280))
        colours = {self.at(x, y) for x in range(0, 720, 12) for y in range(0, 1280, 12)}
        self.assertGreater(len(colours), 200, "hardly any colours: a blank frame")

    def test_sky_runs_from_the_presets_top_colour_to_its_bottom_colour(self):
        self.assert_shows_the_tower_in_play()
        # The middle of a row would be the tower; the outer thirds are open sky (a median
        # over them ignores a piece flying by).
        for y, name in ((4, "cameraEndColor"), (1275, "cameraStartColor")):
            row = [self.at(x, y) for x in list(range(0, 200, 3)) + list(range(520, 720, 3))]
            seen = median_colour(row)
            want = hex_colour(self.preset[name])
            self.assertLessEqual(distance(seen, want), 14,
                                 f"row {y}: sky {seen}, preset {self.preset_index} {name} is {want}")

    def differs_from_sky(self, x0, y0, x1, y1, step=2):
        points = [(x, y) for x in range(x0, x1, step) for y in range(y0, y1, step)]
        return sum(distance(self.at(x, y), self.sky(y)) > 40 for x, y in points) / len(points)

    def test_hud_is_drawn_over_the_sky(self):
        self.assert_shows_the_tower_in_play()
        # The level badges with their numbers, and the score text with its outline.
        self.assertGreater(self.differs_from_sky(126, 84, 174, 128), 0.5, "no level badge")
        self.assertGreater(self.differs_from_sky(546, 84, 594, 128), 0.5, "no next-level badge")
        self.assertGreater(self.differs_from_sky(260, 140, 460, 240), 0.05, "no score text")

    def test_tower_stands_in_the_middle(self):
        self.assert_shows_the_tower_in_play()
        # The camera is over the ball: the rings below it fill the middle of the screen.
        self.assertGreater(self.differs_from_sky(330, 650, 390, 950), 0.8, f"nothing in the middle: {self.shown}")
        # Left and right of the tower balance about the middle.
        xs = [x for y in range(650, 950, 8) for x in range(0, 720, 4)
              if distance(self.at(x, y), self.sky(y)) > 40]
        centre = sum(xs) / len(xs)
        self.assertLess(abs(centre - 360), 60, f"the tower's middle is at x={centre:.0f}")


class WindowSmashTest(SmashPicture, unittest.TestCase):
    """The real window, frames as long as this machine makes them."""

    @classmethod
    def run_game(cls, command, env):
        cls.display = VirtualDisplay()
        reason = cls.display.start()
        if reason:
            print(f"SKIPPED: no virtual display for the window test: {reason}", flush=True)
            sys.exit(SKIP)
        env = dict(env, DISPLAY=cls.display.display, SDL_VIDEODRIVER="x11", LIBGL_ALWAYS_SOFTWARE="1")
        try:
            return subprocess.run(command + ["--window", "720x1280"], env=env, capture_output=True, text=True,
                                  timeout=300)
        finally:
            cls.display.stop()


class LongestFramesSmashTest(SmashPicture, unittest.TestCase):
    """The same scenario drawn off-screen, every frame as long as the loop allows:
    what a machine far slower than this one would see."""

    @classmethod
    def run_game(cls, command, env):
        return subprocess.run(command + ["--headless", "--frame-dt", LONGEST_FRAME, "--window", "720x1280"],
                              env=env, capture_output=True, text=True, timeout=300)


if __name__ == "__main__":
    unittest.main()
