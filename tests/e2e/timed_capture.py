"""What the real sound path plays, with the time each sample was played.

ALSA's default PCM goes, through the .asoundrc of a temporary HOME, to the file plugin
(format wav, slave "null") writing into a FIFO. A thread reads the FIFO as the samples
come and notes when each piece arrived; the renderer is paced by the clock, so a
sample's time is its piece's arrival less the samples after it in the piece. Each time
the program opens the device a new WAV stream begins."""
import os
import shutil
import struct
import tempfile
import threading
import time

import sound_capture as sc


class Stream:
    """One opening of the device: the WAV bytes and (arrival time, bytes so far)."""

    def __init__(self):
        self.data = bytearray()
        self.arrivals = []

    def samples(self):
        """(rate, channel-0 samples from -1 to 1, time of sample 0 ... as a function)."""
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
            return rate, [], lambda n: None
        frame = 2 * channels
        n = (len(data) - start) // frame
        vals = struct.unpack(f"<{n * channels}h", data[start:start + n * frame])
        x = [v / 32768.0 for v in vals[0::channels]]
        arrivals = self.arrivals

        def time_of(index):
            byte = start + (index + 1) * frame
            for t, total in arrivals:
                if total >= byte:
                    return t - (total - byte) / (frame * rate)
            return None

        return rate, x, time_of


class TimedCapture:
    """A HOME whose ALSA default device plays into a FIFO read as it is written."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="zav-speech-")
        self.fifo = os.path.join(self.home, "out.wav")
        os.mkfifo(self.fifo)
        with open(os.path.join(self.home, ".asoundrc"), "w") as f:
            f.write(sc.asoundrc(self.fifo))
        self.streams = []
        self.stopping = False
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        while not self.stopping:
            fd = os.open(self.fifo, os.O_RDONLY)
            stream = Stream()
            while chunk := os.read(fd, 1 << 16):
                stream.data += chunk
                stream.arrivals.append((time.monotonic(), len(stream.data)))
            os.close(fd)
            if stream.data:
                self.streams.append(stream)

    def close(self):
        """Ends the reader (the program has ended) and removes the HOME."""
        self.stopping = True
        try:  # a reader waiting for a writer gets one that closes at once
            os.close(os.open(self.fifo, os.O_WRONLY | os.O_NONBLOCK))
        except OSError:
            pass
        self.thread.join(5)
        shutil.rmtree(self.home, ignore_errors=True)

    def sounds(self, level=0.01, gap=0.25):
        """Every stretch of sound: (start time, end time), from the first to the last
        sample above level, stretches closer than gap seconds joined."""
        out = []
        for stream in self.streams:
            rate, x, time_of = stream.samples()
            loud = [n for n, v in enumerate(x) if abs(v) > level]
            if not loud:
                continue
            first = last = loud[0]
            for n in loud[1:]:
                if n - last > gap * rate:
                    out.append((time_of(first), time_of(last)))
                    first = n
                last = n
            out.append((time_of(first), time_of(last)))
        return out
