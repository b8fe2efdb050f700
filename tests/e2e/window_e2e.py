#!/usr/bin/python3
"""Beugungsbilder as a user meets it.

Starts a private X server, starts the program in it and drives the window with
the mouse and the keyboard through xdotool: runs with the defaults, a limit
with a decimal comma, a lattice cell with a decimal comma, another group picked
with the arrow keys, typed cells, limit and free text, "Lösung" and "hoch",
a class set through the picture's menu and Ctrl+K from inside a text field.
A first window, started with Qt's own options (which must change nothing),
is driven by the keyboard alone: Tab and Shift+Tab through every control,
whose names are read as a screen reader reads them (AT-SPI), then a picture
made without the mouse, then "Programm beenden" by Enter. A second window
takes the mouse runs. After every run it reads the picture back from the
clipboard with xclip and
holds it against the limit circles, the spots that the program's own steps
place (printed by e2e_reference), the credit in the corner and the whole
picture that those steps draw without a window. The text of each message box
is read with Ctrl+C before the box is closed with Enter. A listener on the
accessibility bus counts the notices that a screen reader would speak: one
for every picture, none for a run that stops.

Every process it starts is ended on the way out, whatever happens (on a
signal too, and by the kernel if this script is killed outright), and every
wait is bounded: each step by e2e_session.STEP_SECONDS, the whole test by
OVERALL_SECONDS (below the time limit CTest gives it). It clicks the controls
where the window places them (e2e_reference controls), by object name.
"""

import argparse
import os
import re
import shutil
import signal
import sys
import time

from e2e_session import (AT_SPI_BUS_LAUNCHER, Controls, Picture, Session, bound_whole_test, check,
                         check_picture, failures, missing_tools, reference, report, settle, wait_for)

OVERALL_SECONDS = 280


# The controls in their Tab order, each as a screen reader meets it: the
# focused object's role and name, a radio item by its group's caption.
TAB_STOPS = [
    ("Button1", "push button", "Bilder generieren"),
    ("StringGrid1", "table", "Gitterparameter"),
    ("StringGrid2", "table", "reziproke Gitterparameter"),
    ("CheckBox2", "check box", "Achsen zeichnen"),
    ("Button2", "push button", "Programm beenden"),
    ("LabeledEdit1", "text", "max. sin(Theta)/Lambda"),
    ("RadioGroup1", "radio button", "Wellenlänge"),
    ("ComboBox1", "combo box", "Kristallsystem, Raumgruppe (Nr., Symbol)"),
    ("RadioGroup2", "radio button", "Auflösung"),
    ("LabeledEdit2", "text", "freier Text"),
    ("RadioGroup3", "radio button", "Darstellung als"),
    ("LabeledEdit3", "text", "Struktur (= Parametersatz) Nr."),
    ("UpDown1", "spin button", "Struktur (= Parametersatz) Nr."),
    ("RadioGroup4", "radio button", "Ebenen generieren ..."),
]

# Qt's own command-line options; the program reads no command line, so the
# window must stay unmirrored, in its own style, size and caption.
QT_OPTIONS = ["-reverse", "-style", "windows", "-qwindowgeometry", "300x200+0+0", "-qwindowtitle", "Falsch"]


