"""Time and peak memory of a command, as the bench's tables show them."""
import os, subprocess, time


def measure(command, directory, runs):
    """Best wall time of runs runs in seconds, and the largest peak resident set in KiB.
    GNU time starts the command, so the peak is the command's own, not that of a copy
    of this Python process before it became the command."""
    best, peak = float("inf"), 0
    report = os.path.join(directory, ".peak")
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + command, cwd=directory,
                       stdout=subprocess.DEVNULL, check=True)
        best = min(best, time.perf_counter() - start)
        with open(report) as f:
            peak = max(peak, int(f.read().split()[-1]))
    return best, peak
