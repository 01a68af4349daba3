"""The real sound path: tones played through PortAudio into ALSA's file plugin,
then measured in the captured WAV."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_capture as sc  # noqa: E402

BUILD = os.environ.get("ZAV_BUILD_DIR", "build")


class SoundPath(unittest.TestCase):
    def capture(self, calls):
        rate, x, report, err = sc.play(BUILD, calls)
        self.assertEqual(report.get("device"), "1", "PortAudio did not use the file plugin")
        self.assertEqual(err, "", "an audio library wrote on standard error")
        return rate, x

    def check_tune(self, calls, joins_expected):
        rate, x = self.capture(calls)
        tones, fig = sc.figures(x, rate, calls)
        self.assertEqual(fig["missing"], 0)
        for t in tones:
            # Every tone starts on its sample: ticks summed from the run's start.
            self.assertLessEqual(abs(t["start"] - t["expected_start"]), 1, t)
            if t.get("end") is not None:
                # Its fade to silence begins where its ticks end (found from the fade's
                # half-amplitude point on the wave's flat tops: a quarter ms of slack).
                self.assertLessEqual(abs(t["end"] - t["expected_end"]), 12, t)
            if t.get("measured_frequency"):
                self.assertAlmostEqual(t["measured_frequency"] / t["frequency"], 1, delta=0.01)
            if t.get("dip") is not None:
                self.assertEqual(t["dip"], 0, f"gap at the join into tone {t['index']}")
        self.assertEqual(fig["joins"] > 0, joins_expected)
        # Nothing sounds but the tones: each stretch of sound begins with one of them.
        self.assertEqual(fig["bursts"], fig["onsets"])
        return fig

    def test_tones_rests_and_fractional_ticks(self):
        calls = [(440, 2), (660, 1), (32767, 0.5), (880, 1.65), (32767, 1), (1180, 0.25),
                 (330, 3.3), (32767, 1)]
        self.check_tune(calls, joins_expected=True)

    def test_tune_1_at_speed_33_and_66(self):
        for speed in (33, 66):
            with self.subTest(speed=speed):
                calls = sc.serenade_calls(1, speed)
                fig = self.check_tune(calls, joins_expected=False)
                # 164 ticks at 33; half of it at 66.
                written = 164 * 33 / speed * sc.TICK * 48000
                self.assertLessEqual(abs(fig["expected_span"] + 1 * 33 / speed * sc.TICK * 48000
                                         - written), 1)

    def test_tune_2_joins_tones_without_gaps(self):
        self.check_tune(sc.serenade_calls(2, 33), joins_expected=True)

    def test_tune_3_at_66_cuts_one_tick_notes_at_once(self):
        # Only the two notes followed by a long rest are left; the rest are cut as they start.
        calls = sc.serenade_calls(3, 66)
        rate, x = self.capture(calls)
        tones, fig = sc.figures(x, rate, calls)
        self.assertEqual([t["frequency"] for t in tones], [165, 165])
        self.assertEqual(fig["bursts"], 2)
        for t in tones:
            self.assertLessEqual(abs(t["end"] - t["expected_end"]), 12, t)


if __name__ == "__main__":
    unittest.main()
