"""Full-screen adverts between runs: wins add 5 points, game overs 2 (3 when
more than 10 points were gained), and at 10 points an advert is asked for
shortly after the result dialog opens; only a confirmed advert empties the count.

The bot plays (it never dies and never starts an advert); deaths are made by
taking the finger back above an obstacle (find_death) and then giving the
bot back the finger, which declines the revive offer and closes the dialogs."""
import unittest

from zorbel_harness import AFTER_BEAT, FRAME, REACTION, ScenarioTest, advert_calls, bot_from, first, result_times


class AdvertPacing(ScenarioTest):
    def with_deaths(self, values, seed, accepts, level, start=0.1):
        found = self.search_deaths(values, seed, accepts, level, start)
        self.assertIsNotNone(found, "no deaths as wanted at level index %d, seed %d" % (level, seed))
        return found

    def search_deaths(self, values, seed, accepts, level, start=0.1):
        """The bot's play with one death per accept test, in order, all at one
        level index (so no win comes between); returns the script and the death times.

        When the bot's play of a run offers no death as wanted, the bot starts
        that run a little later: the tower has turned on and the bot stops
        above other obstacles."""
        script, times = bot_from(0.1), []
        on_level = lambda s: s["level"] == level
        for accept in accepts:
            for delay in (0, 0.3, 0.6, 0.9, 1.2, 1.5, 1.8):
                variant = script.copy()
                if delay:
                    variant.at(start, "autoplay off").at(start + delay, "autoplay on")
                found = self.search_death(variant, start + delay, values, seed, accept=accept, where=on_level,
                                          window=12.0, tries=12)
                if found:
                    break
            if not found:
                return None
            t, _ = found
            script = variant.at(t, "autoplay off").at(t, "press").at(t + 0.05, "autoplay on")
            times.append(t)
            start = self.run_start_after(script, t, values, seed)
        return script, times

    def play(self, script, until, values=None, seed=1, args=(), step=0.1):
        run = self.run_game(script.every(0.1, until, step).at(until, "quit").text(),
                            store=self.fresh_store(values), seed=seed, args=args)
        self.assertEqual(run.status, 0, run.stderr)
        return run

    def test_the_second_win_asks_for_an_advert_0_8_s_after_it(self):
        run = self.play(bot_from(0.1), 14, step=FRAME)
        wins = [t for t, d in result_times(run) if d == "DlgGameWin"]
        adverts = advert_calls(run)
        self.assertGreaterEqual(len(wins), 2, "the bot did not win twice")
        self.assertEqual([scene for _, scene in adverts], ["GameWin"])
        # The state line after the frame of the request shows it.
        self.assertAlmostEqual(adverts[0][0] - wins[1], 0.8, delta=1.5 * FRAME)

    def test_a_host_that_fails_leaves_the_count_so_every_later_result_asks_again(self):
        cases = [
            # (host policy, the wins before each request)
            ("ok", [2, 4]),
            ("fail", [2, 3, 4]),
            ("never", [2, 3, 4]),
        ]
        for policy, expected in cases:
            with self.subTest(policy=policy):
                run = self.play(bot_from(0.1), 33, args=["--host", policy])
                wins = [t for t, d in result_times(run) if d == "DlgGameWin"]
                self.assertGreaterEqual(len(wins), 4, "the bot did not win four times")
                requests = [t for t, scene in advert_calls(run) if scene == "GameWin"]
                wins_before = [len([w for w in wins if w < t]) for t in requests if t < wins[3] + 1.5]
                self.assertEqual(wins_before, expected)

    def test_game_overs_ask_on_the_fifth_weak_one_and_on_the_fourth_strong_one(self):
        weak = lambda s: s["dialogs"] == ["DlgGameOver"]  # fewer than 10 points gained: no revive offer
        strong = lambda s: s["score"] > 10 and s["dialogs"] == ["DlgGameRevive"]  # the bot then declines
        cases = [
            # (towers to try, as (level index, seed), until one gives the deaths; deaths; the death that asks)
            ([(13, 1), (45, 1), (49, 2)], [weak] * 5, 5),
            ([(10, 5), (30, 5)], [strong] * 4, 4),
        ]
        for towers, accepts, asking in cases:
            with self.subTest(deaths=len(accepts)):
                # Weak deaths need obstacles early in a run, strong ones after
                # ten points: the first of these towers that gives them serves.
                for level, seed in towers:
                    values = {"ZorbelLevel": level}
                    found = self.search_deaths(values, seed, accepts, level)
                    if found:
                        break
                self.assertIsNotNone(found, "none of the towers %s gives the deaths" % towers)
                script, deaths = found
                run = self.play(script, deaths[-1] + 5, values, seed)
                adverts = advert_calls(run)
                self.assertEqual([scene for _, scene in adverts], ["GameOver"])
                self.assertGreater(adverts[0][0], deaths[asking - 1])
                game_overs = [t for t, d in result_times(run) if d == "DlgGameOver"]
                self.assertEqual(len(game_overs), len(accepts))
                # 0.6 s after the game over of the asking death.
                self.assertAlmostEqual(adverts[0][0] - game_overs[asking - 1], 0.6, delta=0.1 + 1.5 * FRAME)

    def test_a_win_and_two_weak_game_overs_leave_nine_points_and_the_next_game_over_asks(self):
        # The bot wins level index 12, then three runs of index 13 end in early deaths.
        values = {"ZorbelLevel": 12}
        weak = lambda s: s["dialogs"] == ["DlgGameOver"]
        probe = self.play(bot_from(0.1), 25, values, 1, step=FRAME)
        level_start = first(probe, lambda s: s["level"] == 13)
        self.assertIsNotNone(level_start, "the bot did not win level index 12")
        script, deaths = self.with_deaths(values, 1, [weak] * 3, 13, start=level_start["t"])
        run = self.play(script, deaths[-1] + 2, values, 1)
        results = [d for _, d in result_times(run)]
        self.assertEqual(results, ["DlgGameWin", "DlgGameOver", "DlgGameOver", "DlgGameOver"])
        adverts = advert_calls(run)
        self.assertEqual([scene for _, scene in adverts], ["GameOver"])
        self.assertGreater(adverts[0][0], deaths[2])

    def test_a_revive_adds_nothing_and_the_game_over_after_it_counts_once(self):
        # A death at 10 points is revived through the rewarded advert; the next
        # death ends the run (3 points, more than 10 gained), and the bot then
        # wins the level (5): 8 points, no advert. Counting the revive as a
        # result would have reached 10 by the win.
        # The first of these towers (level index, seed) with both deaths in one run serves.
        for level, seed in [(2, 4), (12, 4), (20, 4), (30, 1)]:
            values, script = {"ZorbelLevel": level}, bot_from(0.1)
            found = self.search_death(script, 0.1, values, seed, accept=lambda s: s["dialogs"] == ["DlgGameRevive"])
            if not found:
                continue
            t, _ = found
            tap = t + AFTER_BEAT + REACTION
            script.at(t, "autoplay off").at(t, "press").at(tap, "click DlgGameRevive/btnRevive").at(tap + 0.4, "autoplay on")
            found = self.search_death(script, tap + 0.4, values, seed, accept=lambda s: s["dialogs"] == ["DlgGameOver"],
                                      where=lambda s, level=level: s["level"] == level)
            if found:
                break
        self.assertIsNotNone(found, "no tower gives a revived death and a game over in one run")
        t2, _ = found
        script.at(t2, "autoplay off").at(t2, "press").at(t2 + 0.05, "autoplay on")
        run = self.play(script, t2 + 25, values, seed)
        results = result_times(run)
        self.assertEqual([d for _, d in results][:3], ["DlgGameRevive", "DlgGameOver", "DlgGameWin"])
        win = results[2][0]
        self.assertEqual([scene for t, scene in advert_calls(run) if t < win + 1.5], [])


if __name__ == "__main__":
    unittest.main()