class WindowSession(Session):
    """The program's window, with the accessibility bus that a screen reader reads."""

    def start_accessibility_bus(self):
        """The session and accessibility buses, which this script then reads
        as a screen reader does."""
        self.start_session_bus()
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.listener = self.spawn([sys.executable, os.path.abspath(__file__), "--listen"], "notices.log",
                                   env=self.env)
        # A program asks the registry which events have listeners when it
        # starts: one that starts before the listener has registered may
        # never send the notice, so the program waits for the listener.
        wait_for(lambda: "listening" in self.log_text("notices.log"), "the notice listener", self)

    def notices(self):
        """How many times the clipboard notice was announced so far."""
        return self.log_text("notices.log").count("announced: Bilder in der Zwischenablage!")

    def replace_cell(self, row, text):
        # Double-clicking opens the cell's editor whether or not it was current.
        self.click(self.controls.cell("StringGrid1", row), double=True)
        time.sleep(0.3)
        self.keys("ctrl+a")
        self.type(text)
        self.keys("Return")

    def pick_from_picture_menu(self, downs):
        """Right-clicks the picture and picks the entry `downs` steps down its menu."""
        self.click("Image1", button=3)
        time.sleep(0.3)
        self.keys(*["Down"] * downs, "Return")

    def save_through_menu(self, path):
        """Right-clicks the picture, picks "Bild speichern unter …" and saves as `path`."""
        self.pick_from_picture_menu(2)
        self.save_in_dialog("Bild speichern unter", path)
        with open(path, "rb") as f:
            return f.read()

    def class_set_through_menu(self, first, last, path):
        """Right-clicks the picture, picks "Klassensatz …", types the range and
        saves the set as the PDF `path` through the dialogs."""
        self.pick_from_picture_menu(4)
        dialog = wait_for(lambda: self.windows("Klassensatz"), "the class set dialog", self)
        self.focus(dialog[0])
        time.sleep(0.3)
        # "Strukturnummern von" has the focus; Enter presses "Als PDF speichern …".
        self.keys("ctrl+a")
        self.type(str(first))
        self.keys("Tab", "ctrl+a")
        self.type(str(last))
        self.keys("Return")
        self.save_in_dialog("Klassensatz speichern unter", path)

    def expect_box(self, message):
        """Clicks "Bilder generieren", expects a box with `message`, and closes it with Enter."""
        notices = self.notices()
        self.click("Button1")
        boxes = wait_for(lambda: [w for w in self.windows() if w != self.window], "a message box", self)
        text = self.read_box_text()
        lines = [line.strip() for line in text.splitlines()]
        check("Beugungsbilder" in lines, "box title in %r" % text)
        check(message in lines, "box text %r in %r" % (message, text))
        self.focus(boxes[0])
        self.keys("Return")
        wait_for(lambda: len(self.windows()) == 1, "the message box to close", self)
        self.focus(self.window)
        check(self.notices() == notices, "a run that stopped with %r was announced as a picture" % message)
        print("box:", message, flush=True)

    def expect_notices(self, count):
        """The listener hears the notice a moment after the run."""
        settle(lambda: self.notices() == count)
        return check(self.notices() == count, "%d clipboard notices heard, %d expected" % (self.notices(), count))

    # --- what a screen reader reads (AT-SPI) ---

    def accessible_window(self):
        import pyatspi
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.program.pid:
                return app
        return None

    def focused_stop(self):
        """The focused control as (role, name); radio items and the combo box
        are named by the group box around them."""
        def search(node):
            role = node.getRoleName()
            if node.getState().contains(__import__("pyatspi").STATE_FOCUSED) and role not in ("frame", "filler"):
                return node
            if role in ("table", "combo box"):
                return None  # their cells and items keep a focused state of their own
            for child in node:
                found = search(child) if child is not None else None
                if found is not None:
                    return found
            return None
        try:
            app = self.accessible_window()
            node = search(app) if app is not None else None
            if node is None:
                return None
            role = node.getRoleName()
            name = node.parent.name if role in ("radio button", "combo box") else node.name
            return (role, name)
        except Exception as error:  # the tree changes under the reader
            return ("error", str(error))

    def expect_focus(self, stop, after):
        control, role, name = stop
        settle(lambda: self.focused_stop() == (role, name))
        return check(self.focused_stop() == (role, name),
                     "after %s the focus is on %s, not on %s" % (after, self.focused_stop(), control))

    def extents(self, role, name):
        import pyatspi
        def search(node):
            if node.getRoleName() == role and node.name == name:
                return node
            for child in node:
                found = search(child) if child is not None else None
                if found is not None:
                    return found
            return None
        node = search(self.accessible_window())
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (box.x - self.origin[0], box.y - self.origin[1], box.width, box.height)


def listen_for_notices():
    """Runs as a child on the accessibility bus: prints each notification that
    shows, which is what a screen reader speaks, until it is ended."""
    import pyatspi

    def shown(event):
        try:
            if event.detail1 == 1 and event.source.getRoleName() == "notification":
                print("announced:", event.source.name, flush=True)
        except Exception as error:
            print("unreadable event:", error, flush=True)
    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    print("listening", flush=True)
    pyatspi.Registry.start()
    return 0


