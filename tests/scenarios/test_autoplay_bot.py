"""The autoplay bot through the real input path: it never waits for ever."""
import unittest

from zorbel_harness import ScenarioTest


class LostHold(ScenarioTest):
    def test_a_hold_the_game_lost_is_let_go_and_pressed_again_and_the_level_ends(self):
        # While the bot holds, a second finger comes and goes: the game ignores
        # its press and takes its release for the end of the hold, so the bot's
        # finger stays down and nothing moves under it. The top of the first
        # tower has no obstacles, so no danger ahead makes the bot let go either.
        script = "0.3 press\n0.35 release\n0.4 dump\n1 dump\n30 quit\n"
        run = self.run_game(script, args=["--autoplay", "--levels", "1"])
        self.assertEqual(run.status, 0, run.stderr)
        lost, later = run[0], run[1]
        self.assertEqual((lost["ball"], lost["dialogs"], lost["level"]), ("resting", [], 0), "the hold was not lost")
        self.assertEqual(later["platforms"], lost["platforms"], "something moved under the lost hold")
        self.assertEqual([r["result"] for r in run.results], ["win"], "the bot stayed stuck on the lost hold")


if __name__ == "__main__":
    unittest.main()
