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


def scratch_parent():
    """Where the tests' stores live: a memory file system when the machine has one.

    The game makes each frame's saved values durable with a disk sync before it
    reports them. These tests check what the game saves and reports, not how
    fast the disk is; on a busy disk the syncs alone made one test's run of
    games three times longer. A memory file system keeps what a killed game
    wrote just as a disk does, so what the tests see of the store is the same."""
    shm = "/dev/shm"
    return shm if os.path.isdir(shm) and os.access(shm, os.W_OK | os.X_OK) else None


def time_limit():
    """The test's own time limit in seconds (CTest's TIMEOUT, passed down)."""
    return float(os.environ.get("ZORBEL_TIME_LIMIT", "600"))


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
        self._tmp = tempfile.TemporaryDirectory(prefix="zorbel-scenario-", dir=scratch_parent())
        self.folder = self._tmp.name

    def tearDown(self):
        self._tmp.cleanup()

    def store(self, values=None):
        """The test's store, prepared with values (keys of StorageZorbel)."""
        return Store(self.folder, values)

    def fresh_store(self, values=None):
        """A store of its own in a new subfolder, for one of several runs."""
        self._stores = getattr(self, "_stores", 0) + 1
        folder = os.path.join(self.folder, "run%d" % self._stores)
        os.makedirs(folder)
        return Store(folder, values)

    def run_start_after(self, script, t, values=None, seed=1, window=10.0):
        """The time of the first frame after t in which a new run waits for its first press."""
        probe = script.copy().every(t, t + window, FRAME).at(t + window, "quit")
        run = self.run_game(probe.text(), store=self.fresh_store(values), seed=seed)
        dead = False
        for state in run.lines:
            dead = dead or state["ball"] == "dead"
            if dead and state["ball"] == "waiting" and not state["dialogs"]:
                return state["t"]
        self.fail("no new run started within %.1f s after %.2f s" % (window, t))

    def find_death(self, script, after, values=None, seed=1, **search):
        """search_death that fails the test when nothing is found."""
        found = self.search_death(script, after, values, seed, **search)
        if not found:
            self.fail("no press after %.2f s kills the ball as wanted" % after)
        return found

    def search_death(self, script, after, values=None, seed=1, accept=lambda state: True, where=lambda state: True,
                     window=25.0, tries=40):
        """The time of a press that kills the ball at once, found by experiment.

        `script` has the bot playing at time `after`. The search plays it with a
        state line every frame from `after` on, takes the frames where the bot
        rests with no dialog (it lets go above an obstacle), and replays the
        script with the finger taken back and pressed at each of them until the
        press kills the ball with `accept(state)` true for the state line taken
        once the death's dialog has opened (AFTER_BEAT later). `where(state)`
        narrows the frames tried (e.g. to one level). Returns (time, that
        state), or None. Headless runs are deterministic, so
        the same script then dies at that time again."""
        probe = script.copy().every(after, after + window, FRAME).at(after + window, "quit")
        run = self.run_game(probe.text(), store=self.fresh_store(values), seed=seed)
        self.assertEqual(run.status, 0, run.stderr)
        candidates = []
        for rest in resting_spells([s for s in run.lines if where(s)]):
            # Late in a spell the drop before it has landed, and the bot still
            # holds back: the obstacle is below. Its last frame is the one in
            # which the bot presses again, when the way down is clear.
            candidates += [rest[i] for i in (-2, -3, len(rest) // 2) if len(rest) > 2 and -i <= len(rest)]
        for state in candidates[:tries]:
            t = state["t"]
            trial = script.copy().at(t, "autoplay off").at(t, "press").at(t, "dump")
            trial.at(t + AFTER_BEAT, "dump").at(t + AFTER_BEAT, "quit")
            result = self.run_game(trial.text(), store=self.fresh_store(values), seed=seed)
            if len(result.lines) >= 2 and result[-2]["ball"] == "dead" and result[-1]["ball"] == "dead" \
                    and accept(result[-1]):
                return t, result[-1]
        return None

    # A run's time limit is the test's own (CTest's TIMEOUT): a slow machine
    # makes a run take longer, never fail.
    def run_game(self, script, store=None, args=(), seed=1, timeout=None, preexec_fn=None):
        store = store or self.store()
        scn = os.path.join(self.folder, "case.scn")
        # Bytes go to the file as they are (hostile input need not be UTF-8).
        with open(scn, "wb") as f:
            f.write(script if isinstance(script, bytes) else script.encode())
        cmd = [zorbel_binary(), "--headless", "--seed", str(seed), "--prefs", store.path, "--script", scn]
        cmd += list(args)
        env = dict(os.environ)
        env.setdefault("ALSOFT_DRIVERS", "null")
        if timeout is None:
            timeout = time_limit()
        proc = subprocess.run(cmd, capture_output=True, text=True, errors="replace", timeout=timeout, env=env,
                              preexec_fn=preexec_fn)
        return Run(proc)


FRAME = 1.0 / 60.0  # the headless frame time
# After a death the breakup plays in full view this long before a dialog opens.
DEATH_BEAT = 0.7
# The death's dialog is showing this long after the death.
AFTER_BEAT = DEATH_BEAT + 0.1
# A dialog that opens by itself takes taps this long after it opened.
REACTION = 0.4


class Script:
    """A scenario built line by line: `at(t, command)`; the text lists the lines
    in time order (lines at the same time keep the order they were added in)."""

    def __init__(self, lines=()):
        self.lines = list(lines)

    def at(self, t, command):
        self.lines.append((float(t), command))
        return self

    def every(self, start, end, step, command="dump"):
        """The command at start, start + step, ... up to (not including) end."""
        n = 0
        while start + n * step < end - 1e-9:
            self.at(start + n * step, command)
            n += 1
        return self

    def then(self, other):
        return Script(self.lines + other.lines)

    def copy(self):
        return Script(self.lines)

    def text(self):
        ordered = sorted(enumerate(self.lines), key=lambda item: (item[1][0], item[0]))
        return "".join("%.6f %s\n" % line for _, line in ordered)


def bot_from(t=0.1):
    """A script whose bot plays from time t on."""
    return Script().at(t, "autoplay on")


def host_calls(run):
    """Every host call of a run, from all its state lines, with the time of the dump that saw it."""
    return [(state["t"], call) for state in run.lines for call in state["hostCalls"]]


def advert_calls(run):
    """(dump time, scene) of every full-screen advert request of a run."""
    return [(t, c["args"][0]) for t, c in host_calls(run) if c["method"] == "AdInterstitialShow"]


def resting_spells(states):
    """Runs of consecutive state lines in which the ball rests in play with no dialog."""
    spells, spell = [], []
    for state in states:
        if state["ball"] == "resting" and not state["dialogs"] and state["platforms"] > 0:
            spell.append(state)
        elif spell:
            spells.append(spell)
            spell = []
    return spells + ([spell] if spell else [])


def first(run, predicate):
    """The first state line for which predicate holds, or None."""
    for state in run.lines:
        if predicate(state):
            return state
    return None


def result_times(run):
    """(time, dialog) for every opening of a result dialog (DlgGameWin, DlgGameOver, DlgGameRevive) seen in a run."""
    seen, out = set(), []
    for state in run.lines:
        showing = set(d for d in state["dialogs"] if d in ("DlgGameWin", "DlgGameOver", "DlgGameRevive"))
        out += [(state["t"], d) for d in sorted(showing - seen)]
        seen = showing
    return out
