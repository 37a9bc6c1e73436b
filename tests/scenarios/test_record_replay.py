"""A recorded session replays to the same state, frame for frame."""
import os
import shutil
import unittest

from zorbel_harness import ScenarioTest, Store


def merge(recording, dumps):
    """The recorded input with dump lines at the given times, in time order."""
    lines = [l for l in recording.splitlines() if l.strip() and not l.startswith("#") and not l.split()[1] == "quit"]
    quit_line = [l for l in recording.splitlines() if l.strip() and not l.startswith("#") and l.split()[1] == "quit"]
    lines += ["%s dump" % t for t in dumps]
    lines.sort(key=lambda l: float(l.split()[0]))
    return "\n".join(lines + quit_line) + "\n"


class RecordAndReplay(ScenarioTest):
    def test_a_played_session_replays_to_identical_state_lines(self):
        # Holding and releasing until the ball dies on the tower, the
        # revive dialog, then a host answer and a tap on the skip button.
        session = (
            "0.2 press\n0.9 release\n1.0 dump\n"
            "1.2 press\n1.6 release\n2.0 dump\n"
            "2.5 host {\"Type\":\"CbAdRewardRst\",\"IsOk\":0}\n3.0 dump\n"
            "3.2 back\n4.0 dump\n4.1 quit\n"
        )
        prepared = {"ZorbelCoin": 40}
        pristine = os.path.join(self.folder, "pristine.sqlite3")
        recording = os.path.join(self.folder, "session.rec")
        # The first seed whose tower kills the ball under these presses.
        for seed in range(5, 25):
            store = self.fresh_store(prepared)
            shutil.copy(store.path, pristine)
            original = self.run_game(session, store=store, args=["--record", recording], seed=seed)
            self.assertEqual(original.status, 0, original.stderr)
            if "dead" in [s["ball"] for s in original.lines]:
                break
        self.assertGreaterEqual(len(original.lines), 4)
        self.assertIn("dead", [s["ball"] for s in original.lines])

        with open(recording) as f:
            text = f.read()
        self.assertTrue(text.startswith("# Zorbel recording"))
        self.assertNotIn("dump", text)

        replay_store = Store(os.path.join(self.folder, "replay"), None)
        os.makedirs(os.path.dirname(replay_store.path), exist_ok=True)
        shutil.copy(pristine, replay_store.path)
        replay = self.run_game(merge(text, ["1.0", "2.0", "3.0", "4.0"]), store=replay_store, seed=seed)
        self.assertEqual(replay.status, 0, replay.stderr)
        self.assertEqual(replay.lines, original.lines)


if __name__ == "__main__":
    unittest.main()
