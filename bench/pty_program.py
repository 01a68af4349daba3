"""The real PALIMO on a pseudo-terminal of 80x25, for the benchmark scripts."""
import fcntl, os, pty, select, struct, termios, time


def start(build, directory, **env):
    """Starts PALIMO in directory; returns its pid and the terminal's master side."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(directory)
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8", **env)
        os.execve(os.path.join(build, "PALIMO"), ["PALIMO"], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd


def read_until(fd, needle, timeout=10.0):
    data, end = b"", time.monotonic() + timeout
    while needle not in data:
        left = end - time.monotonic()
        if left <= 0:
            raise SystemExit("timed out waiting for %r" % needle)
        if select.select([fd], [], [], left)[0]:
            data += os.read(fd, 65536)
    return data


def drain(fd, quiet=0.3):
    """Everything the program sends until it has been quiet for a while."""
    data = b""
    while select.select([fd], [], [], quiet)[0]:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        data += chunk
    return data


def to_unit(fd, unit):
    """From the main menu past the set menu into the unit: its first item follows."""
    os.write(fd, b"1\r")
    read_until(fd, b"To go Directly to Units Press ENTER")
    os.write(fd, b"\r")
    read_until(fd, b"Select Unit by Number")
    os.write(fd, b"%d\r" % unit)
