"""Capture what the real sound path plays and measure it.

ALSA's default PCM is routed, through a .asoundrc in a temporary HOME, to the
`file` plugin (format wav, slave "null"), so the program writes every
sample it plays to a WAV file. The measurements find each tone in it: where it
starts and ends, its frequency, and whether joined tones left a gap.
"""
import os
import shutil
import struct
import subprocess
import tempfile

TICK = 5.0 / 91.0        # seconds
FADE_SECONDS = 0.002     # the generator's fade to and from silence
REST = 32767


# The player ends every list with these: a rest for the last fade, and a short one
# whose start means the rest has ended.
PLAYER_TAIL = [(REST, 2.0), (REST, 0.01)]


def asoundrc(wav_path):
    return ('pcm.!default {\n  type file\n  slave.pcm "null"\n'
            f'  file "{wav_path}"\n  format "wav"\n}}\n')


def capture_home():
    """A temporary HOME whose ALSA default device writes to HOME/out.wav."""
    home = tempfile.mkdtemp(prefix="zav-sound-")
    wav = os.path.join(home, "out.wav")
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write(asoundrc(wav))
    return home, wav


def player_path(build_dir):
    """The player, which the test build and the benchmark both make beforehand."""
    return os.path.join(build_dir, "bench", "play_tune")


def play(build_dir, calls=None, serenade=None):
    """Plays the calls, or the serenade (tune, speed), through the device. Returns
    (rate, samples, calls made, tool report, stderr)."""
    player = player_path(build_dir)
    home, wav = capture_home()
    try:
        env = dict(os.environ, HOME=home)
        env.pop("XDG_CONFIG_HOME", None)
        args = [player] + (["serenade", str(serenade[0]), str(serenade[1])] if serenade else [])
        text = "".join(f"{f} {d!r}\n" for f, d in calls or [])
        run = subprocess.run(args, input=text, env=env, capture_output=True, text=True,
                             timeout=120)
        rate, samples = read_wav(wav)
    finally:
        shutil.rmtree(home, ignore_errors=True)  # the capture is large; keep no copy
    made, report = [], {}
    for line in run.stdout.splitlines():
        words = line.split()
        if words and words[0] == "call":
            made.append((int(words[1]), float(words[2])))
        else:
            report.update(zip(words[0::2], words[1::2]))
    return rate, samples, made, report, run.stderr


LEAD_IN = 64  # samples of silence put before a capture: the device opens on a tone


