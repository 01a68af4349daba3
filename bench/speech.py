#!/usr/bin/env python3
"""Speech figures. The engine alone: each Spanish line of the shipped lessons
synthesized as the drill does (bench/tools/speak_lines). The whole program: ZAV drills
unit 5 in tmux, every answer left empty so its Spanish line is drawn and said; its sound
is captured as it plays (tests/e2e/timed_capture.py), each sound timed from when the
renderer was woken. The same drill without --speak is the floor for processor time.
Usage: bench/speech.py [build-dir]"""
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import test_speech_sound as ts  # noqa: E402


def shipped_spanish_lines():
    lessons = os.path.join(HERE, "..", "lessons")
    lines = []
    for name in sorted(os.listdir(lessons)):
        if not name.upper().startswith("UNIT"):
            continue
        with open(os.path.join(lessons, name), "rb") as f:
            rows = f.read().split(b"\r\n")
        step = 3 if len(rows) > 56 else 2
        lines += [rows[k + 1] for k in range(0, len(rows) - 1, step) if k + 1 < len(rows)]
    return lines


def engine_figures(build):
    lines = shipped_spanish_lines()
    run = subprocess.run([os.path.join(build, "bench", "speak_lines")],
                         input=b"\n".join(lines) + b"\n", capture_output=True, check=True)
    rows = [dict(zip(w[0::2], w[1::2])) for w in (line.split() for line in
                                                  run.stdout.decode().splitlines())]
    opened = rows[0]
    said = [r for r in rows[1:] if int(r["samples"]) > 0]
    audio = [int(r["samples"]) / int(r["rate"]) for r in said]
    cpu = [float(r["synth_cpu"]) for r in said]
    wall = [float(r["synth_wall"]) for r in said]
    return {"lines": len(said), "open_ms": 1000 * float(opened["open_wall"]),
            "cpu_ms": 1000 * statistics.mean(cpu), "cpu_max_ms": 1000 * max(cpu),
            "wall_ms": 1000 * statistics.mean(wall), "wall_max_ms": 1000 * max(wall),
            "audio_s": statistics.mean(audio), "factor": sum(audio) / sum(cpu)}


def program_cpu(pane):
    shell = pane.tm("display-message", "-p", "-t", "zav", "#{pane_pid}").strip()
    with open(f"/proc/{shell}/task/{shell}/children") as f:
        child = f.read().split()[0]
    with open(f"/proc/{child}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


ITEMS = 10  # answered per drill


class Drill(ts.SpeechThroughZav):
    """The end-to-end test's set-up, used as a measuring rig."""

    def runTest(self):
        pass

    def drill(self, options):
        """Drills items of unit 5 leaving each answer empty, each once the sound is at
        rest (as after a learner's thought); returns the processor seconds of the
        drill and, with speech, the first sound after each answer."""
        pane = self.start(options)
        self.to_unit_5(pane)
        cpu = program_cpu(pane)
        sounds = []
        for english, spanish in ts.ITEMS[:ITEMS]:
            pane.wait_row(11, english)
            before = self.at_rest(pane)
            pane.type("")
            pane.wait_row(17, spanish[:80])
            if options:
                sounds.append(self.next_sound(pane, before))
            pane.type("")
        pane.wait_row(11, ts.ITEMS[ITEMS][0])
        self.at_rest(pane)
        cpu = program_cpu(pane) - cpu
        pane.type("X")
        pane.wait_exit()
        return cpu, sounds


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build"))
    ts.BUILD, ts.ZAV = build, os.path.join(build, "ZAV")
    subprocess.run(["cmake", "--build", build, "--target", "speak_lines", "ZAV", "NOTAS2"],
                   check=True, stdout=subprocess.DEVNULL)
    e = engine_figures(build)
    print("Speech, the engine alone (espeak-ng, es-419 at 175 words a minute), "
          f"{e['lines']} shipped Spanish lines")
    print(f"  open {e['open_ms']:.1f} ms; per line: synthesis {e['wall_ms']:.2f} ms "
          f"(max {e['wall_max_ms']:.2f}), cpu {e['cpu_ms']:.2f} ms (max {e['cpu_max_ms']:.2f}), "
          f"audio {e['audio_s']:.2f} s: {e['factor']:.0f}x faster than it plays")

    rig = Drill()
    try:
        rig.setUpClass()
    except Exception as why:  # noqa: BLE001 - a skip says why
        print(f"  whole program: skipped ({why})")
        return
    figures = {}
    for name, options in (("spoken", ["--speak"]), ("silent", [])):
        rig.setUp()
        try:
            figures[name] = rig.drill(options)
        finally:
            rig.doCleanups()
    cpu, sounds = figures["spoken"]
    floor_cpu = figures["silent"][0]
    leads = [ts.engine_rendering(spanish)[0] for _, spanish in ts.ITEMS[:ITEMS]]
    print(f"Speech through ZAV --speak, {ITEMS} answers drawn and said, each with the sound at rest")
    starts = [start for start, _ in sounds]
    print(f"  answer drawn to samples handed: the synthesis above ({e['wall_ms']:.2f} ms a line)")
    print(f"  samples handed to first sound heard: median {1000 * statistics.median(starts):.1f} ms "
          f"(max {1000 * max(starts):.1f}); the engine's own silence before the voice "
          f"(floor) {1000 * statistics.median(leads):.1f} ms; ratio "
          f"{statistics.median(starts) / statistics.median(leads):.2f}")
    print(f"  processor time per item: spoken {1000 * cpu / ITEMS:.2f} ms, silent "
          f"{1000 * floor_cpu / ITEMS:.2f} ms (floor); per spoken line "
          f"{1000 * (cpu - floor_cpu) / ITEMS:.2f} ms")


if __name__ == "__main__":
    main()
