"""A sound server that hangs: ALSA's default device is the pulse plugin (an .asoundrc in a
scratch HOME), and where the plugin looks for its server (XDG_RUNTIME_DIR/pulse/native)
a fake one accepts the connection and never answers, or answers the open and then stops
reading. The title, the drill and the serenade keep to the clock, X ends the program at
once with status 0, Ctrl+C at once with *Break*, and with speech asked for the screen
comes up."""
import glob
import os
import shutil
import socket
import struct
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_serenade_sound  # noqa: E402
from test_serenade_sound import MENU_ROW, Drill  # noqa: E402
from test_sound_config_faults import (  # noqa: E402
    TUNE_SECONDS, ctrl_c_ends_at_once, speech_comes_up, started_program, x_ends_at_once)

ASOUNDRC = "pcm.!default { type pulse }\nctl.!default { type pulse }\n"

COMMAND = 0xFFFFFFFF        # the channel of commands, as against sample data
REPLY, AUTH, SET_CLIENT_NAME, CREATE_PLAYBACK_STREAM = 2, 8, 9, 3
PROTOCOL_VERSION = 35


def u32(value):
    return b"L" + struct.pack(">I", value)


def stream_created(request):
    """The reply to CREATE_PLAYBACK_STREAM: the sample format and channel map asked for,
    on sink 0, with room for 4096 bytes."""
    i = 10  # past the command and its tag
    if request[i:i + 1] == b"t":  # the stream's name, sent by old clients only
        i = request.index(b"\0", i) + 1
    sample_format = request[i:i + 7]
    channels = request[i + 7:i + 9 + request[i + 8]]
    return (u32(0) + u32(0) + u32(4096) + u32(65536) * 4 + sample_format + channels + u32(0)
            + b"tnull\0" + b"0" + b"U" + struct.pack(">Q", 0) + b"fB\x01PN")


class FakeServer:
    """Listens at path. "silent" takes each connection and never reads it; "stalls"
    answers the handshake and the creation of the stream, then reads no more."""

    def __init__(self, path, behaviour):
        self.behaviour = behaviour
        self.connections = []
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(path)
        self.listener.listen(8)
        threading.Thread(target=self.accept, daemon=True).start()

    def close(self):
        for s in [self.listener] + self.connections:
            s.close()

    def accept(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            self.connections.append(connection)
            if self.behaviour == "stalls":
                threading.Thread(target=self.answer_open, args=(connection,), daemon=True).start()

    @staticmethod
    def receive(connection, count):
        data = b""
        while len(data) < count:
            more = connection.recv(count - len(data))
            if not more:
                raise EOFError
            data += more
        return data

    def answer_open(self, connection):
        try:
            while True:
                length, channel, _, _, _ = struct.unpack(">5I", self.receive(connection, 20))
                request = self.receive(connection, length)
                if channel != COMMAND:
                    continue
                command, tag = struct.unpack(">xIxI", request[:10])
                answers = {AUTH: lambda: u32(PROTOCOL_VERSION), SET_CLIENT_NAME: lambda: u32(0),
                           CREATE_PLAYBACK_STREAM: lambda: stream_created(request)}
                if command not in answers:
                    return  # reads no more
                reply = u32(REPLY) + u32(tag) + answers[command]()
                connection.sendall(struct.pack(">5I", len(reply), COMMAND, 0, 0, 0) + reply)
        except (EOFError, OSError):
            return


class HangingSoundServer(Drill):
    @classmethod
    def setUpClass(cls):
        if not glob.glob("/usr/lib/*/alsa-lib/libasound_module_pcm_pulse.so"):
            raise unittest.SkipTest("no pulse plugin for ALSA (libasound2-plugins)")
        # The plugin finds no other server: only the one where it looks by default.
        for name in ("PULSE_SERVER", "PULSE_COOKIE", "PULSE_RUNTIME_PATH", "DISPLAY"):
            test_serenade_sound.TMUX_ENV.pop(name, None)

    def scratch(self, behaviour):
        """A HOME whose ALSA default is the pulse plugin, and XDG_RUNTIME_DIR with the
        fake server where the plugin looks."""
        home = tempfile.mkdtemp(prefix="zav-server-")
        self.addCleanup(shutil.rmtree, home, True)
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write(ASOUNDRC)
        runtime = os.path.join(home, "run")
        os.makedirs(os.path.join(runtime, "pulse"), mode=0o700)
        server = FakeServer(os.path.join(runtime, "pulse", "native"), behaviour)
        self.addCleanup(server.close)
        return home, [f"XDG_RUNTIME_DIR={runtime}"], server

    def test_the_serenade_keeps_to_the_clock_and_x_ends_at_once(self):
        for behaviour in ("silent", "stalls"):
            with self.subTest(behaviour):
                home, env, server = self.scratch(behaviour)
                pane, offer = self.to_offer(3, 66, True, home, env=env)
                started_program(self, pane)
                began = time.monotonic()
                pane.type("")
                pane.wait_row(18, MENU_ROW, seconds=TUNE_SECONDS + 3)
                seconds = time.monotonic() - began
                self.assertGreater(seconds, TUNE_SECONDS - 0.2)
                self.assertLess(seconds, TUNE_SECONDS + 1.5)
                self.assertTrue(server.connections, "the plugin never reached the server")
                x_ends_at_once(self, pane)

    def test_ctrl_c_during_the_tune_ends_at_once_with_break(self):
        for behaviour in ("silent", "stalls"):
            with self.subTest(behaviour):
                home, env, server = self.scratch(behaviour)
                pane, offer = self.to_offer(3, 66, True, home, env=env)
                started_program(self, pane)
                pane.type("")
                time.sleep(1.5)
                ctrl_c_ends_at_once(self, pane)

    def test_with_speech_the_title_comes_up_within_a_second_or_so(self):
        for behaviour in ("silent", "stalls"):
            with self.subTest(behaviour):
                home, env, server = self.scratch(behaviour)
                speech_comes_up(self, home, env=env)


if __name__ == "__main__":
    unittest.main()
