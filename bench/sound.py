#!/usr/bin/env python3
"""Sound figures: each serenade played on ALSA's default PCM routed to the file plugin,
measured in the captured WAV, and the latency of changes in each state. With "load N"
after the build directory, N tunes (tune 1 at 66 unless given) played on a machine twice
as busy as it has cores. Usage: bench/sound.py [build-dir [load N [TUNE SPEED]]]"""
import os
import shutil
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import sound_capture as sc  # noqa: E402

WRITTEN = {1: 164, 2: 188, 3: 252}  # sum of stored durations, ticks


def rates(cpu, wakeups, wall):
    """Share of a core and wake-ups a second; none for a play under a second, where
    opening the device is most of it."""
    if wall < 1:
        return "-", "-"
    return f"{100 * cpu / wall:.2f}%", f"{wakeups / wall:.1f}"


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build")
    rows = []
    for tune, speed in ((1, 33), (2, 33), (3, 33), (1, 66), (2, 66), (3, 66), (1, 500)):
        rate, x, calls, report, err = sc.play(build, serenade=(tune, speed))
        if report.get("device") != "1":
            print(f"tune {tune}: no device opened; skipped")
            continue
        tones, fig = sc.figures(x, rate, calls)
        total = sum(d for _, d in calls[:-2]) * sc.TICK  # what the calls ask for
        played = float(report["wall"]) - 2 * sc.TICK  # the player adds a 2-tick rest
        cpu = float(report["cpu"])
        wakeups = float(report.get("wakeups", "nan"))
        rows.append((f"{tune} @{speed}", fig["tones"], fig["missing"], f"{fig['start_error']:.2f}",
                     f"{fig['end_error']:.2f}", fig["join_gap"], fig["joins"],
                     f"{WRITTEN[tune] * 33 / speed * sc.TICK:.3f}", f"{total:.3f}",
                     f"{fig['span'] / rate:.4f}", f"{fig['expected_span'] / rate:.4f}",
                     f"{played:.3f}", *rates(cpu, wakeups, float(report["wall"])),
                     "" if not err else "stderr!"))
    head = ("tune", "tones", "lost", "start err", "fade err", "join gap", "joins",
            "written s", "calls s", "heard s", "timeline s", "wall s", "cpu", "wake/s", "")
    print("Sound, captured through ALSA's file plugin (errors in samples at the capture's rate)")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
    for r in [head] + rows:
        print("  ".join(str(v).rjust(w) for v, w in zip(r, widths)))
    print("start err: largest |measured - expected| start of a tone (onsets and joins);\n"
          "fade err: largest error of where a tone's fade to silence begins (measured on the\n"
          "wave's flat tops, so its own precision is a few samples); join gap: samples below\n"
          "half amplitude across a tone-to-tone join; heard/timeline: first tone's start to\n"
          "last tone's end; written: the tune's stored ticks at this speed (tune 3 at 66 drops\n"
          "one-tick pairs to 0, which cut); wall: the player's time less its closing rest;\n"
          "cpu: processor time of the whole player while the tune plays, as a share of one\n"
          "core; wake/s: times any of its threads slept and was woken, a second (both left\n"
          "out for a play under a second, which is mostly the opening of the device).")


def latency_table(build):
    """From the sound thread's own record (bench/tools/play_tune latency), each change
    asked for in each state: how long after it its first sample is heard."""
    player = sc.player_path(build)
    home, _ = sc.capture_home()
    try:
        run = subprocess.run([player, "latency"], env=dict(os.environ, HOME=home),
                             capture_output=True, text=True, timeout=120)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    found = {}
    for line in run.stdout.splitlines():
        words = line.split()
        if words[:1] == ["change"]:
            found.setdefault((words[1], words[2]), []).append(1000 * float(words[3]))
    print("Latency from a change to its first sample heard, in the sound thread's own record (ms)")
    if not found:
        print("  no device, or a build without the record: skipped")
        return
    for (state, kind), ms in found.items():
        print(f"  {state:14} {kind:10} median {statistics.median(ms):6.2f}  max {max(ms):6.2f}"
              f"  ({len(ms)} runs)")


def under_load(build, tunes, tune=1, speed=66):
    """Plays the tune again and again with twice as many busy processes as cores at the
    same priority; counts the captures with a tone lost, late or split by a hole."""
    hogs = [subprocess.Popen([sys.executable, "-c", "while True: pass"])
            for _ in range(2 * (os.cpu_count() or 1))]
    holes = 0
    worst = 0.0
    try:
        for _ in range(tunes):
            rate, x, calls, report, _ = sc.play(build, serenade=(tune, speed))
            _, fig = sc.figures(x, rate, calls)
            worst = max(worst, fig["start_error"])
            if fig["missing"] or fig["start_error"] > 1 or fig["bursts"] != fig["onsets"]:
                holes += 1
    finally:
        for h in hogs:
            h.kill()
            h.wait()
    print(f"Under load ({2 * (os.cpu_count() or 1)} busy processes, {os.cpu_count()} cores): "
          f"tune {tune} at {speed} played {tunes} times, {holes} with a hole or a late tone; "
          f"largest start error {worst:.2f} samples")


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[2] == "load":
        count = int(sys.argv[3]) if len(sys.argv) > 3 else 100
        tune, speed = (int(v) for v in sys.argv[4:6]) if len(sys.argv) > 5 else (1, 66)
        under_load(sys.argv[1], count, tune, speed)
    else:
        main()
        print()
        latency_table(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build"))
