"""The human-model bot (--autoplay human): it plays through the real input
path, the same way on every run of the same seed, and takes only the revives
it is allowed."""
import unittest

from zorbel_harness import ScenarioTest, host_calls


def revive_adverts(run):
    return [c for _, c in host_calls(run) if c["method"] == "AdRewardShow" and c["args"][0] == "Revive"]


class HumanBot(ScenarioTest):
    def test_it_plays_to_results_the_same_way_on_every_run_of_a_seed(self):
        args = ["--autoplay", "human", "--levels", "2"]
        runs = [self.run_game("", store=self.fresh_store(), args=args, seed=seed) for seed in (4, 4, 5)]
        for run in runs:
            self.assertEqual(run.status, 0, run.stderr)
            self.assertEqual(len(run.results), 2)
            self.assertEqual(run.results[0]["level"], 0)
            self.assertIn(run.results[0]["result"], ("win", "gameover"))
        self.assertEqual(runs[0].results, runs[1].results)
        # Another seed builds other towers and the bot meets them otherwise.
        self.assertNotEqual([r["frames"] for r in runs[0].results], [r["frames"] for r in runs[2].results])

    def test_the_scenario_command_hands_it_the_finger_and_autoplay_off_takes_it_back(self):
        run = self.run_game("0.1 autoplay human\n2 dump\n2.05 autoplay off\n3 dump\n4 dump\n4.1 quit\n")
        self.assertEqual(run.status, 0, run.stderr)
        playing, after, later = run.lines
        self.assertGreater(playing["score"], 0, "the bot broke nothing in two seconds")
        self.assertNotEqual(after["ball"], "smashing")
        self.assertEqual(after["score"], later["score"], "the ball went on smashing with no finger")

    def test_it_takes_the_one_revive_it_is_allowed_and_declines_later_offers(self):
        # Level 40 kills it often enough to be offered revives within a few tries.
        script = "".join("%.1f dump\n" % (0.1 * i) for i in range(1, 3000)) + "300 quit\n"
        for seed in range(1, 9):
            run = self.run_game(script, store=self.fresh_store({"ZorbelLevel": 39}), seed=seed,
                                args=["--autoplay", "human", "--revives", "1", "--levels", "4"])
            self.assertEqual(run.status, 0, run.stderr)
            offers = sum(1 for a, b in zip(run.lines, run.lines[1:])
                         if "DlgGameRevive" in b["dialogs"] and "DlgGameRevive" not in a["dialogs"])
            if offers >= 2:
                self.assertEqual(len(revive_adverts(run)), 1, "seed %d" % seed)
                return
        self.fail("no seed gave two revive offers")


if __name__ == "__main__":
    unittest.main()
