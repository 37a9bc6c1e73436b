"""Helpers of the kill-anywhere test: the headless game on a scenario, a
planned session of wins with skin purchases and gift chests, and the store as
it is found after the process was killed.

A session is planned against the binary under test: the game is deterministic
for a binary, seed, store and scenario, so the planner plays the scenario so
far, looks at its state lines for the next win dialog and gift chest, adds the
clicks that buy a skin there and open the chests, and plays again to check
that they landed. The finished scenario then runs unchanged in every kill."""
import json
import os
import shutil
import sqlite3
import subprocess

DUMP_EVERY = 0.1
SKIN_PRICE = 100
# The prepared store: coins for several skins, and three keys so that every
# win opens the gift chest.
START = {"ZorbelCoin": 1000, "ZorbelKeys": 3, "ZorbelKeyProgress": 40}
# Clicks sit between two dumps, so a dump never shares a frame with a click.
CLICK_OFFSET = 0.05
# A dialog that opens by itself takes taps only after a moment, as a player
# reacts to it: the planned clicks come this much later (a whole number of dump
# intervals, so they still sit between two dumps).
REACTION = 0.4


def binary():
    path = os.environ.get("ZORBEL_BIN")
    if not path:
        raise RuntimeError("ZORBEL_BIN is not set")
    return path


def game_env():
    env = dict(os.environ)
    env.setdefault("ALSOFT_DRIVERS", "null")
    return env


def make_store(path, values=START):
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(path + suffix):
            os.remove(path + suffix)
    db = sqlite3.connect(path)
    db.execute("create table prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")
    for key, value in values.items():
        db.execute("insert into prefs(key, value) values(?, ?)", (key, value))
    db.commit()
    db.close()


def copy_store(source, target):
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(target + suffix):
            os.remove(target + suffix)
        if os.path.exists(source + suffix):
            shutil.copyfile(source + suffix, target + suffix)


def game_command(store, script_path, seed=1):
    return [binary(), "--headless", "--seed", str(seed), "--prefs", store, "--script", script_path]


def state_lines(stdout):
    """The complete state lines of an output; a line cut short by a kill is dropped."""
    lines = []
    for text in stdout.splitlines(keepends=True):
        if not text.endswith("\n"):
            break
        text = text.strip()
        if text.startswith("{"):
            lines.append(json.loads(text))
    return lines


class Session:
    """A scenario: the bot plays, the scenario dumps every 0.1 s and adds its own lines."""

    def __init__(self, seconds):
        self.seconds = seconds
        self.events = []  # [time, command, kind]

    def add(self, at, command, kind):
        event = [round(at, 3), command, kind]
        self.events.append(event)
        return event

    def text(self):
        lines = ["0 autoplay on"]
        dumps = [[round(i * DUMP_EVERY, 3), "dump", "dump"] for i in range(1, int(self.seconds / DUMP_EVERY) + 1)]
        # Stable: a dump due with a line runs first.
        # Lines planned past the session's end never run.
        events = [e for e in self.events if e[0] < self.seconds]
        for at, command, _ in sorted(dumps + events, key=lambda e: e[0]):
            lines.append(f"{at:g} {command}")
        lines.append(f"{self.seconds:g} quit")
        return "\n".join(lines) + "\n"

    def write(self, path):
        with open(path, "w") as f:
            f.write(self.text())

    def count_between(self, start, end, kind):
        """Lines of a kind due after `start` and at or before `end`."""
        return sum(1 for at, _, k in self.events if k == kind and start < at <= end)


def play(store, script_path, timeout=600):
    """Plays a scenario to its end; the time limit only stops a game that hangs."""
    proc = subprocess.run(game_command(store, script_path), capture_output=True, text=True, timeout=timeout,
                          env=game_env())
    return proc.returncode, state_lines(proc.stdout), proc.stderr


class PlanError(Exception):
    pass


