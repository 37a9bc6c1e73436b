"""The desktop keys in the real window on a virtual X display, pressed with
xdotool as a player presses them: F11 makes the window fill the screen (the
picture F12 then saves is the screen's size), and F12 saves a picture to the
pictures folder with a "Screenshot saved" toast."""
import glob
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from png_image import read_png
from test_window_smash import SKIP, VirtualDisplay

SCREEN = (800, 1400)  # the virtual display's size (VirtualDisplay)
PATIENCE = 60  # seconds to wait for the game to answer, on a slow machine
RUN_SECONDS = 5 * PATIENCE  # the game's run covers every wait below


class WindowKeysTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.binary = os.environ["ZORBEL_BIN"]
        cls.xdotool = shutil.which("xdotool")
        if not cls.xdotool:
            print("SKIPPED: xdotool is not installed (scripts/install-deps)", flush=True)
            sys.exit(SKIP)
        cls.display = VirtualDisplay()
        reason = cls.display.start()
        if reason:
            print(f"SKIPPED: no virtual display for the window test: {reason}", flush=True)
            sys.exit(SKIP)
        cls.folder = tempfile.mkdtemp(prefix="zorbel-keys-")
        cls.pictures = os.path.join(cls.folder, "pictures")
        os.mkdir(cls.pictures)
        script = os.path.join(cls.folder, "keys.txt")
        # A state line every half second, so the test can follow the game; the
        # test ends the run itself once it has seen what it needs, and the game
        # lasts as long as the test's every wait could take.
        last = RUN_SECONDS
        with open(script, "w") as f:
            f.write("\n".join(f"{t / 2:.1f} dump" for t in range(1, 2 * last)) + f"\n{last} quit\n")
        cls.env = dict(os.environ)
        cls.env.update({"DISPLAY": cls.display.display, "SDL_VIDEODRIVER": "x11", "LIBGL_ALWAYS_SOFTWARE": "1",
                        "ASAN_OPTIONS": "detect_leaks=0", "ALSOFT_DRIVERS": "null",
                        "XDG_PICTURES_DIR": cls.pictures})
        cls.states = []
        cls.shots = []
        cls.geometry = None
        try:
            cls.run_game(script)
        finally:
            cls.display.stop()

    @classmethod
    def run_game(cls, script):
        game = subprocess.Popen(
            [cls.binary, "--seed", "3", "--prefs", os.path.join(cls.folder, "prefs.sqlite3"),
             "--window", "720x1280", "--script", script],
            env=cls.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            cls.next_state(game)
            cls.key("F11")
            # Before the picture, the window has taken the screen's size, and the
            # game has drawn a frame since (a loaded machine takes its time).
            cls.geometry = cls.window_size()
            deadline = time.monotonic() + PATIENCE
            while cls.geometry != SCREEN and time.monotonic() < deadline:
                if cls.next_state(game) is None:
                    break
                cls.geometry = cls.window_size()
            cls.next_state(game)
            cls.key("F12")
            deadline = time.monotonic() + PATIENCE
            while time.monotonic() < deadline:
                state = cls.next_state(game)
                if state is None or "Screenshot saved" in state.get("toasts", []):
                    break
            cls.shots = glob.glob(os.path.join(cls.pictures, "*.png"))
        finally:
            game.terminate()
            try:
                _, cls.stderr = game.communicate(timeout=30)
            except subprocess.TimeoutExpired:
                game.kill()
                _, cls.stderr = game.communicate()

    @classmethod
    def next_state(cls, game):
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            ready, _, _ = select.select([game.stdout], [], [], 1)
            if not ready:
                continue
            line = game.stdout.readline()
            if not line:
                return None
            if line.startswith("{"):
                state = json.loads(line)
                cls.states.append(state)
                return state
        return None

    @classmethod
    def key(cls, name):
        # No window manager: the keyboard goes to the window under the pointer.
        subprocess.run([cls.xdotool, "mousemove", "360", "640", "key", name], env=cls.env, check=True, timeout=30)

    @classmethod
    def window_size(cls):
        """The game window's size as the X server has it."""
        found = subprocess.run([cls.xdotool, "search", "--name", "^Zorbel$", "getwindowgeometry", "--shell"],
                               env=cls.env, capture_output=True, text=True, timeout=30).stdout
        fields = dict(line.split("=", 1) for line in found.splitlines() if "=" in line)
        return int(fields.get("WIDTH", 0)), int(fields.get("HEIGHT", 0))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_f12_saves_a_picture_and_says_so(self):
        self.assertEqual(len(self.shots), 1, self.stderr[-3000:])
        self.assertTrue(any("Screenshot saved" in s["toasts"] for s in self.states), self.states[-1:])

    def test_f11_fills_the_screen(self):
        self.assertEqual(len(self.shots), 1, self.stderr[-3000:])
        self.assertEqual(self.geometry, SCREEN, "F11 did not make the window fill the screen")
        picture = read_png(self.shots[0])
        self.assertEqual((picture.width, picture.height), SCREEN, "the game does not draw on the whole screen")


if __name__ == "__main__":
    unittest.main()