def keyboard_session(session, args):
    """The first window: Qt's options ignored, the Tab walk, a picture made
    with the keyboard alone, and the quit button pressed with Enter."""
    session.start_program(args.program, QT_OPTIONS)
    size = session.controls.rect("Form1")[2:]
    check(session.size == size, "with Qt's options the window is %s, not %s" % (session.size, size))
    left = session.extents("push button", "Bilder generieren")[0]
    placed = session.controls.rect("Button1")[0]
    check(left == placed, "with -reverse \"Bilder generieren\" stands at %d, not %d" % (left, placed))

    # The walk: every Tab to the next stop and round again, Shift+Tab back.
    session.expect_focus(TAB_STOPS[0], "start")
    for stop in TAB_STOPS[1:] + TAB_STOPS[:1]:
        session.keys("Tab")
        session.expect_focus(stop, "Tab")
    for stop in reversed(TAB_STOPS):
        session.keys("shift+Tab")
        session.expect_focus(stop, "Shift+Tab")
    print("Tab walk done", flush=True)

    # A picture without the mouse: cells typed from the first Tab on, I 2 2 2
    # twenty entries down the list, "hoch" and "Lösung" ticked with Down,
    # and Space on the button.
    session.keys("Tab")
    session.type("1000")
    session.keys("Down")
    session.type("1200")
    session.keys("Down")
    session.type("800")
    session.keys("Tab")
    session.expect_focus(TAB_STOPS[2], "typing the cells and Tab")
    session.keys(*["Tab"] * 5)
    session.expect_focus(TAB_STOPS[7], "five more Tabs")
    session.keys(*["Down"] * 20)
    session.keys("Tab", "Down", "Tab", "Tab", "Down")
    session.expect_focus(TAB_STOPS[10], "ticking \"hoch\" and \"Lösung\"")
    session.keys("Tab", "Tab", "Tab", "Tab")
    session.expect_focus(TAB_STOPS[0], "Tab round to the button")
    session.keys("space")
    picture = session.new_picture(None)
    settings = {"cells": "1000|1200|800|90.0|110.0|90.0", "group": 20, "presentation": 1, "resolution": 1}
    check_picture("keyboard", picture, reference(args, args.work, "keyboard", settings), args.work)
    session.expect_notices(1)

    # "Programm beenden" by Enter ends the program.
    session.keys("Tab", "Tab", "Tab", "Tab")
    session.expect_focus(TAB_STOPS[4], "four Tabs")
    session.keys("Return")
    wait_for(lambda: session.program.poll() is not None, "the program to end", session)
    check(session.program.returncode == 0, "the program ended with %s" % session.program.returncode)


