"""The real sound path: tones played on ALSA's default PCM, routed to the file plugin,
then measured in the captured WAV."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_capture as sc  # noqa: E402

BUILD = os.environ.get("ZAV_BUILD_DIR", "build")


class SoundPath(unittest.TestCase):
    def capture(self, calls=None, serenade=None):
        rate, x, made, report, err = sc.play(BUILD, calls, serenade)
        self.assertEqual(report.get("device"), "1", "the device was not opened")
        self.assertEqual(err, "", "an audio library wrote on standard error")
        self.assertEqual(made[-2:], sc.PLAYER_TAIL)
        return rate, x, made

    def check_tune(self, calls=None, serenade=None, joins_expected=True):
        rate, x, calls = self.capture(calls, serenade)
        tones, fig = sc.assert_tones_as_timed(self, x, rate, calls)
        self.assertEqual(fig["joins"] > 0, joins_expected)
        return fig, calls

    def test_tones_rests_and_fractional_ticks(self):
        calls = [(440, 2), (660, 1), (32767, 0.5), (880, 1.65), (32767, 1), (1180, 0.25),
                 (330, 3.3), (32767, 1)]
        self.check_tune(calls)

    def test_tune_1_at_speed_33_and_66(self):
        for speed in (33, 66):
            with self.subTest(speed=speed):
                fig, calls = self.check_tune(serenade=(1, speed), joins_expected=False)
                # 136 pairs, 164 ticks at 33, half of that at 66.
                tune = calls[:-2]
                self.assertEqual(len(tune), 136)
                self.assertAlmostEqual(sum(d for _, d in tune), 164 * 33 / speed, places=4)
                # Heard from the first tone's start to the last tone's end (the final
                # one-tick rest is silent), exactly as written.
                written = round((164 - 1) * 33 / speed * sc.TICK * 48000)
                self.assertLessEqual(abs(fig["span"] - written), 1)

    def test_tune_2_joins_tones_without_gaps(self):
        fig, _ = self.check_tune(serenade=(2, 33))
        self.assertGreater(fig["joins"], 50)

    def test_tune_3_at_66_joins_its_165_hz_tones_across_the_cuts(self):
        # One-tick notes become cuts; a rest cut as it starts and the notes cut as they
        # start bring the second 165 Hz note in where the first ends: one burst, joined.
        fig, calls = self.check_tune(serenade=(3, 66))
        self.assertEqual(fig["tones"], 2)
        self.assertEqual((fig["joins"], fig["bursts"]), (1, 1))

    def test_tune_3_at_66_is_one_wave_across_its_join(self):
        # The two 165 Hz tones join: every cycle from the first edge of the first to the
        # last of the second is 48000 / 165 = 290.9 samples, the one across the join too.
        rate, x, calls = self.capture(serenade=(3, 66))
        tones, _ = sc.assert_tones_as_timed(self, x, rate, calls)
        cycles = sc.periods(x, int(tones[0]["start"]), int(tones[1]["expected_end"]))
        self.assertGreater(len(cycles), 15)  # two ticks of it
        for at, length in cycles:
            self.assertAlmostEqual(length, rate / 165, delta=1, msg=f"cycle at {at:.0f}")

    def test_joins_keep_the_wave_whole(self):
        # Joined, the second tone goes on from the first one's phase: no cycle across the
        # join is shorter or longer than the two tones' own. After a rest it starts anew.
        cases = [("same frequency", 440, 440, None), ("up", 440, 660, None),
                 ("down", 660, 440, None), ("up by an octave", 220, 440, None),
                 ("to a rest and back", 440, 440, 1)]
        calls = []
        for _, first, second, rest in cases:
            calls += [(first, 3)] + ([(sc.REST, rest)] if rest else []) + [(second, 3),
                                                                            (sc.REST, 3)]
        rate, x, made = self.capture(calls)
        tones, _ = sc.assert_tones_as_timed(self, x, rate, made)
        pairs = iter(tones)
        for name, first, second, rest in cases:
            a, b = next(pairs), next(pairs)
            with self.subTest(name):
                self.assertEqual(b["how"], "onset" if rest else "join")
                shortest, longest = sorted((rate / first, rate / second))
                windows = [(a["start"], a["expected_end"], rate / first, rate / first),
                           (b["start"], b["expected_end"], rate / second, rate / second)]
                if not rest:
                    join = b["expected_start"]
                    windows.append((join - 2 * longest, join + 2 * longest, shortest, longest))
                for lo, hi, low, high in windows:
                    for at, length in sc.periods(x, int(lo + 2), int(hi - 2)):
                        self.assertGreater(length, low - 1, f"cycle at {at:.0f}")
                        self.assertLess(length, high + 1, f"cycle at {at:.0f}")

    def test_tune_1_at_500_every_tone_on_its_sample(self):
        # 3.6 ms notes and rests, far shorter than a period of the device.
        fig, calls = self.check_tune(serenade=(1, 500), joins_expected=False)
        self.assertEqual(fig["tones"], 68)
        written = round((164 - 1) * 33 / 500 * sc.TICK * 48000)
        self.assertLessEqual(abs(fig["span"] - written), 1)


if __name__ == "__main__":
    unittest.main()
