#!/usr/bin/env python3
"""Start-up beside its peers, and what waiting costs. Usage:
bench/start_and_wait.py BUILD LESSONS [OTHER_PALIMO]

Start-up to the title, resident memory at the title and processor time of a start and
an immediate quit, each the median of interleaved runs on a pseudo-terminal of 80x25,
for PALIMO, `dialog --msgbox` and a bare curses program (and another PALIMO, such as an
older build, if given), with PALIMO's ratios to dialog. Then processor time and wake-ups
a second of PALIMO in a reward delay."""
import fcntl, os, pty, shutil, statistics, struct, sys, tempfile, termios, time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import terminal_bench as tb  # noqa: E402

ROUNDS = 41
TITLE = b"Press ENTER to continue"
BUILD = os.path.abspath(tb.build)


def spawn(argv, directory):
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(directory)
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        os.execve(argv[0], argv, env)
    return pid, fd


def start_and_quit(argv, directory, marker, quit_keys):
    """Seconds to the marker, KiB resident then, processor seconds of the whole run."""
    began = time.monotonic()
    pid, fd = spawn(argv, directory)
    tb.read_until(fd, marker)
    seconds = time.monotonic() - began
    rss = tb.rss_kib(pid)
    os.write(fd, quit_keys)
    try:
        while os.read(fd, 65536):
            pass
    except OSError:
        pass  # the terminal closed with the program
    _, _, usage = os.wait4(pid, 0)
    os.close(fd)
    return seconds, rss, usage.ru_utime + usage.ru_stime


def thread_figures(pid):
    """Processor seconds and voluntary context switches (wake-ups) of every thread."""
    switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            for line in open(f"/proc/{pid}/task/{task}/status"):
                if line.startswith("voluntary_ctxt_switches:"):
                    switches += int(line.split()[1])
        except OSError:
            pass  # the thread ended meanwhile
    return tb.cpu_seconds(pid), switches


def reward_delay(work):
    """PALIMO's processor time and wake-ups a second over 3 s of a reward delay."""
    with open(os.path.join(work, "ZAV.DAT"), "wb") as f:
        f.write(b'7,0,20,33,"E"\r\n')  # flash_control 20: a 6 s reward delay
    pid, fd = spawn([os.path.join(BUILD, "PALIMO")], work)
    for keys, wait in ((b"\r", b"Select by Number"), (b"1\r", b"To go Directly to Units Press ENTER"),
                       (b"\r", b"Select Unit by Number"), (b"1\r", b"Enter Translation")):
        tb.read_until(fd, TITLE if keys == b"\r" and wait == b"Select by Number" else b"")
        os.write(fd, keys)
        tb.read_until(fd, wait)
    tb.drain(fd)
    os.write(fd, tb.first_answer(os.path.join(work, "UNIT1.DAT")) + b"\r")
    tb.drain(fd, 0.3)  # the reward is drawn; its delay runs
    cpu0, woken0 = thread_figures(pid)
    time.sleep(3.0)
    cpu1, woken1 = thread_figures(pid)
    if tb.drain(fd, 0.01):
        raise SystemExit("the reward delay ended before it was measured")
    tb.read_until(fd, b"Enter Translation")
    os.write(fd, b"x\r")
    tb.drain(fd)
    os.waitpid(pid, 0)
    os.close(fd)
    return (cpu1 - cpu0) / 3.0, (woken1 - woken0) / 3.0


def main():
    lessons = sys.argv[2]
    work = tempfile.mkdtemp(prefix="zav-bench-start-")
    for name in os.listdir(lessons):
        shutil.copy(os.path.join(lessons, name), work)
    programs = [("PALIMO", [os.path.join(BUILD, "PALIMO")], TITLE, b"x\r")]
    if len(sys.argv) > 3:
        programs.append(("other PALIMO", [os.path.abspath(sys.argv[3])], TITLE, b"x\r"))
    programs += [
        ("dialog --msgbox", [shutil.which("dialog") or "/usr/bin/dialog", "--msgbox",
                             "Press ENTER to continue", "10", "40"], TITLE, b"\r"),
        ("bare curses", [os.path.join(BUILD, "bench", "bare_curses")], TITLE, b"\r"),
    ]
    runs = {name: [] for name, *_ in programs}
    for _ in range(ROUNDS):
        for name, argv, marker, keys in programs:
            runs[name].append(start_and_quit(argv, work, marker, keys))
    med = {name: [statistics.median(r[i] for r in rs) for i in range(3)] for name, rs in runs.items()}
    dialog = med["dialog --msgbox"]
    print(f"Start-up, medians of {ROUNDS} interleaved runs (ratio: to dialog's in this run)")
    head = ("program", "to the title", "ratio", "RSS at title", "ratio", "CPU start+quit", "ratio")
    rows = [head]
    for name, (s, rss, cpu) in med.items():
        rows.append((name, f"{s * 1000:.1f} ms", f"{s / dialog[0]:.2f}", f"{rss / 1024:.1f} MB",
                     f"{rss / dialog[1]:.2f}", f"{cpu * 1000:.1f} ms", f"{cpu / dialog[2]:.2f}"))
    widths = [max(len(r[i]) for r in rows) for i in range(len(head))]
    for r in rows:
        print("  ".join(v.rjust(w) if i else v.ljust(w) for i, (v, w) in enumerate(zip(r, widths))))
    cpu, woken = reward_delay(work)
    print(f"\nReward delay (PALIMO, flash_control 20, 3 s measured): "
          f"{cpu * 100:.2f} % of a core, {woken:.1f} wake-ups a second")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
