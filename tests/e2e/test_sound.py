"""The real sound path: tones played through PortAudio into ALSA's file plugin,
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
        self.assertEqual(report.get("device"), "1", "PortAudio did not use the file plugin")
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

    def test_tune_3_at_66_cuts_one_tick_notes_at_once(self):
        # Only the two notes followed by a long rest are left; the rest are cut as they start.
        rate, x, calls = self.capture(serenade=(3, 66))
        tones, fig = sc.figures(x, rate, calls)
        self.assertEqual([t["frequency"] for t in tones], [165, 165])
        self.assertEqual(fig["bursts"], 2)
        for t in tones:
            self.assertLessEqual(abs(t["end"] - t["expected_end"]), 12, t)


if __name__ == "__main__":
    unittest.main()
