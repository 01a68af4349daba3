"""The serenade through the whole program: PALIMO drills a unit in a real terminal
(tmux), earns the serenade with a score of 15 and plays it on the sound device. ALSA's
default PCM goes to the file plugin through the .asoundrc of a temporary HOME, and the
captured WAV is measured: every tone's frequency in order, where each tone starts and
ends (so every rest's length too) against ticks of 1/18.2 s."""
import ctypes
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_capture as sc  # noqa: E402

BUILD = os.environ.get("ZAV_BUILD_DIR", "build")
PALIMO = os.path.join(BUILD, "PALIMO")
# The server and the program it starts talk UTF-8 whatever the caller's locale.
TMUX_ENV = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")

# The tunes as written, frequency/ticks (0 a rest).
TUNE_1 = """
100/1 0/1 100/1 0/1 100/1 0/1 130/2 0/1 165/1 0/1 390/1 0/1 390/1 0/1
390/1 0/1 525/2 0/1 660/4 0/1 520/1 0/1 520/1 0/1 495/1 0/1 495/1 0/1
440/1 0/1 440/1 0/1 390/1 0/2 100/1 0/1 100/1 0/1 100/1 0/1 125/2 0/1
145/1 0/1 390/1 0/1 390/1 0/1 390/1 0/1 495/2 0/1 590/4 0/1 390/1 0/1
440/1 0/1 390/1 0/1 350/1 0/1 330/1 0/1 295/1 0/1 260/2 0/1
390/1 0/1 390/1 0/1 390/1 0/1 520/2 0/1 660/1 0/1 100/1 0/1 100/1 0/1
100/1 0/1 130/2 0/1 165/4 0/1 130/1 0/1 130/1 0/1 120/1 0/1 120/1 0/1
110/1 0/1 110/1 0/1 100/2 0/1 390/1 0/1 390/1 0/1 390/1 0/1 495/2 0/1
590/1 0/1 100/1 0/1 100/1 0/1 100/1 0/1 120/2 0/1 145/4 0/1 195/1 0/1
220/1 0/1 195/1 0/1 175/1 0/1 165/1 0/1 145/1 0/1 130/6 0/1
"""
TUNE_2 = """
525/2 700/2 0/2 525/2 700/2 0/2 525/2 700/6 0/4 525/2 700/2 785/2
700/2 660/4 700/2 785/2 0/8 525/2 660/2 0/2 525/2 660/2 0/2 525/2
660/6 0/4 525/2 660/2 700/2 660/2 590/4 660/2 700/2 0/6 1050/2 990/2
1050/2 880/2 830/2 880/2 700/2 660/2 700/2 525/2 0/4 440/2 470/2
525/2 590/2 660/2 700/2 660/2 880/2 935/2 785/2 0/4 935/2 880/2 935/2
785/2 740/2 785/2 660/2 625/2 660/2 525/2 0/4 1050/2 990/2 1050/2
1180/2 1050/2 935/2 880/2 785/2 700/6
"""
TUNE_3 = """
330/2 0/1 410/2 0/1 495/2 0/1 330/2 0/1 410/2 0/1 495/2 0/1 440/2 0/1
525/2 0/1 495/2 0/1 440/2 0/1 390/2 0/1 350/2 0/1 165/2 0/1 205/2 0/1
245/2 0/1 165/2 0/1 205/2 0/1 245/2 0/1 220/2 0/1 260/2 0/1 245/2 0/1
220/2 0/1 195/2 0/1 175/2 0/1 165/2 0/6 125/1 0/1 660/1 0/4
660/1 0/1 700/1 0/1 660/1 0/1 590/1 0/1
525/1 0/1 495/1 0/1 220/2 0/1 260/2 0/1 330/2 0/1 590/1 0/1
700/1 0/1 590/1 0/1 525/1 0/1 495/1 0/1 440/1 0/1 195/2
0/1 220/2 0/1 295/2 0/1 525/1 0/1 590/1 0/1 525/1 0/1 495/1
0/1 440/1 0/1 390/1 0/1 175/2 0/1 220/2 0/1 260/2 0/1 495/1
0/1 525/1 0/1 495/1 0/1 440/1 0/1 390/1 0/1 350/1 0/1 165/2
0/1 205/2 0/1 220/2 0/1
330/2 0/1 410/2 0/1 495/2 0/1 330/2 0/1 410/2 0/1 495/2 0/1 440/2 0/1
525/2 0/1 495/2 0/1 440/2 0/1 390/2 0/1 350/2 0/1 165/2 0/1 205/2 0/1
245/2 0/1 165/2 0/1 205/2 0/1 245/2 0/1 220/2 0/1 260/2 0/1 245/2 0/1
220/2 0/1 195/2 0/1 175/2 0/1 165/2 0/4 125/1 0/1 660/1
"""


