"""Runs the headless game on a scenario and reads back its state lines.

Scenario tests drive the game the way players and the host do: presses,
taps, clicks, the back key and host messages, against a fresh or prepared
preference store, through the real binary (ZORBEL_BIN)."""
import json
import os
import sqlite3
import subprocess
import tempfile
import unittest


def zorbel_binary():
    path = os.environ.get("ZORBEL_BIN")
    if not path:
        raise unittest.SkipTest("ZORBEL_BIN is not set")
    return path


class Run:
    """One finished run: exit status, state lines, other output."""

    def __init__(self, proc):
        self.status = proc.returncode
        self.stdout = proc.stdout
        self.stderr = proc.stderr
        self.lines = []
        self.results = []
        for line in proc.stdout.splitlines():
            line = line.strip()
            if not line:
                continue
            data = json.loads(line)
            (self.results if "result" in data else self.lines).append(data)

    def __getitem__(self, index):
        return self.lines[index]


class Store:
    """A preference store file for one test, optionally prepared with values."""

    def __init__(self, folder, values=None):
        self.path = os.path.join(folder, "prefs.sqlite3")
        if values:
            db = sqlite3.connect(self.path)
            db.execute("create table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")
            for key, value in values.items():
                db.execute("insert into prefs(key, value) values(?, ?)", (key, value))
            db.commit()
            db.close()

    def get(self, key):
        db = sqlite3.connect(self.path)
        try:
            row = db.execute("select value from prefs where key=?", (key,)).fetchone()
            return None if row is None else row[0]
        finally:
            db.close()


class ScenarioTest(unittest.TestCase):
    """Base class: a temporary folder per test and a run helper."""

    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory(prefix="zorbel-scenario-")
        self.folder = self._tmp.name

    def tearDown(self):
        self._tmp.cleanup()

    def store(self, values=None):
        return Store(self.folder, values)

    def run_game(self, script, store=None, args=(), seed=1, timeout=120):
        store = store or self.store()
        scn = os.path.join(self.folder, "case.scn")
        with open(scn, "w") as f:
            f.write(script)
        cmd = [zorbel_binary(), "--headless", "--seed", str(seed), "--prefs", store.path, "--script", scn]
        cmd += list(args)
        env = dict(os.environ)
        env.setdefault("ALSOFT_DRIVERS", "null")
        proc = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout, env=env)
        return Run(proc)
