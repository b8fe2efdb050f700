#!/usr/bin/python3
"""Beugungsbilder as a blind teacher hears it through the Orca screen reader.

Starts its own desktop: an X server, a session bus with the accessibility
bus, openbox, PulseAudio with a null sink, speech-dispatcher with espeak-ng
and Orca in German with a fresh settings folder, and then the program, which
turns its accessibility on because Orca does (no override). The window is
driven with `xdotool key` only. After each step the script waits until
speech-dispatcher has been quiet for a moment; what Orca said is read at the
end from its debug file (complete once Orca has ended on SIGTERM), split by
the time each step began, and held against what a teacher needs to hear.

    orca_e2e.py --program PATH --work DIR [--record]

--record prints what was said at every step instead of checking it. Every
process started here is ended by its process id; the whole test is bounded
by OVERALL_SECONDS.
"""

import argparse
import datetime
import fcntl
import html
import os
import re
import shutil
import signal
import subprocess
import sys
import time

import e2e_session as e2e

# A run takes about four minutes; a machine under heavy load makes Orca slow.
OVERALL_SECONDS = 600
# Whose turn it is to run Orca, and how long to wait for it.
ORCA_LOCK = "/tmp/beugungsbilder-orca-%d.lock" % os.getuid()
TURN_SECONDS = 240
TOOLS = ("Xvfb", "xdotool", "dbus-daemon", "openbox", "pulseaudio", "speech-dispatcher", "orca", "espeak-ng",
         e2e.AT_SPI_BUS_LAUNCHER)

# How long speech may take to begin after a key that need not cause any, the
# silence that ends a step, and how long a step waits for what it expects
# (Orca answers within a second, on a machine under heavy load in several).
FIRST_WORD_SECONDS = 2.5
QUIET_SECONDS = 0.8
STEP_LIMIT_SECONDS = 30