def pairs(table):
    return [(int(f), int(d)) for f, d in (p.split("/") for p in table.split())]


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def calls_of(tune, speed):
    """The tone generator calls the serenade makes: rests as 32767; tunes 1 and 2 in
    real ticks, tune 3 in whole ticks (a one-tick note at 66 becomes 0, a cut)."""
    out = []
    for f, d in pairs({1: TUNE_1, 2: TUNE_2, 3: TUNE_3}[tune]):
        ticks = f32(d * 33 / speed) if tune != 3 else int(round(d * 33) / round(speed))
        out.append((f or sc.REST, ticks))
    return out


def file_plugin_missing():
    """Why ALSA cannot write its default PCM to a file, or None when it can."""
    try:
        alsa = ctypes.CDLL("libasound.so.2")
    except OSError:
        return "libasound.so.2 is not installed"
    home, _ = sc.capture_home()
    old = os.environ.get("HOME")
    os.environ["HOME"] = home
    try:
        pcm = ctypes.c_void_p()
        if alsa.snd_pcm_open(ctypes.byref(pcm), b"default", 0, 0) != 0:
            return "ALSA would not open the file plugin"
        alsa.snd_pcm_close(pcm)
        return None
    finally:
        if old is None:
            del os.environ["HOME"]
        else:
            os.environ["HOME"] = old
        shutil.rmtree(home, ignore_errors=True)


class Pane:
    """PALIMO in an 80x25 pane of a private tmux server."""
    WAIT = 30  # seconds; the longest wait is a whole tune

    def __init__(self, workdir, home, alsa_config=None, env=(), memory_kb=None):
        self.socket = f"zav-e2e-{os.getpid()}-{random.randrange(1 << 30)}"
        self.dir = workdir
        self.tm("new-session", "-d", "-s", "zav", "-x", "80", "-y", "25", "-c", workdir,
                "sleep 100000", ";", "set-option", "-g", "status", "off", ";",
                "set-option", "-g", "remain-on-exit", "on", ";",
                "set-option", "-g", "window-size", "manual")
        self.tm("resize-window", "-t", "zav", "-x", "80", "-y", "25")
        # HOME on the command itself, so ALSA reads this .asoundrc and no other, or the
        # configuration file given.
        # env: more NAME=VALUE; memory_kb: the program's address space is bounded.
        config = ["-u", "ALSA_CONFIG_PATH"] if alsa_config is None else [
            f"ALSA_CONFIG_PATH={alsa_config}"]
        limit = f"ulimit -v {memory_kb}; " if memory_kb else ""
        self.tm("respawn-pane", "-k", "-t", "zav", "-c", workdir, "env",
                "-u", "XDG_CONFIG_HOME", *config, f"HOME={home}", *env,
                "sh", "-c", limit + '"$0"; echo $? > .pane.exit; exec sleep 100000', PALIMO)

    def tm(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                              check=True, capture_output=True, encoding="utf-8",
                              env=TMUX_ENV).stdout

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)

    def rows(self):
        return [""] + self.tm("capture-pane", "-p", "-t", "zav").split("\n")[:25]

    def type(self, text):
        if text:
            self.tm("send-keys", "-t", "zav", "-l", text)
        self.tm("send-keys", "-t", "zav", "Enter")

    def wait(self, what, test, seconds=WAIT):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if test():
                return
            time.sleep(0.05)
        raise AssertionError(f"{what} never came; the pane:\n" + "\n".join(self.rows()))

    def wait_row(self, row, text, seconds=WAIT):
        self.wait(f"row {row} {text!r}", lambda: self.rows()[row] == text.rstrip(), seconds)

    def wait_exit(self, seconds=WAIT):
        path = os.path.join(self.dir, ".pane.exit")
        self.wait("the end of the program", lambda: os.path.exists(path)
                  and os.path.getsize(path) > 0, seconds)
        with open(path) as f:
            return int(f.read())


