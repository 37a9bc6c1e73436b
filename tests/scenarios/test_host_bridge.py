"""The host bridge as the native host meets it: numbered calls, answers as
JSON text with loosely typed fields, and messages it does not know."""
import json
import unittest

from zorbel_harness import AFTER_BEAT, REACTION, ScenarioTest, advert_calls, bot_from, result_times

REVIVE_LEVEL = {"ZorbelLevel": 2}  # with seed 4 the bot lets go above an obstacle at 10 points
REVIVE_SEED = 4


def without_clock(state):
    return {k: v for k, v in state.items() if k not in ("t", "frame", "hostCalls")}


class HostCalls(ScenarioTest):
    def test_calls_are_numbered_from_one_in_the_order_made(self):
        run = self.run_game('0.1 dump\n0.2 host {"Method":"CbAppResumeByHome"}\n0.3 dump\n0.4 quit\n')
        self.assertEqual(run.status, 0, run.stderr)
        self.assertEqual(run[0]["hostCalls"], [{"seq": 1, "method": "AppLogo", "args": []}])
        self.assertEqual(run[1]["hostCalls"], [{"seq": 2, "method": "AdInterstitialShow", "args": ["HomeResume"]}])


class RewardAnswers(ScenarioTest):
    """The revive offer waits for the host's answer (the host here never answers by itself)."""

    def revive_pending(self):
        script = bot_from(0.1)
        t, _ = self.find_death(script, 0.1, REVIVE_LEVEL, REVIVE_SEED, accept=lambda s: s["dialogs"] == ["DlgGameRevive"])
        tap = t + AFTER_BEAT + REACTION
        return script.at(t, "autoplay off").at(t, "press").at(tap, "click DlgGameRevive/btnRevive").at(
            tap + 0.1, "dump"), tap + 0.2

    def answer(self, messages):
        script, t = self.revive_pending()
        for i, message in enumerate(messages):
            script.at(t + 0.01 * i, "host " + message)
        script.at(t + 0.2, "dump").at(t + 0.3, "quit")
        run = self.run_game(script.text(), store=self.fresh_store(REVIVE_LEVEL), seed=REVIVE_SEED,
                            args=["--host", "never"])
        self.assertEqual(run.status, 0, run.stderr)
        self.assertEqual([c["args"] for c in run[-2]["hostCalls"] if c["method"] == "AdRewardShow"],
                         [["Revive", "Revive"]])
        return run[-1]

    def test_is_ok_reads_as_a_number_or_as_digits_and_anything_else_is_a_failure(self):
        cases = [
            ('{"Method":"CbAdRewardRst","IsOk":1}', []),
            ('{"Method":"CbAdRewardRst","IsOk":"1"}', []),
            ('{"Method":"CbAdRewardRst","IsOk":0}', ["DlgGameOver"]),
            ('{"Method":"CbAdRewardRst"}', ["DlgGameOver"]),
            ('{"Method":"CbAdRewardRst","IsOk":true}', ["DlgGameOver"]),
        ]
        for message, dialogs in cases:
            with self.subTest(message=message):
                state = self.answer([message])
                self.assertEqual(state["dialogs"], dialogs)
                self.assertEqual(state["ball"] == "dead", dialogs != [])
                self.assertEqual(state["errors"], [])

    def test_unknown_methods_and_an_empty_object_change_nothing(self):
        state = self.answer(['{"Method":"NoSuchMethod","IsOk":1}', "{}", '{"Method":"cbadrewardrst","IsOk":1}',
                             '{"Method":"CbAdRewardNoFill","IsOk":1}'])
        # Still waiting for the advert: no revive and no game over.
        self.assertEqual(state["dialogs"], ["DlgGameRevive"])
        self.assertEqual(state["ball"], "dead")
        self.assertEqual(state["errors"], [])

    def test_no_fill_shows_the_toast_and_leaves_the_offer_waiting(self):
        state = self.answer(['{"Method":"CbAdRewardNoFill"}'])
        self.assertEqual(state["dialogs"], ["DlgGameRevive"])
        text = "Ads is not ready\uff0cplease try later or check your network."
        # Calls 1 and 2 were the logo and the rewarded advert.
        self.assertEqual(state["hostCalls"], [{"seq": 3, "method": "AppToast", "args": [text, "0"]}])
        self.assertEqual(state["toasts"], [text])