SPOKEN = re.compile(r"DATA:\|<speak>(.*)</speak>")
MARK = re.compile(r"<mark[^>]*/>")
ORCA_SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*(?:[{\[].*)?$")


class ScreenReaderSession(e2e.Session):
    """The desktop a blind teacher works on, with Orca speaking German."""

    def __init__(self, work):
        super().__init__(work)
        self.steps = []  # (name, wall-clock start) of each step
        self.speech_offset = 0

    def start_desktop(self):
        self.start_x_server()
        # Qt is to follow the bus, as it does on a teacher's machine.
        self.env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        home = self.make_home()
        self.env.update(LANG="de_DE.UTF-8", LANGUAGE="de", LC_ALL="de_DE.UTF-8")
        self.start_session_bus()
        self.spawn(["openbox", "--sm-disable"], "openbox.log", env=self.env)
        self.spawn(["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--disable-shm=yes",
                    "--log-target=stderr", "-L", "module-native-protocol-unix", "-L", "module-null-sink",
                    "-L", "module-always-sink"], "pulseaudio.log", env=self.env)
        e2e.wait_for(lambda: os.path.exists(os.path.join(self.env["XDG_RUNTIME_DIR"], "pulse", "native")),
                     "PulseAudio's socket", self)
        # At log level 5 speech-dispatcher writes every text it is given as
        # it arrives, which tells the script when Orca has spoken.
        logs = os.path.join(self.work, "speechd")
        os.makedirs(logs)
        self.spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--log-level", "5", "--log-dir", logs],
                   "speechd.out", env=self.env)
        self.speech_log = os.path.join(logs, "speech-dispatcher.log")
        self.orca_debug = os.path.join(self.work, "orca-debug.txt")
        self.orca = self.spawn(["orca", "--debug-file", self.orca_debug, "--user-prefs",
                                os.path.join(home, "orca")], "orca.log", env=self.env)
        self.wait_for_speech(lambda said: "Bildschirmleser an" in said, "Orca to announce itself", 60)

    # --- what speech-dispatcher was given ---

    def new_speech(self):
        """Texts handed to speech-dispatcher since the last call."""
        try:
            with open(self.speech_log, "rb") as f:
                f.seek(self.speech_offset)
                chunk = f.read()
        except OSError:
            return []
        end = chunk.rfind(b"\n") + 1
        self.speech_offset += end
        return [MARK.sub("", m.group(1)) for m in SPOKEN.finditer(chunk[:end].decode(errors="replace"))]

    def wait_for_speech(self, probe, what, seconds):
        said = []
        deadline = time.monotonic() + seconds
        while True:
            said += self.new_speech()
            if probe(" | ".join(said)):
                return said
            if time.monotonic() > deadline:
                raise e2e.Failure("timed out waiting for %s; heard %r\n%s" % (what, said, self.log("orca.log")))
            time.sleep(0.1)

    def settle_speech(self, expected):
        """Waits until the texts `expected` have been said (or, without any,
        for the first word after a key, if one comes) and then for a pause
        in speech. The echo of a key (its name and a blank, said at once)
        does not count: what the key caused comes after it."""
        deadline = time.monotonic() + STEP_LIMIT_SECONDS
        first = time.monotonic() + FIRST_WORD_SECONDS
        last = None
        said = ""
        while time.monotonic() < deadline:
            words = [html.unescape(text) for text in self.new_speech() if not text.endswith(" ")]
            said += " | ".join(words)
            waiting = [part for part in expected if part not in said]
            if words:
                last = time.monotonic()
            elif last is None and not expected and time.monotonic() > first:
                return said
            elif last is not None and not waiting and time.monotonic() - last > QUIET_SECONDS:
                return said
            time.sleep(0.05)
        return said

    # --- steps ---

    def step(self, name, keys, expected=()):
        """Presses `keys` one after the other as one step, named `name`, and
        waits for what it is expected to make Orca say."""
        self.alive()
        self.new_speech()
        self.steps.append((name, time.time()))
        self.xdotool("key", "--delay", 60, *keys)
        return self.settle_speech(expected)

    def stop_orca(self):
        """Orca writes its debug file out in full when it ends."""
        if self.orca.poll() is None:
            self.orca.send_signal(signal.SIGTERM)
            try:
                self.orca.wait(timeout=15)
            except Exception:
                self.orca.kill()
                self.orca.wait(timeout=5)

    def utterances(self):
        """What Orca said in each step: {name: [utterance, ...]}."""
        with open(self.orca_debug, "rb") as f:
            lines = f.read().decode(errors="replace").splitlines()
        spoken = []
        for line in lines:
            m = ORCA_SPEECH.match(line)
            if m:
                seconds = int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3))
                spoken.append((seconds, m.group(4)))
        result = {name: [] for name, _ in self.steps}
        starts = []
        for name, wall in self.steps:
            moment = datetime.datetime.fromtimestamp(wall)
            starts.append((moment.hour * 3600 + moment.minute * 60 + moment.second + moment.microsecond / 1e6, name))
        for seconds, text in spoken:
            owner = None
            for start, name in starts:
                if seconds + 1e-3 >= start:
                    owner = name
            if owner is not None:
                result[owner].append(text)
        return result


# --- what a teacher does, and what must be heard at each step ---
#
# Each step: a name, the keys, the texts that must be among what Orca said
# (each a part of one utterance or of several said one after the other),
# texts that must not be said, and texts that must be said exactly once.
# A step with `until` presses its keys again, up to `tries` times, until
# that text has been said (moving through the lines of flat review); all
# that was said on the way counts as the step's.

def Step(name, keys, hear=(), never=(), once=(), until=None, tries=1):
    return {"name": name, "keys": keys, "hear": list(hear), "never": list(never), "once": list(once),
            "until": until, "tries": tries}


# Orca's review of the window as it is laid out, line by line (the keypad
# of Orca's desktop layout, Insert being Orca's key), down to the picture,
# which is then read as an object with its description. The group list is
# reviewed by its entry, as it is shown.
def ReviewThePicture(name, group, description):
    return [
        Step("%s: flat review on" % name, ["KP_Subtract"]),
        Step("%s: to the top line" % name, ["Insert+KP_Home"]),
        # The caption panels are panes of the window, not windows of their
        # own ("Rahmen").
        Step("%s: line by line to the picture" % name, ["KP_Page_Up"], [group, "a/pm", "Beugungsbild"], never=["Rahmen"],
             until="Beugungsbild", tries=20),
        Step("%s: the picture" % name, ["Insert+KP_Begin"], ["Beugungsbild Bild", description]),
        Step("%s: flat review off" % name, ["KP_Subtract"]),
    ]


