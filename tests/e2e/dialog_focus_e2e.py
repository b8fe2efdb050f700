#!/usr/bin/python3
"""The keyboard after the save dialog, under a real window manager.

Starts a private X server with openbox, starts the program, makes a picture
and replaces the saved file through "Bild speichern unter" and "Ersetzen"
twenty times, then closes the dialog with "Abbrechen", answers a bare ".png"
and a name too long for the disk. After each dialog the main window must be
the active window and hold the keyboard focus, and the next Ctrl+S must open
the dialog again: once the focus stayed with a vanished question, a fault
that struck every other try, twenty tries miss it with a chance of one in a
million. The box with the long name must lie within the screen.

Every process it starts is ended on the way out, and every wait is bounded.
"""

import argparse
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

STEP_SECONDS = 20
REPLACEMENTS = 20
SCREEN = (1280, 1024)
DIALOG_TITLE = "Bild speichern unter"
PROGRAM_TITLE = "Beugungsbilder"


class Failure(Exception):
    pass


def die_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


class Session:
    def __init__(self, work):
        self.work = work
        self.processes = []
        self.env = dict(os.environ)
        for key in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"):
            self.env.pop(key, None)

    def spawn(self, args, log, **kwargs):
        out = open(os.path.join(self.work, log), "wb")
        process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                   start_new_session=True, preexec_fn=die_with_parent, **kwargs)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait(timeout=5)

    def log(self, name):
        try:
            with open(os.path.join(self.work, name), "rb") as f:
                return f.read().decode(errors="replace")[-3000:]
        except OSError:
            return ""

    def start_x_server(self):
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN,
                    "-nolisten", "tcp", "-noreset"], "xvfb.log", pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + STEP_SECONDS
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise Failure("Xvfb did not start: " + self.log("xvfb.log"))
        home = tempfile.mkdtemp(prefix="home-", dir=self.work)
        runtime = tempfile.mkdtemp(prefix="runtime-", dir=self.work)
        os.chmod(runtime, 0o700)
        self.home = home
        self.env.update(DISPLAY=":" + number.decode().strip(), HOME=home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"), QT_QPA_PLATFORM="xcb")
        self.env.setdefault("ASAN_OPTIONS", "detect_leaks=0")

    def run(self, *args, check=True):
        result = subprocess.run([str(a) for a in args], env=self.env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=STEP_SECONDS)
        if check and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(map(str, args)), result.stderr.decode(errors="replace")))
        return result.stdout.decode().strip()

    def windows(self, title):
        return self.run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % title, check=False).split()

    def wait(self, what, condition):
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            if self.program.poll() is not None:
                raise Failure("the program ended with status %s:\n%s" % (self.program.returncode,
                                                                          self.log("program.log")))
            value = condition()
            if value:
                return value
            time.sleep(0.1)
        raise Failure("waited in vain for " + what)

    def keys(self, *keys):
        self.run("xdotool", "key", "--delay", 60, *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", 20, text)


def expect_keyboard_on_main_window(session, after):
    """The main window is the active window and holds the input focus."""
    main = session.main

    def settled():
        if session.windows(DIALOG_TITLE) or len(session.windows(PROGRAM_TITLE)) > 1:
            return False
        return session.run("xdotool", "getactivewindow", check=False) == main and \
            session.run("xdotool", "getwindowfocus", check=False) == main
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline:
        if settled():
            return
        time.sleep(0.1)
    raise Failure("after %s the main window %s lost the keyboard: active %s, focus %s" % (
        after, main, session.run("xdotool", "getactivewindow", check=False),
        session.run("xdotool", "getwindowfocus", check=False)))


def open_dialog(session):
    session.keys("ctrl+s")
    return session.wait("the save dialog", lambda: session.windows(DIALOG_TITLE))


def type_name_and_save(session, name, until):
    """Types the name and presses Enter until `until` holds (a first Enter may
    only close the list of matching names)."""
    session.keys("ctrl+a")
    session.type(name)
    for _ in range(3):
        session.keys("Return")
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            if until():
                return
            time.sleep(0.1)
    session.wait("the dialog to take the name " + name, until)


def question_open(session):
    return len(session.windows(PROGRAM_TITLE)) > 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True)
    options = parser.parse_args()
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    session = Session(options.work)
    try:
        session.start_x_server()
        session.spawn(["openbox"], "openbox.log", env=session.env)
        time.sleep(0.5)
        session.program = session.spawn([options.program], "program.log", env=session.env, cwd=options.work)
        session.main = session.wait("the window", lambda: session.windows(PROGRAM_TITLE))[0]
        session.run("xdotool", "windowactivate", "--sync", session.main)
        session.keys("Return")  # "Bilder generieren" has the focus at start
        picture = os.path.join(session.home, "bild.png")
        time.sleep(1)

        open_dialog(session)
        type_name_and_save(session, "bild.png", lambda: os.path.exists(picture) and not session.windows(DIALOG_TITLE))
        expect_keyboard_on_main_window(session, "the first save")

        for attempt in range(1, REPLACEMENTS + 1):
            before = os.stat(picture).st_mtime_ns
            open_dialog(session)
            type_name_and_save(session, "bild.png", lambda: question_open(session))
            # "Ersetzen" comes before the default "Abbrechen".
            session.keys("shift+Tab", "space")
            session.wait("the replaced file", lambda: os.stat(picture).st_mtime_ns != before)
            expect_keyboard_on_main_window(session, "replacing, try %d" % attempt)
        print("replaced %d times, the keyboard came back every time" % REPLACEMENTS, flush=True)

        open_dialog(session)
        session.keys("Escape")
        expect_keyboard_on_main_window(session, "Abbrechen")

        open_dialog(session)
        type_name_and_save(session, ".png", lambda: question_open(session))
        session.keys("Return")  # the refusal; the dialog stays
        session.wait("the dialog after the refusal", lambda: not question_open(session) and
                     session.windows(DIALOG_TITLE))
        session.keys("Escape")
        expect_keyboard_on_main_window(session, "the refused bare extension")
        if os.path.exists(os.path.join(session.home, ".png")):
            raise Failure("the bare extension made a hidden file")

        open_dialog(session)
        type_name_and_save(session, "L" * 252 + ".png", lambda: question_open(session))
        boxes = [w for w in session.windows(PROGRAM_TITLE) if w != session.main]
        geometry = dict(line.split("=", 1) for line in
                        session.run("xdotool", "getwindowgeometry", "--shell", boxes[0]).split())
        right = int(geometry["X"]) + int(geometry["WIDTH"])
        if shutil.which("import"):  # a picture to look at, where ImageMagick is there
            session.run("import", "-window", "root", os.path.join(options.work, "long-name.png"), check=False)
        if right > SCREEN[0]:
            raise Failure("the message box reaches to x = %d, past the screen's %d" % (right, SCREEN[0]))
        session.keys("Return")
        expect_keyboard_on_main_window(session, "the error box")
        print("all dialogs gave the keyboard back", flush=True)
        return 0
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr, flush=True)
        return 1
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
