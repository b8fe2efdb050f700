#!/usr/bin/python3
"""The Windows program under Wine, as a teacher meets it.

Installs the cross build, stripped as in the zip, into a folder of its own
(the portable folder), starts beugungsbilder.exe with Wine in a private X
server and a Wine prefix of the test's own, presses "Bilder generieren" in
both resolutions and both presentations and reads each picture from the X
clipboard through Wine's clipboard bridge: it must offer the picture as PNG
and as a device-independent bitmap, and the PNG must equal, pixel for pixel,
the picture the Linux build's own steps draw (e2e_reference). Then it saves the picture as
PNG, PDF and SVG through Ctrl+S and the save dialog, looks into each file,
and ends the program with "Programm beenden".

The X server, the clipboard, the picture checks and where the window's
controls sit are the Linux end-to-end test's (tests/e2e/e2e_session.py).
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e_session as e2e  # noqa: E402

OVERALL_SECONDS = 600
# Wine makes its prefix on the first start, which takes a while.
WINE_BOOT_SECONDS = 240


def windows_path(path):
    """The path a Windows program under Wine sees for a file of this machine."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WineSession(e2e.Session):
    def clipboard(self, target):
        """Asks for the clipboard's targets first, as a program that pastes
        does: Wine's bridge knows the X name of a Windows clipboard format
        only once it has listed them, and until then refuses image/png."""
        targets = super().clipboard("TARGETS")
        if target == "TARGETS" or targets is None or target.encode() not in targets.split():
            return targets if target == "TARGETS" else None
        return super().clipboard(target)


def save_with_ctrl_s(session, path):
    """Ctrl+S, the file's Windows name typed into the save dialog, Enter."""
    session.focus(session.window)
    session.keys("ctrl+s")
    session.save_in_dialog("Bild speichern unter", path, windows_path(path))
    with open(path, "rb") as f:
        return f.read()


def run(args):
    stage = os.path.join(args.work, "Beugungsbilder")
    subprocess.run(["cmake", "--install", args.build, "--prefix", stage, "--strip"], check=True,
                   stdout=subprocess.DEVNULL)
    program = os.path.join(stage, "beugungsbilder.exe")

    session = WineSession(args.work)
    try:
        session.controls = e2e.Controls(args.reference)
        session.start_x_server()
        session.env.update(WINEPREFIX=os.path.join(args.work, "wine"), WINEDEBUG="-all",
                           WINEDLLOVERRIDES="mscoree,mshtml=")
        session.run(["wine", "wineboot", "-i"], timeout=WINE_BOOT_SECONDS)
        session.start_program("wine", [program])

        # Both resolutions, both presentations: each the Linux build's picture.
        picture = None
        for name, clicks, settings in (
                ("aufgabe", [], {}),
                ("aufgabe-hoch", ["RadioGroup2Item1"], {"resolution": 1}),
                ("loesung-hoch", ["RadioGroup3Item1"], {"resolution": 1, "presentation": 1}),
                ("loesung", ["RadioGroup2Item0"], {"presentation": 1})):
            for control in clicks:
                session.click(control)
            picture = session.generate_picture(picture)
            e2e.check_picture(name, picture, e2e.reference(args, args.work, name, settings), args.work)
            targets = session.clipboard("TARGETS") or b""
            e2e.check(b"image/bmp" in targets.split(), "%s: the clipboard offers no bitmap: %r" % (name, targets))
        session.click("RadioGroup3Item0")

        # Saved through Ctrl+S: each file what its extension says.
        shown = e2e.Picture(picture)
        saved = e2e.Picture(save_with_ctrl_s(session, os.path.join(args.work, "bild.png")))
        e2e.check(saved.same(shown), "the saved PNG differs from the picture on the clipboard")
        pdf = save_with_ctrl_s(session, os.path.join(args.work, "bild.pdf"))
        e2e.check(pdf.startswith(b"%PDF-") and pdf.rstrip().endswith(b"%%EOF"), "bild.pdf is no PDF")
        svg = save_with_ctrl_s(session, os.path.join(args.work, "bild.svg"))
        e2e.check(b"<svg" in svg[:500] and svg.rstrip().endswith(b"</svg>"), "bild.svg is no SVG")
        print("saved as PNG, PDF and SVG", flush=True)

        # "Programm beenden" ends the program.
        session.click("Button2")
        e2e.wait_for(lambda: session.program.poll() is not None, "the program to end", session)
        e2e.check(session.program.returncode == 0, "the program ended with %s" % session.program.returncode)
    except Exception as error:
        e2e.failures.append(str(error))
        print("FAILED:", error, flush=True)
    finally:
        session.close()
        subprocess.run(["wineserver", "-k"], env=session.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the Windows build tree")
    parser.add_argument("--reference", default="", help="the Linux build's e2e_reference")
    parser.add_argument("--work", required=True)
    parser.add_argument("--skip-code", type=int, required=True, help="the exit code of a skipped test")
    args = parser.parse_args()
    if not args.reference or not os.access(args.reference, os.X_OK):
        print("skipped: no Linux e2e_reference to compare with (tools/cross_windows.sh --test builds one)")
        return args.skip_code
    args.reference = os.path.abspath(args.reference)
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)

    e2e.bound_whole_test(OVERALL_SECONDS, "the Windows end-to-end test")
    try:
        run(args)
    finally:
        signal.alarm(0)
    return e2e.report(args.work, "Windows end-to-end test passed")


if __name__ == "__main__":
    sys.exit(main())