def main():
    if sys.argv[1:] == ["--listen"]:
        return listen_for_notices()
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    args.program, args.reference = os.path.abspath(args.program), os.path.abspath(args.reference)
    missing = missing_tools(("Xvfb", "xdotool", "xclip", "dbus-daemon", AT_SPI_BUS_LAUNCHER))
    if missing:
        print("missing tools:", " ".join(missing), "(bash tools/install_dependencies.sh installs them)")
        return 1
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        print("missing python3-pyatspi (bash tools/install_dependencies.sh installs it)")
        return 1
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)

    bound_whole_test(OVERALL_SECONDS, "the end-to-end test")
    session = WindowSession(args.work)
    try:
        session.controls = Controls(args.reference)
        session.start_x_server()
        session.start_accessibility_bus()
        keyboard_session(session, args)
        session.start_program(args.program)

        # 1. The defaults as the window opens.
        picture = session.generate_picture(None)
        check_picture("default", picture, reference(args, args.work, "default", {}), args.work)
        session.expect_notices(2)

        # The picture saved through the context menu and the dialog holds the
        # clipboard's pixels.
        saved = Picture(session.save_through_menu(os.path.join(args.work, "gespeichert.png")))
        shown = Picture(picture)
        check(saved.same(shown), "the saved PNG differs from the picture on the clipboard")
        print("saved through the menu", flush=True)

        # 2. A limit with a decimal comma: the error report, then the window goes on.
        session.replace_edit("LabeledEdit1", "0,4")
        session.expect_box("'0,4' ist kein gültiger Gleitkommawert.")
        session.replace_edit("LabeledEdit1", "0.35")

        # 3. A lattice cell with a decimal comma: the lattice test's message.
        session.replace_cell(4, "90,0")
        session.expect_box("Gitterparameter-Test: 90,0 ist keine gültige Zahl")
        session.replace_cell(4, "100.5")

        # 4. The next run works again, with the new limit and angle.
        cells = "900|1100|1350|90.0|100.5|90.0"
        picture = session.generate_picture(picture)
        check_picture("after-messages", picture,
                      reference(args, args.work, "after-messages", {"limit": "0.35", "cells": cells}), args.work)
        session.expect_notices(3)

        # 5. I 2 2 2, twenty entries down the list, picked with the arrow keys;
        #    new cells, a free text and the solution.
        session.click("ComboBox1")
        session.keys("Escape")
        session.keys(*["Down"] * 20)
        session.replace_cell(0, "1000")
        session.replace_cell(1, "1200")
        session.replace_cell(2, "800")
        text = "Aufgabe 3: Welche Raumgruppe?"
        session.replace_edit("LabeledEdit2", text)
        session.click("RadioGroup3Item1")
        cells = "1000|1200|800|90.0|100.5|90.0"
        settings = {"limit": "0.35", "cells": cells, "group": 20, "text": text, "presentation": 1}
        picture = session.generate_picture(picture)
        check_picture("solution", picture, reference(args, args.work, "solution", settings), args.work)

        # 6. The same at high resolution.
        session.click("RadioGroup2Item1")
        settings["resolution"] = 1
        picture = session.generate_picture(picture)
        check_picture("solution-high", picture, reference(args, args.work, "solution-high", settings), args.work)
        # Every picture was announced, also while the notice was showing.
        session.expect_notices(5)

        # 7. A class set of three pupils through the context menu and its
        #    dialog: one PDF with their sheets and solutions, and the
        #    clipboard still holds the last picture.
        class_set = os.path.join(args.work, "klassensatz.pdf")
        session.class_set_through_menu(1, 3, class_set)
        info = session.run(["pdfinfo", class_set]).stdout.decode()
        check(re.search(r"^Pages: +5$", info, re.M) is not None, "the class set has not 5 pages: " + info)
        pages = session.run(["pdftotext", class_set, "-"]).stdout.decode()
        for line in ("Blatt 1 von 3", "Blatt 3 – Struktur Nr. 3", text):
            check(line in pages, "the class set lacks " + line)
        still = Picture(session.clipboard("image/png"))
        check(still.same(Picture(picture)), "the class set changed the clipboard")
        print("class set through the menu", flush=True)

        # 8. Ctrl+K, as the menu names it, pressed inside the free text:
        #    the class set's dialog, and the text stays whole (Qt's text
        #    fields know Ctrl+K as "delete to the end of the line" on X11).
        session.click("LabeledEdit2")
        session.keys("Home", "Right", "ctrl+k")
        dialog = wait_for(lambda: session.windows("Klassensatz"), "the class set dialog after Ctrl+K", session)
        session.focus(dialog[0])
        session.keys("Escape")
        wait_for(lambda: not session.windows("Klassensatz"), "the class set dialog to close", session)
        session.focus(session.window)
        session.click("LabeledEdit2")
        session.keys("ctrl+a", "ctrl+c")
        typed = wait_for(lambda: session.clipboard("UTF8_STRING"), "the free text on the clipboard", session)
        check(typed.decode() == text, "after Ctrl+K the free text reads %r, not %r" % (typed.decode(), text))
        print("Ctrl+K from the free text", flush=True)

        session.alive()
    except Exception as error:
        failures.append(str(error))
        print("FAILED:", error, flush=True)
    finally:
        signal.alarm(0)
        session.close()
    return report(args.work, "end-to-end test passed")


if __name__ == "__main__":
    sys.exit(main())
