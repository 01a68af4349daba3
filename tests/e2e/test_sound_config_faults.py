"""Sound configuration files that never end or never answer: /dev/zero, a FIFO, a
directory or a 100 MB file where alsa-lib would read its configuration. The drill plays
the serenade silently on time, X and Ctrl+C end it at once, and its memory stays flat
under a bound on its address space; with speech asked for, the screen comes up."""
import os
import shutil
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_capture as sc  # noqa: E402
from test_serenade_sound import MENU_ROW, Drill, Pane  # noqa: E402

SYSTEM_CONFIG = "/usr/share/alsa/alsa.conf"
MEMORY_KB = 1024 * 1024    # the bound on the address space: a growing heap meets it soon
MOST_PEAK_KB = 64 * 1024   # the drill's resident memory stays below this
AT_ONCE = 1.0              # seconds from X or Ctrl+C to the end of the program
# Tune 1 at 66: 82 ticks, then the pause of 2000 counts.
TUNE_SECONDS = 164 * 33 / 66 * sc.TICK + 2000 * 0.0003


def make(path, kind):
    if kind == "/dev/zero":
        os.symlink("/dev/zero", path)
    elif kind == "FIFO":
        os.mkfifo(path)
    elif kind == "directory":
        os.mkdir(path)
    elif kind == "100 MB file":
        with open(path, "w") as f:
            line = "pcm.p { type null }\n"
            f.write(line * (100 * 1000 * 1000 // len(line)))
    else:  # a sound one, so the capture shows what the others would have played
        with open(path, "w") as f:
            f.write("# nothing\n")


def program_pid(pane):
    """The pane's shell runs the program as its only child."""
    shell = pane.tm("display-message", "-p", "-t", "zav", "#{pane_pid}").strip()
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline:
        for entry in os.listdir("/proc"):
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except (OSError, IndexError):
                continue
            if fields[1] == shell:
                return int(entry)
        time.sleep(0.02)
    raise AssertionError("no program runs in the pane")


def started_program(test, pane):
    """The program's pid; a program still stuck in a library call when the test ends is
    killed, as a learner's would never be."""
    pid = program_pid(pane)

    def end():
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    test.addCleanup(end)
    return pid


def x_ends_at_once(test, pane):
    pane.type("X")
    typed = time.monotonic()
    test.assertEqual(pane.wait_exit(seconds=AT_ONCE + 2), 0)
    test.assertLess(time.monotonic() - typed, AT_ONCE)


def ctrl_c_ends_at_once(test, pane):
    pane.tm("send-keys", "-t", "zav", "C-c")
    typed = time.monotonic()
    test.assertEqual(pane.wait_exit(seconds=AT_ONCE + 2), 0)
    test.assertLess(time.monotonic() - typed, AT_ONCE)
    test.assertIn("*Break*", "\n".join(pane.rows()))


def speech_comes_up(test, home, config=None, env=(), **pane_options):
    """With speech asked for, the start looks for the sound device before the screen is
    taken: the title must come up within a second or so, and X end the program."""
    work = tempfile.mkdtemp(prefix="zav-speech-")
    test.addCleanup(shutil.rmtree, work, True)
    with open(os.path.join(work, "ZAV.DAT"), "wb") as f:
        f.write(b'7,0,0,66,"E"\r\n')
    pane = Pane(work, home, config, env=[*env, "ZAV_SPEECH=on"], **pane_options)
    test.addCleanup(pane.close)
    started_program(test, pane)
    pane.wait("the title", lambda: any("Press ENTER to continue" in r for r in pane.rows()),
              seconds=2.5)
    x_ends_at_once(test, pane)


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM")


class HostileConfiguration(Drill):
    """Each kind of file where alsa-lib would read: in ALSA_CONFIG_PATH after a
    configuration that captures the default device, or as ~/.asoundrc with the
    capture in ~/.config/alsa/asoundrc. Nothing may be captured."""

    def setup(self, place, kind):
        home = tempfile.mkdtemp(prefix="zav-hostile-")
        self.addCleanup(shutil.rmtree, home, True)
        wav = os.path.join(home, "out.wav")
        if place == "ALSA_CONFIG_PATH":
            capture = os.path.join(home, "capture.conf")
            hostile = os.path.join(home, "hostile")
            config = f"{SYSTEM_CONFIG}:{capture}:{hostile}"
        else:
            os.makedirs(os.path.join(home, ".config", "alsa"))
            capture = os.path.join(home, ".config", "alsa", "asoundrc")
            hostile = os.path.join(home, ".asoundrc")
            config = None
        with open(capture, "w") as f:
            f.write(sc.asoundrc(wav))
        make(hostile, kind)
        return home, config, wav

    def start_tune(self, place, kind):
        home, config, wav = self.setup(place, kind)
        pane, offer = self.to_offer(3, 66, True, home, config, memory_kb=MEMORY_KB)
        pid = started_program(self, pane)
        began = time.monotonic()
        pane.type("")
        return pane, offer, pid, began, wav

    def played_on_time_then_x(self, place, kind):
        pane, offer, pid, began, wav = self.start_tune(place, kind)
        pane.wait_row(18, MENU_ROW, seconds=TUNE_SECONDS + 3)
        seconds = time.monotonic() - began
        self.assertGreater(seconds, TUNE_SECONDS - 0.2)
        self.assertLess(seconds, TUNE_SECONDS + 1.5)
        self.assertLess(peak_kb(pid), MOST_PEAK_KB)
        x_ends_at_once(self, pane)
        return os.path.exists(wav)

    def test_the_serenade_is_silent_and_on_time_and_x_ends_at_once(self):
        for place in ("ALSA_CONFIG_PATH", ".asoundrc"):
            with self.subTest(place, kind="a sound file"):
                self.assertTrue(self.played_on_time_then_x(place, "sound"),
                                "the capture does not work: the test shows nothing")
            for kind in ("/dev/zero", "FIFO", "directory", "100 MB file"):
                with self.subTest(place, kind=kind):
                    self.assertFalse(self.played_on_time_then_x(place, kind),
                                     "the device was opened")

    def test_ctrl_c_during_the_tune_ends_at_once(self):
        for place in ("ALSA_CONFIG_PATH", ".asoundrc"):
            for kind in ("/dev/zero", "FIFO"):
                with self.subTest(place, kind=kind):
                    pane, offer, pid, began, wav = self.start_tune(place, kind)
                    time.sleep(1)
                    self.assertEqual(pane.rows()[1:18], offer[1:18])  # the tune plays
                    self.assertLess(peak_kb(pid), MOST_PEAK_KB)
                    ctrl_c_ends_at_once(self, pane)

    def test_speech_turns_off_and_the_screen_comes_up(self):
        for kind in ("/dev/zero", "FIFO"):
            with self.subTest(kind=kind):
                home, config, wav = self.setup("ALSA_CONFIG_PATH", kind)
                speech_comes_up(self, home, config, memory_kb=MEMORY_KB)


if __name__ == "__main__":
    unittest.main()
