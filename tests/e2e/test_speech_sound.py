"""Spoken Spanish through the whole program: ZAV --speak in a real terminal (tmux), its
sound captured with the time of every sample (timed_capture), measured against the
moment the answer was drawn and against the engine's own rendering of the line."""
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_serenade_sound as serenade  # noqa: E402
from timed_capture import TimedCapture  # noqa: E402

BUILD = os.environ.get("ZAV_BUILD_DIR", "build")
ZAV = os.path.join(BUILD, "ZAV")
LATENCY = 0.1  # seconds from the answer drawn to the first sample of speech

SHORT = "¿Cuánto cuesta?"
LONG = ("Las tiendas del mercado cierran a las ocho de la noche y abren otra vez "
        "a las nueve de la mañana")
ITEMS = [("How much does it cost?", SHORT), ("It is very expensive.", "Es muy caro."),
         ("The shops...", LONG)] + [(f"Phrase {k}", f"La frase {k}") for k in range(4, 21)]


def engine_rendering(line):
    """The engine's own rendering of the line: (seconds before its voice begins, seconds
    from the first to the last sample above 1% of full scale)."""
    run = subprocess.run([os.path.join(BUILD, "bench", "speak_lines")],
                         input=(line + "\n").encode("cp437"), capture_output=True, check=True)
    words = run.stdout.decode().splitlines()[-1].split()
    report = dict(zip(words[0::2], words[1::2]))
    rate = int(report["rate"])
    return (int(report["voiced_from"]) / rate,
            (int(report["voiced_to"]) - int(report["voiced_from"])) / rate)


class Pane(serenade.Pane):
    """A command (ZAV and its options) in an 80x25 pane, with this HOME and environment."""

    def __init__(self, workdir, home, command, stderr_to=None):
        self.socket = f"zav-e2e-{os.getpid()}-{time.monotonic_ns()}"
        self.typed = None
        self.dir = workdir
        self.tm("new-session", "-d", "-s", "zav", "-x", "80", "-y", "25", "-c", workdir,
                "sleep 100000", ";", "set-option", "-g", "status", "off", ";",
                "set-option", "-g", "window-size", "manual")
        redirect = f" 2> {stderr_to}" if stderr_to else ""
        self.tm("respawn-pane", "-k", "-t", "zav", "-c", workdir, "env", "-u", "XDG_CONFIG_HOME",
                "-u", "ALSA_CONFIG_PATH", "-u", "ZAV_SPEECH", f"HOME={home}", "sh", "-c",
                f'"$0" "$@"{redirect}; echo $? > .pane.exit; exec sleep 100000', *command)

    def type(self, text):
        super().type(text)
        self.typed = time.monotonic()  # what it woke may not be in the capture yet

    def program_maps(self):
        """The memory map of the program in the pane (the child of its shell)."""
        shell = self.tm("display-message", "-p", "-t", "zav", "#{pane_pid}").strip()
        with open(f"/proc/{shell}/task/{shell}/children") as f:
            child = f.read().split()[0]
        with open(f"/proc/{child}/maps") as f:
            return f.read()

    def wait_row_timed(self, row, text):
        """Waits, polling fast, until the row shows text; returns when it was first seen."""
        self.wait(f"row {row} {text!r}", lambda: self.rows()[row] == text, 10)
        return time.monotonic()


