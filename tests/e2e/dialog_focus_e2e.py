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

Every process it starts is ended on the way out, and every wait is bounded
(e2e_session).
"""

import argparse
import os
import shutil
import sys
import time

from e2e_session import PROGRAM_TITLE, SCREEN, Failure, Session

REPLACEMENTS = 20
DIALOG_TITLE = "Bild speichern unter"


class DialogSession(Session):
    key_delay = 60
    type_delay = 20
    input_pause = 0


def expect_keyboard_on_main_window(session, after):
    """The main window is the active window and holds the input focus."""
    main = session.window

    def settled():
        if session.windows(DIALOG_TITLE) or len(session.windows(PROGRAM_TITLE)) > 1:
            return False
        return session.xdotool("getactivewindow", check=False) == main and \
            session.xdotool("getwindowfocus", check=False) == main
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline:
        if settled():
            return
        time.sleep(0.1)
    raise Failure("after %s the main window %s lost the keyboard: active %s, focus %s" % (
        after, main, session.xdotool("getactivewindow", check=False),
        session.xdotool("getwindowfocus", check=False)))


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
    session = DialogSession(options.work)
    try:
        session.start_x_server()
        home = session.make_home()
        session.spawn(["openbox"], "openbox.log", env=session.env)
        time.sleep(0.5)
        session.start_program(options.program, activate=True)
        session.keys("Return")  # "Bilder generieren" has the focus at start
        picture = os.path.join(home, "bild.png")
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
        if os.path.exists(os.path.join(home, ".png")):
            raise Failure("the bare extension made a hidden file")

        open_dialog(session)
        type_name_and_save(session, "L" * 252 + ".png", lambda: question_open(session))
        boxes = [w for w in session.windows(PROGRAM_TITLE) if w != session.window]
        geometry = dict(line.split("=", 1) for line in
                        session.xdotool("getwindowgeometry", "--shell", boxes[0]).split())
        right = int(geometry["X"]) + int(geometry["WIDTH"])
        if shutil.which("import"):  # a picture to look at, where ImageMagick is there
            session.run(["import", "-window", "root", os.path.join(options.work, "long-name.png")], check=False)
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