class Planner:
    """Plans a session with a skin purchase at each of the first `wins` wins
    and every gift chest opened: its three keys spent, three more taken from
    the advert offer (the bot is off meanwhile, or it would skip the chest)."""

    def __init__(self, folder, wins=5, seconds=60.0):
        self.session = Session(seconds)
        self.wins = wins
        self.store = os.path.join(folder, "plan.sqlite3")
        self.script = os.path.join(folder, "plan.scn")
        self.owned = [0]
        self.handled_wins, self.handled_gifts = set(), set()
        self.offers_due = []  # the last chest click of each chest visit still to be followed by the offer
        self.pending_offer = None  # the advert-offer click and the bot's return after it, while unchecked

    def plan(self):
        for _ in range(12 * self.wins + 20):
            make_store(self.store)
            self.session.write(self.script)
            status, lines, stderr = play(self.store, self.script)
            if status != 0:
                self.retry_offer(stderr)
                continue
            self.pending_offer = None
            if not self.next_step(lines):
                return self.session, lines
        raise PlanError("planning did not settle")

    def retry_offer(self, stderr):
        """The advert offer shows once the last chest's coins have flown: a click that came too early waits longer."""
        last = (stderr.strip().splitlines() or [""])[-1]
        if not self.pending_offer or "DlgGameGift/btnReward" not in last:
            raise PlanError("planned session failed: " + last)
        offer, bot_back, first = self.pending_offer
        if offer[0] - first > 3.0:
            raise PlanError("the advert offer never showed: " + last)
        offer[0] = round(offer[0] + 0.2, 3)
        bot_back[0] = round(bot_back[0] + 0.2, 3)

    def next_step(self, lines):
        """Adds the lines for the first win dialog or gift chest not planned yet; False when all are."""
        previous = []
        for line in lines:
            dialogs = line["dialogs"]
            opened = dialogs and dialogs != previous
            previous = dialogs
            if not opened:
                continue
            at = line["t"] + REACTION + CLICK_OFFSET
            if at + 1.0 >= self.session.seconds:
                break  # too late in the session for the clicks that would follow
            # A level is won once while the bot plays: its number names the run.
            if dialogs == ["DlgGameWin"] and line["level"] not in self.handled_wins and len(self.handled_wins) < self.wins:
                self.handled_wins.add(line["level"])
                skin = max(self.owned) + 1
                self.owned.append(skin)
                self.session.add(at + 0.1, "click DlgGameWin/btnBalls", "open-skins")
                self.session.add(at + 0.3, f"click DlgActors/items{skin}", "select")
                self.session.add(at + 0.5, "click DlgActors/btnUnlock", "buy")
                return True
            if dialogs[-1] == "DlgGameGift" and line["level"] not in self.handled_gifts:
                self.handled_gifts.add(line["level"])
                self.session.add(at, "autoplay off", "bot-off")
                last = None
                for i in range(3):
                    last = self.session.add(at + 0.1 + 0.2 * i, f"click DlgGameGift/items{i}/#0", "chest")
                self.offers_due.append(last)
                return True
        for last_chest in self.offers_due:
            # The offer shows when the last chest's coins have flown, 0.1 s a
            # coin after its 0.3 s opening and half a second more.
            before = [l["coins"] for l in lines if l["t"] < last_chest[0]]
            after = [l["coins"] for l in lines if l["t"] > last_chest[0]]
            coins = (after[0] - before[-1]) if before and after else 11
            at = last_chest[0] + 0.3 + 0.1 * coins + 0.5 + 0.15
            offer = self.session.add(at, "click DlgGameGift/btnReward", "offer")
            bot_back = self.session.add(at + 0.3, "autoplay on", "bot-on")
            self.pending_offer = (offer, bot_back, offer[0])
            self.offers_due.remove(last_chest)
            return True
        return False


def read_store(path):
    """The store as SQLite finds it: integrity, and the saved progress."""
    db = sqlite3.connect(path)
    try:
        integrity = db.execute("pragma integrity_check").fetchone()[0]
        values = dict(db.execute("select key, value from prefs").fetchall())
    finally:
        db.close()
    owned = values.get("ZorbelActorList")
    return {
        "integrity": integrity,
        "coins": values.get("ZorbelCoin", 0),
        "keys": values.get("ZorbelKeys", 0),
        "keyProgress": values.get("ZorbelKeyProgress", 0),
        "level": values.get("ZorbelLevel", 0),
        "skin": values.get("ZorbelActorIndex", 0),
        "owned": json.loads(owned) if owned else [0],
    }
