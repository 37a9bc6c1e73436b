"""Kill anywhere: the headless game is killed with SIGKILL at random moments
of a session with wins, skin purchases, gift chests and the advert offer, and
every time the store opens cleanly and keeps everything a state line had
already reported.

What may change between the last state line before the kill and the kill
itself is exactly what the session does in that time (at most one dump
interval): a win pays coins and key progress, a chest pays coins before it
takes its key, the advert offer gives keys, a purchase spends a skin's price
and adds the skin. So after the kill the store must hold:
  - at least the reported level, one more when the win dialog was reported;
  - every reported owned skin, and at most the purchases due since then as new;
  - at least the reported coins, less the price of each new skin;
  - at least the reported keys, less one for each chest click due since then;
  - at least the reported key progress, unless a win rolled a full bar over to 0;
  - a saved skin that is owned.
The game then starts on the store with no error line and reads the same values.

ZORBEL_KILLS sets the number of kills (200 by default), ZORBEL_KILL_SEED the
random moments (a failure names its kill and the moment of its last state line)."""
import os
import random
import signal
import subprocess
import tempfile
import threading
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

import kill_game
from kill_game import DUMP_EVERY, SKIN_PRICE, START

KEY_PROGRESS_PER_WIN = 20
WORKERS = 4
RETRIES_AFTER_THE_END = 5


class KilledRun:
    """One run of the planned session, killed at a random moment."""

    def __init__(self, store, script, rng, wall_seconds, line_count):
        started = time.monotonic()
        proc = subprocess.Popen(kill_game.game_command(store, script), stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True, env=kill_game.game_env())
        chunks = []
        ended = []  # the game's output ended: it finished before the kill
        seen = threading.Condition()

        def read():
            for text in proc.stdout:
                with seen:
                    chunks.append(text)
                    seen.notify_all()
            with seen:
                ended.append(True)
                seen.notify_all()

        reader = threading.Thread(target=read)
        reader.start()
        # Half the kills land at a moment of wall time (where the synced writes
        # take their share), half just after a given state line (spread over
        # game time, dialogs included).
        if rng.random() < 0.5:
            self.how = "wall"
            time.sleep(rng.uniform(0.0, wall_seconds))
        else:
            self.how = "line"
            target = rng.randint(1, line_count)
            with seen:
                # No time limit: on a slow machine the line just comes later.
                seen.wait_for(lambda: len(chunks) >= target or ended)
            time.sleep(rng.uniform(0.0, 0.003))
        self.finished_first = proc.poll() is not None
        if not self.finished_first:
            proc.send_signal(signal.SIGKILL)
        proc.wait()
        self.wall_seconds = time.monotonic() - started
        reader.join()
        proc.stdout.close()
        self.lines = kill_game.state_lines("".join(chunks))


def baseline():
    """The prepared store as a state line would have reported it."""
    return {"t": 0.0, "level": 0, "coins": START["ZorbelCoin"], "keys": START["ZorbelKeys"],
            "keyProgress": START["ZorbelKeyProgress"], "skin": 0, "owned": [0], "dialogs": []}


