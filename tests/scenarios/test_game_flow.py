"""The game flow as a player meets it: first start, wins, deaths, revive, game over, back key.

Deaths are made the way a player makes them: the bot plays until it lets go
above an obstacle, then the finger is taken back and pressed there. The
moment is found by experiment on the deterministic headless game
(find_death), for a level and seed whose tower gives a death at the score
a case needs."""
import unittest

from zorbel_harness import AFTER_BEAT, REACTION, ScenarioTest, bot_from, first


class FirstStart(ScenarioTest):
    def test_a_fresh_store_starts_level_one_with_no_score(self):
        run = self.run_game("0.1 dump\n0.2 quit\n")
        self.assertEqual(run.status, 0, run.stderr)
        state = run[0]
        self.assertEqual((state["level"], state["score"], state["best"]), (0, 0, 0))
        self.assertEqual(state["ball"], "waiting")
        self.assertEqual(state["errors"], [])

    def test_the_back_key_with_no_dialog_asks_and_stay_keeps_the_run(self):
        script = "0.5 back\n0.9 dump\n1.0 click DlgLeaveGame/btnStay\n1.5 dump\n1.6 back\n2.0 dump\n2.1 back\n2.5 dump\n3 quit\n"
        run = self.run_game(script)
        self.assertEqual(run.status, 0, run.stderr)
        self.assertEqual([s["dialogs"] for s in run.lines], [["DlgLeaveGame"], [], ["DlgLeaveGame"], []])
        self.assertEqual(run[-1]["ball"], "waiting")

    def test_leave_in_the_question_leaves_the_game(self):
        run = self.run_game("0.5 back\n1.0 click DlgLeaveGame/btnLeave\n1.5 dump\n5 quit\n")
        self.assertEqual(run.status, 0, run.stderr)
        # The game quits through the host before the later lines run.
        self.assertEqual(run.lines, [])


class Winning(ScenarioTest):
    def test_a_win_saves_the_next_level_and_the_score_and_the_next_run_starts_there(self):
        prepared = {"ZorbelLevel": 3, "ZorbelScoreCurr": 57, "ZorbelScoreBest": 20}
        store = self.store(prepared)
        script = bot_from(0.1).every(0.2, 20, 0.1).at(20, "quit")
        run = self.run_game(script.text(), store=store)
        self.assertEqual(run.status, 0, run.stderr)

        won = first(run, lambda s: "DlgGameWin" in s["dialogs"])
        self.assertIsNotNone(won, "the bot did not win level index 3")
        # The win dialog still reads the index of the level just won.
        self.assertEqual(won["level"], 3)
        self.assertGreater(won["score"], 57)
        # A win never changes the best score.
        self.assertEqual(won["best"], 20)

        next_run = first(run, lambda s: s["level"] == 4)
        self.assertIsNotNone(next_run, "closing the win dialog did not start level index 4")
        self.assertEqual(next_run["score"], won["score"])
        self.assertEqual(next_run["best"], 20)

        self.assertEqual(store.get("ZorbelScoreBest"), 20)

    def test_a_new_app_start_after_a_win_starts_at_the_saved_level_with_the_saved_score(self):
        store = self.store({"ZorbelLevel": 3, "ZorbelScoreCurr": 57})
        win = self.run_game("0.1 autoplay on\n30 quit\n", store=store, args=["--autoplay", "--levels", "1"])
        self.assertEqual(win.status, 0, win.stderr)
        self.assertEqual(win.results[0]["result"], "win")
        score = win.results[0]["score"]
        self.assertEqual((store.get("ZorbelLevel"), store.get("ZorbelScoreCurr")), (4, score))

        again = self.run_game("0.1 dump\n0.2 quit\n", store=store)
        self.assertEqual((again[0]["level"], again[0]["score"]), (4, score))

    def test_the_bot_plays_twenty_levels_carrying_the_score_from_win_to_win(self):
        store = self.store()
        run = self.run_game("", store=store, args=["--autoplay", "--levels", "20"])
        self.assertEqual(run.status, 0, run.stderr)
        self.assertEqual(len(run.results), 20)
        self.assertEqual([r["result"] for r in run.results[:3]], ["win"] * 3)
        self.assertEqual([r["level"] for r in run.results[:3]], [0, 1, 2])
        previous = {"score": 0, "coins": 0}
        for result in run.results:
            if result["result"] == "win":
                self.assertGreater(result["score"], previous["score"], result)
                self.assertGreater(result["coins"], previous["coins"], result)
            # A game over starts the next run from a score of 0.
            previous = result if result["result"] == "win" else {"score": 0, "coins": result["coins"]}
        wins = [r for r in run.results if r["result"] == "win"]
        self.assertEqual(store.get("ZorbelLevel"), wins[-1]["level"] + 1)