class SpeechThroughZav(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        why = serenade.file_plugin_missing()
        if why:
            raise unittest.SkipTest(f"no ALSA file plugin ({why}): sound not captured")
        try:
            ctypes.CDLL("libespeak-ng.so.1")
        except OSError:
            raise unittest.SkipTest("libespeak-ng.so.1 is not installed")

    def start(self, options, stderr_to=None, asoundrc=None):
        """ZAV with the options on unit 5, its sound captured (or ALSA configured by
        asoundrc); returns the pane."""
        work = tempfile.mkdtemp(prefix="zav-speech-")
        self.addCleanup(shutil.rmtree, work, True)
        self.capture = TimedCapture()
        self.addCleanup(self.capture.close)
        if asoundrc:
            with open(os.path.join(self.capture.home, ".asoundrc"), "w") as f:
                f.write(asoundrc)
        lines = [line for english, spanish in ITEMS for line in (english, spanish, "fon")]
        with open(os.path.join(work, "UNIT5.DAT"), "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("cp437"))
        with open(os.path.join(work, "ZAV.DAT"), "wb") as f:
            f.write(b'7,0,5,33,"E"\r\n')
        pane = Pane(work, self.capture.home, [ZAV] + options, stderr_to)
        self.addCleanup(pane.close)
        pane.wait("the title", lambda: any("Press ENTER to continue" in r for r in pane.rows()))
        return pane

    @staticmethod
    def to_unit_5(pane):
        pane.type("")
        pane.wait_row(18, serenade.MENU_ROW)
        pane.type("1")
        pane.wait_row(17, " " * 22 + "To go Directly to Units Press ENTER")
        pane.type("")
        pane.wait_row(20, " " * 29 + "Select Unit by Number")
        pane.type("5")
        pane.wait_row(11, ITEMS[0][0])

    def at_rest(self, pane):
        """Waits until the sound device has nothing more to play, as when a learner
        thinks; returns how many runs of sound the capture holds."""
        pane.wait("the sound at rest", lambda: self.capture.idle(pane.typed))
        return self.capture.run_count()

    def next_sound(self, pane, runs_before):
        """Waits until the device is at rest again after a new run of sound; returns its
        first sound as (start, end), in seconds from when the renderer was woken."""
        pane.wait("a sound played out", lambda: self.capture.idle(pane.typed)
                  and self.capture.run_count() > runs_before)
        sounds = self.capture.sounds(runs_from=runs_before)
        self.assertTrue(sounds, "the new run of sound is silent")
        return sounds[0]

    def assert_said(self, sound, line):
        """Heard within LATENCY of the renderer being woken (the engine's own silence
        before the voice included), for as long as the engine renders the line."""
        _, voiced = engine_rendering(line)
        start, end = sound
        self.assertLess(start, LATENCY, "speech late after the samples were handed")
        self.assertAlmostEqual(end - start, voiced, delta=0.05 + 0.03 * voiced)

    def test_drill_speaks_the_answers_and_the_next_item_cuts(self):
        pane = self.start(["--speak"])
        self.assertIn("libespeak-ng", pane.program_maps())
        self.to_unit_5(pane)
        # A wrong answer: said as soon as it is drawn.
        before = self.at_rest(pane)
        pane.type("wrong")
        pane.wait_row(20, SHORT)
        self.assert_said(self.next_sound(pane, before), SHORT)
        pane.type("")
        # A correct answer on an even item: the praise phrase and its delay, then the
        # answer display, then speech.
        pane.wait_row(11, ITEMS[1][0])
        before = self.at_rest(pane)
        pane.type("Es muy caro.")
        pane.wait_row(14, "Es muy caro.")
        self.assert_said(self.next_sound(pane, before), "Es muy caro.")
        # A long line, cut by the next item.
        pane.wait_row(11, ITEMS[2][0])
        before = self.at_rest(pane)
        sent = time.monotonic()
        pane.type("")
        pane.wait_row(17, LONG[:80])
        # The cut comes once the line is heard: before that there would be nothing to cut.
        pane.wait("the long line under way", lambda: self.capture.run_count() > before)
        pane.type("")
        cut = pane.wait_row_timed(11, ITEMS[3][0])
        start, end = self.next_sound(pane, before)
        self.assertLess(end - start, engine_rendering(LONG)[1] - 1)
        self.assertLess(end - start, cut - sent + 0.25, "the next item cut the line")
        pane.type("X")
        self.assertEqual(pane.wait_exit(), 0)

    def test_speech_lasts_across_the_information_pages(self):
        pane = self.start(["--speak", "--speech-rate", "200"])
        pane.type("")
        pane.wait_row(18, serenade.MENU_ROW)
        pane.type("3")
        pane.wait("the information pages", lambda: any("Press Enter to Continue" in r
                                                       for r in pane.rows()))
        pane.type("M")
        pane.wait("the title again", lambda: any("Press ENTER to continue" in r
                                                 for r in pane.rows()))
        self.assertIn("libespeak-ng", pane.program_maps())
        self.to_unit_5(pane)
        before = self.at_rest(pane)
        pane.type("")
        pane.wait_row(17, SHORT)
        start, end = self.next_sound(pane, before)
        self.assertLess(start, LATENCY)
        pane.type("X")
        self.assertEqual(pane.wait_exit(), 0)

    def test_without_speak_nothing_is_loaded_or_played(self):
        pane = self.start([])
        self.assertNotIn("libespeak-ng", pane.program_maps())
        self.to_unit_5(pane)
        pane.type("wrong")
        pane.wait_row(20, SHORT)
        pane.type("")
        pane.wait_row(11, ITEMS[1][0])
        pane.type("Es muy caro.")
        pane.wait_row(11, ITEMS[2][0])
        pane.type("X")
        self.assertEqual(pane.wait_exit(), 0)
        self.assertEqual(self.capture.sounds(), [])

    def test_speech_that_cannot_be_had_is_one_line_before_the_screen(self):
        cases = [(["--voice", "zz-nowhere"], None, "no voice zz-nowhere (espeak-ng-data)"),
                 (["--speak"], 'pcm.!default { type hw card 99 }\n', "no sound device")]
        for options, asoundrc, why in cases:
            with self.subTest(why=why):
                err = os.path.join(tempfile.mkdtemp(prefix="zav-speech-err-"), "err")
                self.addCleanup(shutil.rmtree, os.path.dirname(err), True)
                pane = self.start(options, stderr_to=err, asoundrc=asoundrc)
                self.assertFalse(any("speech" in r for r in pane.rows()))
                pane.type("X")
                self.assertEqual(pane.wait_exit(), 0)
                # Besides ZAV's line naming the lesson files kept (its own UNIT5.DAT).
                with open(err) as f:
                    said = [line for line in f if not line.startswith("ZAV: lessons of edition")]
                self.assertEqual(said, [f"speech is off: {why}\n"])


if __name__ == "__main__":
    unittest.main()
