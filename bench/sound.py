#!/usr/bin/env python3
"""Sound figures: each serenade played on ALSA's default PCM routed to the file plugin,
measured in the captured WAV. Usage: bench/sound.py [build-dir]"""
import os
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


if __name__ == "__main__":
    main()