class Dying(ScenarioTest):
    def death(self, values, seed, score):
        """A script that dies with exactly `score` on the ball's last platform, and its state line."""
        script = bot_from(0.1)
        t, state = self.find_death(script, 0.1, values, seed, accept=lambda s: s["score"] == score)
        return script.at(t, "autoplay off").at(t, "press").at(t, "dump"), t, state

    def test_revive_is_offered_only_after_ten_points_gained_in_the_run(self):
        cases = [
            # (saved score, level index, seed, points gained in the run, dialog)
            (0, 4, 4, 9, "DlgGameOver"),
            (0, 2, 4, 10, "DlgGameRevive"),
            # The baseline is the score the run started with, not zero.
            (100, 4, 4, 9, "DlgGameOver"),
            (100, 2, 4, 10, "DlgGameRevive"),
        ]
        for saved, level, seed, gained, dialog in cases:
            with self.subTest(saved=saved, gained=gained):
                values = {"ZorbelLevel": level, "ZorbelScoreCurr": saved}
                script, t, _ = self.death(values, seed, saved + gained)
                run = self.run_game(script.at(t + AFTER_BEAT + 0.5, "dump").at(t + AFTER_BEAT + 0.6, "quit").text(),
                                    store=self.fresh_store(values), seed=seed)
                self.assertEqual(run[-1]["dialogs"], [dialog])

    def test_a_revived_run_goes_straight_to_game_over_at_the_next_death(self):
        values = {"ZorbelLevel": 2}
        script, t, dead = self.death(values, 4, 10)
        # The revive button asks for the rewarded advert, which the desktop host shows and confirms.
        tap = t + AFTER_BEAT + REACTION
        script.at(tap, "click DlgGameRevive/btnRevive").at(tap + 0.2, "dump").at(tap + 0.4, "autoplay on")
        t2, _ = self.find_death(script, tap + 0.4, values, 4, accept=lambda s: s["score"] > dead["score"])
        script.at(t2, "autoplay off").at(t2, "press").at(t2, "dump").at(t2 + AFTER_BEAT + 0.5, "dump")
        script.at(t2 + AFTER_BEAT + 0.6, "quit")
        run = self.run_game(script.text(), store=self.fresh_store(values), seed=4)
        self.assertEqual(run.status, 0, run.stderr)

        revived = run[1]
        self.assertIn({"seq": 2, "method": "AdRewardShow", "args": ["Revive", "Revive"]}, revived["hostCalls"])
        self.assertEqual(revived["dialogs"], [])
        self.assertNotEqual(revived["ball"], "dead")
        self.assertEqual(revived["score"], dead["score"])

        self.assertGreaterEqual(run[-1]["score"], 10)
        self.assertEqual(run[-1]["dialogs"], ["DlgGameOver"])

    def test_a_death_saves_a_new_best_score_before_any_dialog(self):
        cases = [
            # (saved best, best after a death at 9 points)
            (0, 9),
            (5, 9),
            (50, 50),
        ]
        for best, expected in cases:
            with self.subTest(best=best):
                values = {"ZorbelLevel": 4, "ZorbelScoreBest": best}
                script, t, _ = self.death(values, 4, 9)
                store = self.fresh_store(values)
                # Quit in the frame of the death: the breakup has just begun, no dialog yet.
                run = self.run_game(script.at(t, "quit").text(), store=store, seed=4)
                self.assertEqual(run[-1]["ball"], "dead")
                self.assertEqual(run[-1]["dialogs"], [])
                self.assertEqual(run[-1]["best"], expected)
                self.assertEqual(store.get("ZorbelScoreBest"), expected)

    def test_game_over_restarts_the_same_level_from_score_zero(self):
        values = {"ZorbelLevel": 4, "ZorbelScoreCurr": 30}
        script, t, dead = self.death(values, 4, 39)
        store = self.fresh_store(values)
        back = t + AFTER_BEAT + 0.4
        script.at(back, "back").every(back + 0.1, back + 2.0, 0.1).at(back + 2.0, "quit")
        run = self.run_game(script.text(), store=store, seed=4)
        self.assertEqual(dead["dialogs"], ["DlgGameOver"])
        self.assertEqual(store.get("ZorbelScoreCurr"), 0)
        self.assertEqual(store.get("ZorbelLevel"), 4)

        replay = run[-1]
        self.assertEqual(replay["dialogs"], [])
        self.assertEqual((replay["level"], replay["score"], replay["ball"]), (4, 0, "waiting"))
        self.assertEqual(replay["best"], 39)


if __name__ == "__main__":
    unittest.main()