class BrokenMessages(ScenarioTest):
    def test_invalid_json_is_logged_and_the_game_goes_on(self):
        run = self.run_game("0.1 dump\n0.2 host {\"Method\":\"CbAdRewardRst\",\n0.3 dump\n"
                            "0.4 press\n1.0 dump\n1.1 quit\n")
        self.assertEqual(run.status, 0, run.stderr)
        self.assertEqual(len(run[1]["errors"]), 1)
        self.assertEqual(without_clock(run[1]) | {"errors": []}, without_clock(run[0]))
        self.assertEqual(run[2]["errors"], [])
        self.assertGreater(run[2]["score"], 0)

    def test_messages_it_does_not_know_are_ignored_during_play(self):
        messages = ['{"Method":"NoSuchMethod"}', "{}", '{"Method":"CbAdInterstitialRst","IsOk":1}',
                    '{"Method":"CbAdVideoState","State":2}', '{"Method":"CbAdBannerShow","Scene":"x","Width":1}',
                    '{"Method":"CbAdSplashClose"}', "[1,2]", '"text"']
        script = "0.1 dump\n" + "".join("0.2 host %s\n" % m for m in messages) + "0.3 dump\n0.4 quit\n"
        run = self.run_game(script)
        self.assertEqual(run.status, 0, run.stderr)
        self.assertEqual(without_clock(run[1]), without_clock(run[0]))
        self.assertEqual(run[1]["hostCalls"], [])


class HostileMessages(ScenarioTest):
    def test_each_hostile_message_is_one_error_line_and_the_game_goes_on(self):
        deep = 50000
        cases = [
            ("nested deep in the method", b'{"Method":' + b"[" * deep + b"]" * deep + b"}", "nested deeper"),
            ("nested deep in the sequence", b'{"Sequence":' + b'{"a":' * deep + b"1" + b"}" * deep + b"}",
             "nested deeper"),
            ("a stray byte", b'{"Method":"CbAdRewardRst\xff","IsOk":1}', "not a JSON message"),
            ("a quote cut inside a character", b'{"Method":"' + b"x" * 188 + "é".encode() * 10 + b'",',
             "not a JSON message"),
        ]
        for name, message, error in cases:
            with self.subTest(name):
                script = b"0.1 dump\n0.2 host " + message + b"\n0.3 dump\n0.4 press\n1.0 dump\n1.1 quit\n"
                run = self.run_game(script)
                self.assertEqual(run.status, 0, run.stderr[-2000:])
                self.assertEqual(len(run[1]["errors"]), 1)
                self.assertIn(error, run[1]["errors"][0])
                self.assertEqual(without_clock(run[1]) | {"errors": []}, without_clock(run[0]))
                self.assertGreater(run[2]["score"], 0)


class HomeResume(ScenarioTest):
    def test_the_home_resume_advert_drops_the_callbacks_of_a_waiting_one(self):
        # With a host that never answers by itself, the second win's advert
        # waits; a confirmation then empties the count, unless a return from
        # the home screen came first and replaced the waiting callbacks.
        probe = self.run_game(bot_from(0.1).every(0.1, 14, 0.1).at(14, "quit").text(), args=["--host", "never"])
        asked = advert_calls(probe)[0][0]
        confirm = '{"Method":"CbAdInterstitialRst","IsOk":1}'
        cases = [
            # (messages after the request, wins before each later request)
            ([confirm], [4]),
            (['{"Method":"CbAppResumeByHome"}', confirm], [3, 4]),
        ]
        for messages, expected in cases:
            with self.subTest(messages=messages):
                script = bot_from(0.1)
                for i, message in enumerate(messages):
                    script.at(asked + 0.1 + 0.05 * i, "host " + message)
                run = self.run_game(script.every(0.1, 36, 0.1).at(36, "quit").text(), store=self.fresh_store(),
                                    args=["--host", "never"])
                wins = [t for t, d in result_times(run) if d == "DlgGameWin"]
                self.assertGreaterEqual(len(wins), 4, "the bot did not win four times")
                later = [t for t, scene in advert_calls(run) if scene == "GameWin" and asked < t < wins[3] + 1.5]
                self.assertEqual([len([w for w in wins if w < t]) for t in later], expected)


if __name__ == "__main__":
    unittest.main()