SCORE_ROW = " " * 15 + "Hay una serenata si hay 15+ correcto.  Su marca es 15"
OFFER_ROW = " " * 15 + "¡Zav!  ¡Zav!  Su progreso le gana una serenata"
OFFER_PROMPT = " " * 15 + "Press ENTER to Continue or Enter S to Skip the music  ?"
MENU_ROW = " " * 30 + "Select by Number"


class Drill(unittest.TestCase):
    def busy_machine(self):
        """Every core busy at normal priority until the test ends."""
        for _ in range(os.cpu_count() or 1):
            hog = subprocess.Popen([sys.executable, "-c", "while True: pass"])
            self.addCleanup(hog.wait)
            self.addCleanup(hog.kill)

    def to_offer(self, unit, speed, three_line, home, alsa_config=None, **pane_options):
        """Drills the unit to a score of exactly 15, up to the serenade's offer; returns
        the pane and its rows."""
        work = tempfile.mkdtemp(prefix="zav-serenade-")
        self.addCleanup(shutil.rmtree, work, True)
        items = [(f"Phrase {k:02d} in English", f"La frase {k:02d} en español",
                  f"lah FRAH-se {k:02d}") for k in range(1, 21)]
        lines = [line for item in items for line in (item if three_line else item[:2])]
        with open(os.path.join(work, f"UNIT{unit}.DAT"), "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("cp437"))
        with open(os.path.join(work, "ZAV.DAT"), "wb") as f:
            f.write(f'7,0,0,{speed},"E"\r\n'.encode())

        pane = Pane(work, home, alsa_config, **pane_options)
        self.addCleanup(pane.close)
        pane.wait("the title", lambda: any("Press ENTER to continue" in r for r in pane.rows()))
        pane.type("")
        pane.wait_row(18, MENU_ROW)
        pane.type("1")
        pane.wait_row(17, " " * 22 + "To go Directly to Units Press ENTER")
        pane.type("")
        pane.wait_row(20, " " * 29 + "Select Unit by Number")
        pane.type(str(unit))
        for k, (english, spanish, _) in enumerate(items, 1):
            pane.wait_row(11, english)
            if k <= 15:
                pane.type(spanish.replace("ñ", "n~"))
            else:  # no answer: the answer, then ENTER at the prompt after it
                pane.type("")
                pane.wait_row(17, spanish)
                pane.type("")
        pane.wait_row(10, SCORE_ROW)
        pane.type("")
        pane.wait_row(18, OFFER_PROMPT)
        offer = pane.rows()
        self.assertEqual(offer[16], OFFER_ROW)
        return pane, offer

    def serenade(self, unit, speed, three_line, home, alsa_config=None, busy=False):
        """Drills the unit to a score of exactly 15 and plays the serenade, with every
        core busy if asked, then ends with X. Checks that the offer's screen stays while
        the tune plays and the main menu follows it; returns the seconds from the ENTER
        that starts the tune to the main menu."""
        pane, offer = self.to_offer(unit, speed, three_line, home, alsa_config)
        if busy:
            self.busy_machine()
        began = time.monotonic()
        pane.type("")
        # The offer's screen stays while the tune plays; the main menu follows it.
        time.sleep(0.5)
        self.assertEqual(pane.rows()[1:18], offer[1:18])
        pane.wait_row(18, MENU_ROW)
        seconds = time.monotonic() - began
        pane.type("X")
        self.assertEqual(pane.wait_exit(), 0)
        return seconds

    def drill(self, unit, speed, three_line, busy=False):
        """The serenade played to the file plugin; returns the captured WAV's rate and
        samples."""
        home, wav = sc.capture_home()
        self.addCleanup(shutil.rmtree, home, True)
        self.serenade(unit, speed, three_line, home, busy=busy)
        self.assertTrue(os.path.exists(wav), "PALIMO did not play on ALSA's default device")
        return sc.read_wav(wav)


class SerenadeThroughPalimo(Drill):
    @classmethod
    def setUpClass(cls):
        why = file_plugin_missing()
        if why:
            print(f"skipped: no ALSA file plugin ({why})", file=sys.stderr)
            raise unittest.SkipTest(f"no ALSA file plugin ({why}): sound not captured")

    def check_tune_1(self, speed, busy=False):
        # Units 7 or less play tune 1; unit 3 has three lines an item.
        rate, x = self.drill(3, speed, three_line=True, busy=busy)
        calls = calls_of(1, speed)
        tones, fig = sc.assert_tones_as_timed(self, x, rate, calls)
        self.assertEqual([t["frequency"] for t in tones], [f for f, _ in calls if f != sc.REST])
        # From the first tone's start to the last tone's end (the final one-tick rest is
        # silent): 163 ticks at 33.
        written = round((164 - 1) * 33 / speed * sc.TICK * rate)
        self.assertLessEqual(abs(fig["span"] - written), 1)

    def test_tune_1_at_speed_33_66_and_500(self):
        # At 500 every note and rest lasts 3.6 ms, far less than a period of the device,
        # and each still starts on its sample.
        for speed in (33, 66, 500):
            with self.subTest(speed=speed):
                self.check_tune_1(speed)

    def test_tune_1_on_a_busy_machine(self):
        # Every core busy at the same priority as PALIMO: still every tone on its sample.
        self.check_tune_1(33, busy=True)

    def test_tune_2_joins_its_tones_without_gaps(self):
        # Units 8 to 14 play tune 2, whose notes mostly follow one another directly.
        rate, x = self.drill(8, 33, three_line=True)
        calls = calls_of(2, 33)
        tones, fig = sc.assert_tones_as_timed(self, x, rate, calls)
        self.assertEqual([t["frequency"] for t in tones], [f for f, _ in calls if f != sc.REST])
        joined = sum(1 for (a, _), (b, _) in zip(calls, calls[1:]) if sc.REST not in (a, b))
        self.assertEqual(fig["joins"], joined)  # 53
        written = round(188 * sc.TICK * rate)  # ends on a tone: all 188 ticks are heard
        self.assertLessEqual(abs(fig["span"] - written), 1)

    def test_tune_3_at_66_joins_its_165_hz_notes_across_the_cuts(self):
        # Above 14, tune 3. At 66 a one-tick pair is a cut: a note followed by a one-tick
        # rest stops as it starts. The two 165 Hz notes before the long rests sound, one
        # tick each, and as the rest after the first and every note up to the second are
        # cut as they start, the second comes in where the first ends: one burst.
        rate, x = self.drill(301, 66, three_line=False)
        tones, fig = sc.assert_tones_as_timed(self, x, rate, calls_of(3, 66))
        self.assertEqual([(t["frequency"], t["ticks"]) for t in tones], [(165, 1), (165, 1)])
        self.assertEqual((fig["joins"], fig["bursts"]), (1, 1))
        self.assertIsNotNone(tones[1]["end"])


class SerenadeWithoutWorkingSound(Drill):
    """No sound configuration brings the program down: the tune runs silently with the
    same timing, nothing shows on the screen, and X ends the program with status 0."""

    def test_broken_missing_and_failing_devices(self):
        base = tempfile.mkdtemp(prefix="zav-no-sound-")
        self.addCleanup(shutil.rmtree, base, True)
        empty_home = os.path.join(base, "home")
        os.mkdir(empty_home)
        empty_config = os.path.join(base, "empty.conf")
        open(empty_config, "w").close()
        # A sink that goes away mid-tune: a pipe whose reader stops after 0.4 s of sound.
        failing_home = os.path.join(base, "failing")
        os.mkdir(failing_home)
        with open(os.path.join(failing_home, ".asoundrc"), "w") as f:
            f.write('pcm.!default {\n  type file\n  slave.pcm "null"\n'
                    '  file "|head -c 40000 > /dev/null"\n  format "raw"\n}\n')
        cases = {
            "configuration missing": (empty_home, os.path.join(base, "none.conf")),
            "configuration empty": (empty_home, empty_config),
            "no configuration in HOME": (empty_home, None),
            "device fails mid-tune": (failing_home, None),
        }
        # Tune 1 at 66: 82 ticks, then the pause of 2000 counts.
        tune = 164 * 33 / 66 * sc.TICK + 2000 * 0.0003
        for name, (home, config) in cases.items():
            with self.subTest(name):
                seconds = self.serenade(3, 66, True, home, config)
                self.assertGreater(seconds, tune - 0.2)
                self.assertLess(seconds, tune + 1.5)


if __name__ == "__main__":
    unittest.main()
