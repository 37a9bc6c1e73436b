"""Damaged, odd and unusable preference stores, met by the real binary: the
game never crashes, never silently loses or overwrites progress, and every
failure that costs the player progress reaches the player (the toast and the
state line's errors)."""
import os
import resource
import signal
import sqlite3
import unittest

from zorbel_harness import ScenarioTest, Store, bot_from

NOT_SAVED = "Progress can't be saved"
INT_MAX = 2**31 - 1


def made_by_the_game(test, values):
    """A store file the game itself wrote (then prepared with values), checkpointed into one file."""
    store = test.fresh_store(values)
    run = test.run_game("0.1 quit\n", store=store)
    test.assertEqual(run.status, 0, run.stderr)
    db = sqlite3.connect(store.path)
    db.execute("pragma wal_checkpoint(TRUNCATE)")
    db.close()
    return store


def every(run, field):
    return [item for state in run.lines for item in state[field]]


class DamagedStores(ScenarioTest):
    def test_a_damaged_store_is_moved_aside_with_a_message_and_never_read_as_zero(self):
        def cut_by_one_byte(path):
            with open(path, "r+b") as f:
                f.truncate(os.path.getsize(path) - 1)

        def cut_inside_the_last_page(path):
            with open(path, "r+b") as f:
                f.truncate(os.path.getsize(path) - 1000)

        for name, damage in [("cut by one byte", cut_by_one_byte), ("cut inside its last page", cut_inside_the_last_page)]:
            with self.subTest(name):
                store = made_by_the_game(self, {"ZorbelCoin": 250})
                damage(store.path)
                run = self.run_game("0.1 dump\n0.2 quit\n", store=store)
                self.assertEqual(run.status, 0, run.stderr)
                self.assertEqual(len(run[0]["errors"]), 1, run[0]["errors"])
                self.assertIn("moved it aside", run[0]["errors"][0])
                aside = [f for f in os.listdir(os.path.dirname(store.path)) if ".corrupt-" in f]
                self.assertEqual(len([f for f in aside if not f.endswith("-wal")]), 1, aside)

    def test_other_tables_beside_the_game_table_are_read_past_and_left_alone(self):
        store = self.fresh_store({"ZorbelCoin": 250, "ZorbelLevel": 3})
        db = sqlite3.connect(store.path)
        db.execute("create table notes(text)")
        db.execute("insert into notes values('kept')")
        db.commit()
        db.close()
        run = self.run_game("0.1 dump\n0.2 quit\n", store=store)
        self.assertEqual(run.status, 0, run.stderr)
        self.assertEqual((run[0]["coins"], run[0]["level"], run[0]["errors"]), (250, 3, []))
        db = sqlite3.connect(store.path)
        self.assertEqual(db.execute("select text from notes").fetchall(), [("kept",)])
        db.close()

    def test_values_of_the_wrong_type_or_out_of_range_read_clamped_or_defaulted_and_logged_once(self):
        cases = [
            # (saved values, what the first state line reads)
            ({"ZorbelCoin": -40}, {"coins": 0}),
            ({"ZorbelCoin": "lots"}, {"coins": 0}),
            ({"ZorbelCoin": 2**40}, {"coins": 0}),
            ({"ZorbelKeys": 9}, {"keys": 3}),
            ({"ZorbelKeys": -1}, {"keys": 0}),
            ({"ZorbelKeyProgress": 1000}, {"keyProgress": 99}),
            ({"ZorbelLevel": -5}, {"level": 0}),
            ({"ZorbelActorIndex": 99}, {"skin": 0}),
            ({"ZorbelActorIndex": "3"}, {"skin": 0}),
        ]
        for values, reads in cases:
            with self.subTest(values):
                key = list(values)[0]
                run = self.run_game("0.1 dump\n0.2 dump\n0.3 quit\n", store=self.fresh_store(values))
                self.assertEqual(run.status, 0, run.stderr)
                self.assertEqual({k: run[0][k] for k in reads}, reads)
                errors = every(run, "errors")
                self.assertEqual(len(errors), 1, errors)
                self.assertIn(key, errors[0])

    def test_saved_values_at_the_integer_limits_play_on_without_overflow(self):
        extremes = {"ZorbelScoreCurr": INT_MAX, "ZorbelScoreBest": INT_MAX, "ZorbelLevel": INT_MAX,
                    "ZorbelCoin": INT_MAX, "ZorbelKeyProgress": INT_MAX, "ZorbelKeys": INT_MAX}
        script = bot_from(0.1).every(0.5, 20, 0.5).at(20, "quit")
        run = self.run_game(script.text(), store=self.fresh_store(extremes))
        self.assertEqual(run.status, 0, run.stderr[-3000:])
        for state in run.lines:
            self.assertGreaterEqual(min(state["score"], state["best"], state["coins"], state["level"],
                                        state["keys"], state["keyProgress"]), 0, state)
        self.assertTrue(any(s["ball"] == "won" for s in run.lines), "the bot never won")
        self.assertEqual(run.lines[-1]["coins"], INT_MAX)


class UnsavableStores(ScenarioTest):
    """Progress that cannot be saved: one toast, one error in the state line, and play goes on in memory."""

    def assert_told_once(self, run):
        self.assertEqual(run.status, 0, run.stderr[-3000:])
        self.assertIn(NOT_SAVED, every(run, "toasts"))
        errors = every(run, "errors")
        self.assertEqual(len([e for e in errors if "in memory only" in e]), 1, errors)
        self.assertTrue(any(s["ball"] == "won" for s in run.lines), "the game did not go on")

    def play(self, store, **kwargs):
        script = bot_from(0.1).every(0.1, 12, 0.25).at(12, "quit")
        return self.run_game(script.text(), store=store, **kwargs)

    def test_a_store_in_a_folder_that_cannot_exist(self):
        blocker = os.path.join(self.folder, "a-file")
        open(blocker, "w").close()
        store = self.store()
        store.path = os.path.join(blocker, "prefs.sqlite3")
        self.assert_told_once(self.play(store))

    def test_a_disk_that_fills_up_during_play(self):
        store = made_by_the_game(self, {"ZorbelCoin": 5})
        size = os.path.getsize(store.path)

        def full_disk():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))

        self.assert_told_once(self.play(store, preexec_fn=full_disk))

    def test_a_store_held_locked_by_another_process(self):
        store = made_by_the_game(self, {"ZorbelCoin": 5})
        db = sqlite3.connect(store.path, isolation_level=None)
        db.execute("begin exclusive")
        try:
            run = self.play(store)
        finally:
            db.execute("rollback")
            db.close()
        self.assert_told_once(run)
        # The lock was waited out for a while, then the game went on: the file was never written.
        self.assertEqual(Store(os.path.dirname(store.path)).get("ZorbelCoin"), 5)


if __name__ == "__main__":
    unittest.main()
