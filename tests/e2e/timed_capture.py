"""What the real sound path plays, read while it plays.

ALSA's default PCM goes, through the .asoundrc of a temporary HOME, to the file plugin
(format wav, slave "null") writing into a FIFO that a thread reads as it comes. The
renderer writes a period at a time, paced by the clock, and stops writing after a
while of quiet; so the capture falls into runs of writing, each begun when a sound
woke the renderer. A run's samples are timed from its first one: where a sound starts
in its run is how long after the renderer was woken it was heard. The file plugin
hands on what it is given a buffer later, so arrival times tell only when a run ended
(no more data comes), not when a sample played."""
import fcntl
import os
import shutil
import struct
import tempfile
import threading
import time

import sound_capture as sc

IDLE = 0.4  # seconds without data: the renderer has stopped writing
F_SETPIPE_SZ = 1031  # room for seconds of sound while this process is busy measuring


class Stream:
    """One opening of the device: the WAV bytes and (arrival time, bytes so far)."""

    def __init__(self):
        self.data = bytearray()
        self.arrivals = []

    def run_starts(self):
        """Where each run begins, in bytes of the stream."""
        if not self.arrivals:
            return []
        return [0] + [total for (t0, total), (t1, _) in zip(self.arrivals, self.arrivals[1:])
                      if t1 - t0 > IDLE]  # the renderer stopped; its last data came at t0

    def runs(self):
        """(rate, [samples of each run, -1..1]): the data split where it stopped coming."""
        data = bytes(self.data)
        pos, rate, channels, start = 12, 48000, 1, None
        while pos + 8 <= len(data):
            cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
            if cid == b"fmt ":
                _, channels, rate = struct.unpack("<HHI", data[pos + 8:pos + 16])
            elif cid == b"data":
                start = pos + 8
                break
            pos += 8 + size + (size & 1)
        if start is None:
            return rate, []
        frame = 2 * channels
        cuts = [start] + self.run_starts()[1:] + [len(data)]
        out = []
        for a, b in zip(cuts, cuts[1:]):
            n = (b - a) // frame
            vals = struct.unpack(f"<{n * channels}h", data[a:a + n * frame])
            out.append([v / 32768.0 for v in vals[0::channels]])
        return rate, out


class TimedCapture:
    """A HOME whose ALSA default device plays into a FIFO read as it is written."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="zav-speech-")
        self.fifo = os.path.join(self.home, "out.wav")
        os.mkfifo(self.fifo)
        with open(os.path.join(self.home, ".asoundrc"), "w") as f:
            f.write(sc.asoundrc(self.fifo))
        self.streams = []
        self.started = time.monotonic()
        self.stopping = False
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        while not self.stopping:
            fd = os.open(self.fifo, os.O_RDONLY)
            try:
                fcntl.fcntl(fd, F_SETPIPE_SZ, 1 << 20)
            except OSError:
                pass
            stream = Stream()
            self.streams.append(stream)  # measured while it is still being written
            while chunk := os.read(fd, 1 << 16):
                stream.data += chunk
                stream.arrivals.append((time.monotonic(), len(stream.data)))
            os.close(fd)

    def close(self):
        """Ends the reader (the program has ended) and removes the HOME."""
        self.stopping = True
        try:  # a reader waiting for a writer gets one that closes at once
            os.close(os.open(self.fifo, os.O_WRONLY | os.O_NONBLOCK))
        except OSError:
            pass
        self.thread.join(5)
        shutil.rmtree(self.home, ignore_errors=True)

    def idle(self, since=None):
        """True once the renderer has stopped writing. Data comes through a buffer late,
        so after a moment since which something may have woken the renderer, silence
        counts only once the renderer would have written and stopped again."""
        since = max(since or 0, self.started)
        last = max((s.arrivals[-1][0] for s in self.streams if s.arrivals), default=0)
        if last < since:
            return time.monotonic() - since > 4 * IDLE
        return time.monotonic() - last > IDLE

    def run_count(self):
        """How many runs of writing have begun (cheap: no samples are read)."""
        return sum(len(stream.run_starts()) for stream in self.streams)

    def sounds(self, level=0.01, gap=0.25, runs_from=0):
        """Every stretch of sound in the runs from runs_from on, as (start, end) in
        seconds from the start of its run, from the first to the last sample above level;
        stretches closer than gap seconds are one."""
        out, run = [], 0
        for stream in self.streams:
            rate, runs = stream.runs()
            for x in runs:
                run += 1
                if run <= runs_from:
                    continue
                loud = [n for n, v in enumerate(x) if abs(v) > level]
                if not loud:
                    continue
                first = last = loud[0]
                for n in loud[1:]:
                    if n - last > gap * rate:
                        out.append((first / rate, last / rate))
                        first = n
                    last = n
                out.append((first / rate, last / rate))
        return out