TAB_WALK = [
    Step("Tab to the lattice grid", ["Tab"], ["Gitterparameter", "a 900 Pikometer"]),
    Step("Tab to the reciprocal grid", ["Tab"], ["reziproke Gitterparameter"]),
    Step("Tab to the check box", ["Tab"], ["Achsen zeichnen"]),
    Step("Tab to the quit button", ["Tab"], ["Programm beenden"]),
    # The whole number, selected, and its decimal-comma form; not the
    # selection on its own before the edit is named.
    Step("Tab to the limit", ["Tab"], ["max. sin(Theta)/Lambda Text", "0.4 ausgewählt", "0,4"], once=["ausgewählt"]),
    # Each group's caption once, as the box the item stands in.
    Step("Tab to the wavelength", ["Tab"], ["Wellenlänge", "70,926 Pikometer, Molybdän K alpha 1"],
         never=["nicht mehr ausgewählt"], once=["Wellenlänge"]),
    Step("Tab to the groups", ["Tab"], ["Raumgruppe", "monoklin, Nummer 3, P 1 2 1"]),
    Step("Tab to the resolution", ["Tab"], ["Auflösung", "normal"], once=["Auflösung"]),
    # Empty, and still named on its first visit.
    Step("Tab to the free text", ["Tab"], ["freier Text Text"]),
    Step("Tab to the presentation", ["Tab"], ["Darstellung als", "Aufgabe"], once=["Darstellung als"]),
    Step("Tab to the structure number", ["Tab"], ["Struktur (= Parametersatz) Nr. Text", "1 ausgewählt"]),
    Step("Tab to the spinner", ["Tab"], ["Struktur (= Parametersatz) Nr.", "1"], never=["nicht mehr ausgewählt"]),
    Step("Tab to the layers", ["Tab"], ["Ebenen generieren", "hk0, h0L, 0kL"], once=["Ebenen generieren"]),
    Step("Tab round to the button", ["Tab"], ["Bilder generieren"]),
]

# Each cell by its caption and its value, the number with its decimal comma.
LATTICE = [
    Step("Tab into the lattice grid", ["Tab"], ["a 900 Pikometer"]),
    Step("Down to b", ["Down"], ["b 1100 Pikometer"]),
    Step("Down to c", ["Down"], ["c 1350 Pikometer"]),
    Step("Down to alpha", ["Down"], ["Alpha 90,0 Grad"]),
    Step("Down to beta", ["Down"], ["Beta 110,0 Grad"], never=["Alpha"]),
    Step("Down to gamma", ["Down"], ["Gamma 90,0 Grad"]),
    Step("Up to beta", ["Up"], ["Beta 110,0 Grad"]),
    # Orca's "where am I" names the row by its caption; the one column has
    # no header of its own (Qt would number both).
    Step("where am I on beta", ["KP_Enter"], ["Tabelle. | Beta. | Tabellenzelle", "Zeile 5 von 6"],
         never=["| 1. |", "| 5. |"]),
    Step("Shift+Tab out of the grid", ["shift+Tab"], ["Bilder generieren"]),
]

RECIPROCAL = [
    Step("a run with the defaults", ["space"], ["Bilder in der Zwischenablage!"]),
] + ReviewThePicture("exercise", "monoklin, Nummer 3, P 1 2 1", "Aufgabe: Ebenen hk0, h0L, 0kL, Raumgruppe verborgen") + [
    Step("Tab Tab into the reciprocal grid", ["Tab", "Tab"], ["reziproke Gitterparameter", "a Stern 0,08386"],
         never=["2 Spalten", "Spalte 1"]),
    Step("Down to b*", ["Down"], ["b Stern 0,06448"]),
    Step("Down to c*", ["Down"], ["c Stern 0,05591"]),
    Step("Down to alpha*", ["Down"], ["Alpha Stern 90,0 Grad"]),
    Step("Down to beta*", ["Down"], ["Beta Stern 70,0 Grad"]),
    Step("Down to gamma*", ["Down"], ["Gamma Stern 90,0 Grad"]),
    # At the edges the cell is said again.
    Step("Down at the last row", ["Down"], ["Gamma Stern 90,0 Grad"]),
    Step("Right in the one column", ["Right"], ["Gamma Stern 90,0 Grad"]),
    Step("back to the button", ["shift+Tab", "shift+Tab"], ["Bilder generieren"]),
]