class KillAnywhere(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._tmp = tempfile.TemporaryDirectory(prefix="zorbel-kill-")
        cls.folder = cls._tmp.name
        cls.session, cls.planned = kill_game.Planner(cls.folder).plan()
        cls.script = os.path.join(cls.folder, "session.scn")
        cls.session.write(cls.script)
        # The length of one whole session in wall time, for the kills' moments.
        store = os.path.join(cls.folder, "timing.sqlite3")
        kill_game.make_store(store)
        start = time.monotonic()
        kill_game.play(store, cls.script)
        cls.wall_seconds = time.monotonic() - start
        cls.restart_script = os.path.join(cls.folder, "restart.scn")
        with open(cls.restart_script, "w") as f:
            f.write("0.5 dump\n0.5 quit\n")

    @classmethod
    def tearDownClass(cls):
        cls._tmp.cleanup()

    def test_the_planned_session_buys_skins_and_opens_chests(self):
        last = self.planned[-1]
        self.assertGreaterEqual(len(last["owned"]), 4, "skins bought")
        self.assertGreaterEqual(last["level"], 4, "levels won")
        self.assertGreater(sum(1 for e in self.session.events if e[2] == "chest"), 9, "chests opened")
        self.assertEqual([line["errors"] for line in self.planned if line["errors"]], [])

    def test_nothing_reported_is_lost_whenever_the_game_is_killed(self):
        kills = int(os.environ.get("ZORBEL_KILLS", "200"))
        rng = random.Random(int(os.environ.get("ZORBEL_KILL_SEED", "11")))
        seeds = [rng.randrange(1 << 30) for _ in range(kills)]
        with ThreadPoolExecutor(WORKERS) as pool:
            outcomes = list(pool.map(self.kill_once, range(kills), seeds))
        problems = [problem for _, problems in outcomes for problem in problems]
        killed = sum(1 for how, _ in outcomes if how != "finished")
        print(f"\n{kills} runs, {killed} killed before the end "
              f"({sum(1 for how, _ in outcomes if how == 'wall')} at a wall-clock moment, "
              f"{sum(1 for how, _ in outcomes if how == 'line')} after a state line), "
              f"{len(problems)} problems; a session is {self.wall_seconds:.2f} s")
        if problems:
            self.fail(f"{len(problems)} problems:\n" + "\n".join(problems[:20]))
        self.assertGreater(killed, kills * 0.8, "most runs are killed before the session ends")

    def kill_once(self, index, seed):
        rng = random.Random(seed)
        store = os.path.join(self.folder, f"kill{index}.sqlite3")
        # A session runs faster or slower as the machine's load comes and goes, so
        # a moment picked from the timing run may come after this session's end: a
        # run that ended first is played again with a moment within its own length.
        wall_seconds = self.wall_seconds
        for _ in range(RETRIES_AFTER_THE_END):
            kill_game.make_store(store)
            run = KilledRun(store, self.script, rng, wall_seconds, len(self.planned))
            if not run.finished_first:
                break
            wall_seconds = min(wall_seconds, run.wall_seconds)
        reported = run.lines[-1] if run.lines else baseline()
        label = f"kill {index} ({run.how}, after t={reported['t']})"
        # The session's own error lines are the planned session's business: it is the same run until the kill.
        found = kill_game.read_store(store)
        problems = [f"{label}: {p}" for p in self.lost(reported, found)]
        problems += [f"{label}: {p}" for p in self.restart(store, found)]
        for suffix in ("", "-wal", "-shm"):
            if os.path.exists(store + suffix):
                os.remove(store + suffix)
        return ("finished" if run.finished_first else run.how), problems

    def lost(self, reported, found):
        """What the store lacks of the reported state, given what the session did since."""
        problems = []
        if found["integrity"] != "ok":
            return [f"integrity check: {found['integrity']}"]
        since, until = reported["t"], reported["t"] + DUMP_EVERY + 1e-3
        buys = self.session.count_between(since, until, "buy")
        chests = self.session.count_between(since, until, "chest")

        level = reported["level"] + (1 if "DlgGameWin" in reported["dialogs"] else 0)
        if found["level"] < level:
            problems.append(f"level {found['level']}, reported {level}")
        new_skins = set(found["owned"]) - set(reported["owned"])
        if not set(reported["owned"]) <= set(found["owned"]):
            problems.append(f"owned skins {found['owned']}, reported {reported['owned']}")
        if len(new_skins) > buys:
            problems.append(f"skins {sorted(new_skins)} appeared with {buys} purchases due")
        if found["coins"] < reported["coins"] - SKIN_PRICE * len(new_skins):
            half_bought = buys and reported["coins"] - found["coins"] == SKIN_PRICE * (buys - len(new_skins))
            problems.append(f"coins {found['coins']}, reported {reported['coins']}, {len(new_skins)} skins bought since"
                            + (": a purchase paid and its skin not saved" if half_bought else ""))
        if found["keys"] < reported["keys"] - chests:
            problems.append(f"keys {found['keys']}, reported {reported['keys']}, {chests} chests opened since")
        rolled_over = reported["keyProgress"] + KEY_PROGRESS_PER_WIN >= 100 and found["keyProgress"] == 0
        if found["keyProgress"] < reported["keyProgress"] and not rolled_over:
            problems.append(f"key progress {found['keyProgress']}, reported {reported['keyProgress']}")
        if found["skin"] not in found["owned"]:
            problems.append(f"saved skin {found['skin']} is not owned ({found['owned']})")
        return problems

    def restart(self, store, found):
        """The game starts on the store, logs no error and reads what SQLite reads."""
        status, lines, stderr = kill_game.play(store, self.restart_script)
        if status != 0 or len(lines) != 1:
            return [f"restart: status {status}, {len(lines)} state lines, {stderr.strip()[-200:]}"]
        state = lines[0]
        problems = [f"restart logged errors: {state['errors']}"] if state["errors"] else []
        for key in ("coins", "keys", "keyProgress", "level", "skin", "owned"):
            if state[key] != found[key]:
                problems.append(f"restart reads {key} {state[key]}, the store holds {found[key]}")
        return problems


if __name__ == "__main__":
    unittest.main()