def read_wav(path):
    """Rate and channel-0 samples (-1..1) of a 16-bit PCM WAV, after LEAD_IN samples of
    the silence before the device opened; tolerates length fields left unfinished."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", "not a WAV file"
    pos, rate, channels, bits, pcm = 12, None, 1, 16, b""
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            _, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
        elif cid == b"data":
            pcm = data[pos + 8:] if size in (0, 0xFFFFFFFF) or size > len(body) else body
            break
        pos += 8 + size + (size & 1)
    assert bits == 16, f"{bits}-bit samples"
    n = len(pcm) // (2 * channels)
    vals = struct.unpack(f"<{n * channels}h", pcm[:n * channels * 2])
    return rate, [0.0] * LEAD_IN + [v / 32768.0 for v in vals[0::channels]]


# ---- measurement ----------------------------------------------------------------

def edges(x, lo, hi, jump=0.01):
    """Zero crossings in x[lo:hi] steep enough to be square-wave edges: (position, rising)."""
    out = []
    for n in range(max(lo, 1), min(hi, len(x))):
        a, b = x[n - 1], x[n]
        if (a <= 0 < b or a >= 0 > b) and abs(b - a) > jump:
            out.append((n - 1 + a / (a - b), b > a))
    return out


def onset(x, lo, hi, quiet=8, step=10 / 32768):
    """First sample in [lo, hi) where a tone fades in out of `quiet` flat samples. Very
    short tones leave the wave off centre for a while (the DC blocker), so silence is
    told from a flat top of the wave by its level and by the gentle rise of the fade."""
    for n in range(max(lo, quiet + 1), min(hi, len(x))):
        if step < x[n] - x[n - 1] < 0.02 and all(abs(x[k] - x[k - 1]) < step / 2
                                                 and abs(x[k]) < 0.15
                                                 for k in range(n - quiet, n)):
            return n
    return None


def plateau(x, n, es):
    return all(abs(n - e) > 3 for e in es)


def fade_out_start(x, guess, rate):
    """Where the fade to silence begins: its half-amplitude point less half a fade."""
    f = FADE_SECONDS * rate
    lo, hi = int(guess - 4 * f), int(guess + 3 * f)
    es = [e for e, _ in edges(x, lo - 10, hi + 10)]
    ref = sorted(abs(x[n]) for n in range(lo, int(guess - f)) if plateau(x, n, es))
    if not ref:
        return None
    half = ref[len(ref) // 2] / 2
    prev = None
    for n in range(int(guess - f), hi):
        if not plateau(x, n, es):
            continue
        if abs(x[n]) < half:
            if prev is None:
                return None
            p, v = prev
            t = p + (v - half) / (v - abs(x[n])) * (n - p)
            return t - f / 2
        prev = (n, abs(x[n]))
    return None


def periods(x, lo, hi):
    """(position, length) of every whole cycle in x[lo:hi], rising edge to rising edge."""
    rising = [e for e, r in edges(x, lo, hi) if r]
    return [(a, b - a) for a, b in zip(rising, rising[1:])]


def frequency(x, lo, hi, rate):
    rising = [e for e, r in edges(x, lo, hi) if r]
    if len(rising) < 3:
        return None
    return (len(rising) - 1) * rate / (rising[-1] - rising[0])


def schedule(calls, rate):
    """Where each sounding tone of the calls lies, in samples from the first call, by the
    generator's rules: each tone starts where the one before ends, ticks summed over a
    run; a cut (ticks 0) silences from where the last tone started, which ends the run.
    The caller is never late. Returns [frequency, ticks, start, end, cut] lists."""
    tones, end, last_start, origin, ticks, in_run = [], 0, 0, 0, 0.0, False
    for f, d in calls:
        if d == 0:
            tones = [t for t in tones if t[2] < last_start]
            if tones and tones[-1][3] > last_start:
                tones[-1][3], tones[-1][4] = last_start, True
            end, in_run = last_start, False
            continue
        start = end
        if not in_run:
            origin, ticks = start, 0.0
        in_run, ticks = True, ticks + d
        end = origin + round(ticks * rate * TICK)
        last_start = start
        if end > start:
            tones.append([f, d, start, end, False])
    return [t for t in tones if t[0] != REST and t[0] > 0]


def measure(x, rate, calls):
    """Finds every tone of the calls in the capture.

    Returns a list of dicts, one per sounding tone: expected and measured start and
    end (samples), expected and measured frequency, whether a cut shortened it, how it
    began ('onset' out of silence or 'join' to the tone before), and the dip in
    amplitude (samples below half) at a join."""
    fade = FADE_SECONDS * rate
    planned = schedule(calls, rate)
    tones = []
    origin = None
    delay = None  # where an edge crosses zero after the ideal edge, from onsets
    for k, (f, d, start, end, cut) in enumerate(planned):
        joined = k > 0 and planned[k - 1][3] == start
        following = k + 1 < len(planned) and planned[k + 1][2] == end
        period = rate / f
        t = {"frequency": f, "ticks": d, "cut": cut, "index": k}
        if origin is None:
            s = onset(x, 0, len(x))
            if s is None:
                raise AssertionError(f"tone {f} Hz not found")
            origin = s - start
            t["how"], t["phase"] = "onset", 0.0
        elif not joined:
            p = origin + start
            s = onset(x, int(p - 2 * fade), int(p + 2 * fade))
            t["how"], t["phase"] = "onset", 0.0
        else:
            # A joined tone goes on from the wave's phase where the tone before ends: its
            # edges, traced back at its own period from that phase, meet at its start.
            p = origin + start
            before = tones[-1]
            phase = before["phase"] + ((p - before["start"]) * before["frequency"] / rate
                                       if before["start"] is not None else 0)
            phase -= int(phase)
            es = edges(x, int(p + 2), int(p + 3 * period + 2))
            d0 = delay if delay is not None else 0.5
            starts = []
            for e, rising in es:
                m = round(2 * ((e - d0 - p) / period + phase))
                if (m % 2 == 0) == rising:
                    starts.append(e - d0 - (m / 2 - phase) * period)
            s = sorted(starts)[len(starts) // 2] if starts else None
            t["how"] = "join"
            t["phase"] = phase
            # Amplitude must not dip across the join.
            lo, hi = int(p - period), int(p + period)
            ed = [e for e, _ in edges(x, lo - 5, hi + 5)]
            amp = [abs(x[n]) for n in range(lo, hi) if plateau(x, n, ed)]
            top = max(amp) if amp else 0
            t["dip"] = sum(1 for a in amp if a < top / 2)
        t["expected_start"] = origin + start
        t["start"] = s
        t["expected_end"] = origin + end
        if s is not None and t["how"] == "onset" and delay is None:
            first_fall = [e for e, r in edges(x, s, int(s + period)) if not r]
            if first_fall:
                delay = first_fall[0] - s - period / 2
        # A cut fades quicker than the fade measured here, and a tone of less than five
        # fades has no flat top to measure its fade on: their ends are not checked (the
        # start of what follows still is).
        measurable = not (following or cut) and end - start >= 5 * fade
        t["end"] = fade_out_start(x, origin + end, rate) if measurable else None
        t["measured_frequency"] = frequency(
            x, int((s or t["expected_start"]) + 2), int(t["expected_end"] - 2), rate)
        tones.append(t)
    return tones


def bursts(x, rate):
    """The starts of every stretch of sound in the capture (after 1 ms of silence)."""
    out, n = [], 0
    while (s := onset(x, n, len(x), quiet=int(0.001 * rate))) is not None:
        out.append(s)
        n = s + 1
    return out


def figures(x, rate, calls):
    """The measured tones and the summary figures of one capture."""
    tones = measure(x, rate, calls)
    starts = [t["start"] - t["expected_start"] for t in tones if t["start"] is not None]
    ends = [t["end"] - t["expected_end"] for t in tones if t.get("end") is not None]
    freqs = [abs(t["measured_frequency"] / t["frequency"] - 1) for t in tones
             if t.get("measured_frequency")]
    dips = [t["dip"] for t in tones if t.get("dip") is not None]
    sounding = [t for t in tones if t["start"] is not None]
    first, last = sounding[0], sounding[-1]
    span = (last["start"] + (last["expected_end"] - last["expected_start"])) - first["start"]
    return tones, {
        "tones": len(tones),
        "missing": sum(1 for t in tones if t["start"] is None),
        "start_error": max((abs(v) for v in starts), default=0),
        "end_error": max((abs(v) for v in ends), default=0),
        "frequency_error": max(freqs, default=0),
        "join_gap": max(dips, default=0),
        "joins": len(dips),
        "span": span,
        "expected_span": last["expected_end"] - first["expected_start"],
        "bursts": len(bursts(x, rate)),
        "onsets": sum(1 for t in tones if t["how"] == "onset"),
    }


def assert_tones_as_timed(test, x, rate, calls):
    """Checks a capture against the tone calls that made it; returns (tones, figures)."""
    tones, fig = figures(x, rate, calls)
    test.assertEqual(fig["missing"], 0)
    for t in tones:
        # Every tone starts on its sample: ticks summed from the first tone of its run,
        # so every rest before it lasted its ticks.
        test.assertLessEqual(abs(t["start"] - t["expected_start"]), 1, t)
        if t.get("end") is not None:
            # Its fade to silence begins where its ticks end (found from the fade's
            # half-amplitude point on the wave's flat tops: a quarter ms of slack).
            test.assertLessEqual(abs(t["end"] - t["expected_end"]), 12, t)
        if t.get("measured_frequency"):
            test.assertAlmostEqual(t["measured_frequency"] / t["frequency"], 1, delta=0.01)
        if t.get("dip") is not None:
            test.assertEqual(t["dip"], 0, f"gap at the join into tone {t['index']}")
    # Nothing sounds but the tones: each stretch of sound begins with one of them.
    test.assertEqual(fig["bursts"], fig["onsets"])
    return tones, fig
