"""Paths and flags that would hang the game, mislead its user or destroy the
player's saved progress: each gets one clear line and an exit status (2 for a
bad argument, 1 for a write that failed), within seconds."""
import os
import signal
import sqlite3
import subprocess
import time
import unittest

from zorbel_harness import ScenarioTest, zorbel_binary

HANG = 30  # seconds: far beyond any of these runs, far below a test's limit


def wait_for_stop_handlers(pid, sig):
    """Waits until process pid catches sig (Linux tells which signals a process catches)."""
    deadline = time.monotonic() + HANG
    while time.monotonic() < deadline:
        with open("/proc/%d/status" % pid) as status:
            caught = next(int(line.split()[1], 16) for line in status if line.startswith("SigCgt:"))
        if caught & (1 << (sig - 1)):
            return
        time.sleep(0.01)
    raise AssertionError("the game did not take its stop handlers within %d s" % HANG)


class BadPathsAndFlags(ScenarioTest):
    def zorbel(self, args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE):
        env = dict(os.environ, ALSOFT_DRIVERS=os.environ.get("ALSOFT_DRIVERS", "null"))
        return subprocess.run([zorbel_binary()] + args, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                              text=True, errors="replace", timeout=HANG, env=env)

    def scenario(self, text):
        self._scenarios = getattr(self, "_scenarios", 0) + 1
        path = os.path.join(self.folder, "case%d.scn" % self._scenarios)
        with open(path, "w") as f:
            f.write(text)
        return path

    def test_each_bad_path_or_flag_is_one_line_and_an_exit_status(self):
        store = self.store({"ZorbelCoin": 321})
        fifo = os.path.join(self.folder, "fifo")
        os.mkfifo(fifo)
        quit_at_once = self.scenario("0.1 quit\n")
        headless = ["--headless", "--seed", "1"]
        played = headless + ["--prefs", store.path, "--script", quit_at_once]
        cases = [
            # (name, arguments, exit status, words of the message)
            ("a FIFO as the store", headless + ["--prefs", fifo, "--script", quit_at_once], 2, "a FIFO"),
            ("a folder as the store", headless + ["--prefs", self.folder, "--script", quit_at_once], 2, "a folder"),
            ("a device as the store", headless + ["--prefs", "/dev/zero", "--script", quit_at_once], 2, "a device"),
            ("an empty store path", headless + ["--prefs", "", "--script", quit_at_once], 2, "empty"),
            ("a folder as the scenario", headless + ["--prefs", store.path, "--script", self.folder], 2, "a folder"),
            ("a device as the scenario", headless + ["--prefs", store.path, "--script", "/dev/zero"], 2, "a device"),
            ("a frame time too short", played + ["--frame-dt", "0.0001"], 2, "0.001 to 0.5"),
            ("a frame time too long", played + ["--frame-dt", "0.75"], 2, "0.001 to 0.5"),
            ("a level beyond the generator", ["--dump-level", "1000001"], 2, "0 to 1000000"),
            ("the store as the recording", played + ["--record", store.path], 2, "preference store"),
            ("the store's WAL as the recording", played + ["--record", store.path + "-wal"], 2, "preference store"),
            ("the store as the soak report", played + ["--soak-report", "1:" + store.path], 2, "preference store"),
            ("the store as a screenshot",
             headless + ["--prefs", store.path, "--script", self.scenario("0.1 screenshot %s\n0.2 quit\n" % store.path)],
             2, "preference store"),
            ("a recording on a full disk", played + ["--record", "/dev/full"], 1, "recording"),
            ("a child path cut as a comment",
             headless + ["--prefs", store.path, "--script", self.scenario("0.1 click ZorbelTable/#999\n0.2 quit\n")],
             2, "no active object"),
        ]
        for name, args, status, words in cases:
            with self.subTest(name):
                run = self.zorbel(args)
                self.assertEqual(run.returncode, status, run.stderr[-2000:])
                lines = [l for l in run.stderr.splitlines() if l.startswith("zorbel: ")]
                self.assertEqual(len(lines), 1, run.stderr[-2000:])
                self.assertIn(words, lines[0])
                self.assertEqual(store.get("ZorbelCoin"), 321)

    def test_standard_input_closed_for_the_scenario_is_an_error_not_a_hang(self):
        args = [zorbel_binary(), "--headless", "--prefs", self.store().path, "--script", "-"]
        run = subprocess.run(" ".join("'%s'" % a for a in args) + " <&-", shell=True, capture_output=True, text=True,
                             timeout=HANG)
        self.assertEqual(run.returncode, 2, run.stderr)
        self.assertIn("standard input is closed", run.stderr)

    def test_a_state_line_that_cannot_be_written_ends_the_run_with_status_1(self):
        args = [zorbel_binary(), "--headless", "--prefs", self.store().path, "--script",
                self.scenario("0.1 dump\n5 quit\n")]
        run = subprocess.run(" ".join("'%s'" % a for a in args) + " >&-", shell=True, capture_output=True, text=True,
                             timeout=HANG)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn("standard output", run.stderr)

    def test_a_stop_request_closes_the_store_and_exits_0_from_the_first_frame_on(self):
        store = self.store({"ZorbelCoin": 7})
        script = self.scenario("0 dump\n0.1 autoplay on\n600 quit\n")
        env = dict(os.environ, ALSOFT_DRIVERS="null")
        cases = [
            # (when the request comes, whether another process holds the store locked through start-up)
            ("during start-up", True),
            ("at the first frame", False),
            ("during play", False),
        ]
        for sig in (signal.SIGTERM, signal.SIGINT):
            for when, locked in cases:
                with self.subTest(signal=sig.name, when=when):
                    lock = sqlite3.connect(store.path, isolation_level=None)
                    if locked:
                        lock.execute("begin exclusive")
                    with subprocess.Popen([zorbel_binary(), "--headless", "--prefs", store.path, "--script", script],
                                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                          env=env) as proc:
                        if locked:
                            # Only once its handlers are in does a request mean a stop: before
                            # that, a slow loader on a loaded machine would meet the default action.
                            wait_for_stop_handlers(proc.pid, sig)
                            time.sleep(0.5)  # the game waits for the lock
                        else:
                            proc.stdout.readline()  # the first state line: the first frame
                            time.sleep(0.5 if when == "during play" else 0)
                        proc.send_signal(sig)
                        proc.stdout.read()
                        self.assertEqual(proc.wait(timeout=HANG), 0)
                    if locked:
                        lock.execute("rollback")
                    lock.close()
                    db = sqlite3.connect(store.path)
                    self.assertEqual(db.execute("pragma integrity_check").fetchone(), ("ok",))
                    self.assertGreaterEqual(db.execute("select value from prefs where key='ZorbelCoin'").fetchone()[0], 7)
                    db.close()

if __name__ == "__main__":
    unittest.main()