CHANGES = [
    Step("Tab to the groups again", ["Tab"] * 7, ["Raumgruppe", "P 1 2 1"]),
    Step("Down to the next group", ["Down"], ["P 1 21 1"]),
    Step("Tab to the structure number again", ["Tab"] * 4, ["Struktur (= Parametersatz) Nr."]),
    Step("Up in the structure number", ["Up"], ["Nummer 2"]),
    Step("Tab to the spinner again", ["Tab"], ["Struktur (= Parametersatz) Nr. 2"]),
    Step("Up on the spinner", ["Up"], ["3"]),
    Step("Tab round to the button again", ["Tab", "Tab"], ["Bilder generieren"]),
]

MESSAGES = [
    # A limit with a decimal comma: the whole message, no notice, and the
    # focus back on the limit.
    Step("Tab to the limit once more", ["Tab"] * 5, ["max. sin(Theta)/Lambda"]),
    Step("type 0,4", ["ctrl+a", "0", "comma", "4"]),
    Step("Shift+Tab back to the button", ["shift+Tab"] * 5, ["Bilder generieren"]),
    Step("a run with 0,4", ["Return"], ["'0,4' ist kein gültiger Gleitkommawert."],
         never=["Bilder in der Zwischenablage!"]),
    Step("close the message on 0,4", ["Return"], ["max. sin(Theta)/Lambda"]),
    Step("type 0.4", ["ctrl+a", "0", "period", "4"]),
    # A cell with a decimal comma: the focus back on that cell.
    Step("Shift+Tab to the button once more", ["shift+Tab"] * 5, ["Bilder generieren"]),
    Step("Tab into the lattice grid again", ["Tab"], ["Beta 110,0 Grad"]),
    # The editor that typing opens is named by what the cell holds.
    Step("type 9", ["9"], ["Beta in Grad"]),
    Step("type 0,0", ["0", "comma", "0", "Return"]),
    Step("Shift+Tab out of the grid again", ["shift+Tab"], ["Bilder generieren"]),
    Step("a run with 90,0", ["Return"], ["Gitterparameter-Test: 90,0 ist keine gültige Zahl"]),
    Step("close the message on 90,0", ["Return"], ["Beta 90,0 Grad"]),
    Step("type 1", ["1"], ["Beta in Grad"]),
    Step("type 10.0", ["1", "0", "period", "0", "Return"]),
    # An orthorhombic group forces the angles: the changed cell is said.
    Step("Shift+Tab to the button a third time", ["shift+Tab"], ["Bilder generieren"]),
    Step("Tab to the groups a third time", ["Tab"] * 7, ["Raumgruppe", "P 1 21 1"]),
    Step("Down to the first orthorhombic group", ["Down"] * 12, ["orthorhombisch, Nummer 16, P 2 2 2"]),
    Step("Shift+Tab to the button a fourth time", ["shift+Tab"] * 7, ["Bilder generieren"]),
    Step("an orthorhombic run", ["Return"], ["Beta 90,0 Grad", "Bilder in der Zwischenablage!"]),
]

# The solution's picture names its structure number and its group.
SOLUTION = [
    Step("Tab to the presentation again", ["Tab"] * 10, ["Darstellung als", "Aufgabe"]),
    Step("Down to the solution", ["Down"], ["Lösung"]),
    Step("Shift+Tab to the button a fifth time", ["shift+Tab"] * 10, ["Bilder generieren"]),
    Step("a run for the solution", ["Return"], ["Bilder in der Zwischenablage!"]),
] + ReviewThePicture("solution", "orthorhombisch, Nummer 16, P 2 2 2",
                    "Lösung: Ebenen hk0, h0L, 0kL, Struktur Nummer 3, orthorhombisch, Nummer 16, P 2 2 2")


