"""The game flow as a player meets it: first start, wins, deaths, revive, game over, back key."""
import unittest

from zorbel_harness import ScenarioTest


class FirstStart(ScenarioTest):
    def test_a_fresh_store_starts_level_one_with_no_score(self):
        run = self.run_game("0.1 dump\n0.2 quit\n")
        self.assertEqual(run.status, 0, run.stderr)
        state = run[0]
        self.assertEqual((state["level"], state["score"], state["best"]), (0, 0, 0))
        self.assertEqual(state["ball"], "waiting")
        self.assertEqual(state["errors"], [])

    def test_the_back_key_with_no_dialog_leaves_the_game(self):
        run = self.run_game("0.5 back\n0.6 dump\n5 quit\n")
        self.assertEqual(run.status, 0, run.stderr)
        # The game quits through the host before the later lines run.
        self.assertEqual(run.lines, [])


if __name__ == "__main__":
    unittest.main()