# The class-set dialog, opened from anywhere in the window: its paper format
# is heard with its entry.
CLASS_SET = [
    Step("Ctrl+K for a class set", ["ctrl+k"], ["Klassensatz", "Strukturnummern von"]),
    Step("Tab to the paper format", ["Tab"] * 3, ["Papierformat", "A4"]),
    Step("Escape from the class set", ["Escape"], ["Bilder generieren"]),
]


def run_steps(session, steps):
    for step in steps:
        for _ in range(step["tries"]):
            said = session.step(step["name"], step["keys"], [] if step["until"] else step["hear"])
            if not step["until"] or step["until"] in said:
                break


def check_steps(steps, heard, record):
    for step in steps:
        said = heard.get(step["name"], [])
        text = " | ".join(said)
        if record:
            print("%-40s %s" % (step["name"], text), flush=True)
            continue
        for part in step["hear"]:
            e2e.check(part in text, "%s: %r not heard; Orca said %r" % (step["name"], part, text))
        for part in step["never"]:
            e2e.check(part not in text, "%s: %r heard; Orca said %r" % (step["name"], part, text))
        for part in step["once"]:
            e2e.check(text.count(part) == 1, "%s: %r heard %d times; Orca said %r"
                      % (step["name"], part, text.count(part), text))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--record", action="store_true")
    args = parser.parse_args()
    # CTest's skip code, from tests/support/skip_code.sh through require_tools.sh.
    skip_code = int(os.environ["BEUGUNGSBILDER_SKIP_CODE"])
    missing = e2e.missing_tools(TOOLS)
    if missing:
        print("skipped: not installed:", " ".join(missing), "(bash tools/install_dependencies.sh installs them)")
        return skip_code
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
    if "de_de.utf8" not in locales:
        print("skipped: no German locale (bash tools/install_dependencies.sh --tests makes it)")
        return skip_code
    # Orca runs once per user on a machine: it refuses to start beside
    # another Orca of the same user. Test runs in parallel (other build
    # trees, other checkouts) take turns, and each waits for any other Orca
    # of the user to end; one that runs on makes the test skip.
    turn = open(ORCA_LOCK, "a")
    deadline = time.monotonic() + TURN_SECONDS
    holding = False
    while True:
        if not holding:
            try:
                fcntl.flock(turn, fcntl.LOCK_EX | fcntl.LOCK_NB)
                holding = True
            except BlockingIOError:
                pass
        other = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True).returncode == 0
        if holding and not other:
            break
        if time.monotonic() > deadline:
            print("skipped: another Orca of this user ran for more than %d s, and Orca runs once per user"
                  % TURN_SECONDS)
            return skip_code
        time.sleep(1)
    args.program = os.path.abspath(args.program)
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)

    e2e.bound_whole_test(OVERALL_SECONDS, "the screen-reader test")

    session = ScreenReaderSession(args.work)
    plan = TAB_WALK + LATTICE + RECIPROCAL + CHANGES + MESSAGES + SOLUTION + CLASS_SET
    heard = {}
    try:
        session.start_desktop()
        session.start_program(args.program)
        session.steps.append(("start", time.time() - 30))
        session.wait_for_speech(lambda said: "Bilder generieren" in said, "the first stop to be named", 20)
        run_steps(session, plan)
    except Exception as error:
        e2e.failures.append(str(error))
        print("FAILED:", error, flush=True)
    finally:
        signal.alarm(0)
        # What Orca said up to here, also after a failure, to see where it went wrong.
        try:
            if getattr(session, "orca", None) is not None:
                session.stop_orca()
                heard = session.utterances()
        except Exception as error:
            e2e.failures.append("Orca's debug file: %s" % error)
        session.close()

    check_steps([step for step in plan if step["name"] in heard], heard, args.record)
    return e2e.report(args.work, "screen-reader test passed")


if __name__ == "__main__":
    sys.exit(main())
