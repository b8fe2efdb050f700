"""What the end-to-end tests share.

A private X server and every process started in it, ended on the way out
(by process group, and by the kernel should the test be killed outright);
the program's window and where its controls sit, read from the window
itself (e2e_reference controls); input through xdotool; the clipboard
through xclip; bounded waits; and the checks of a picture against the one
the program's own steps draw without a window (e2e_reference).
"""

import ctypes
import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib

STEP_SECONDS = 20
SCREEN = (1280, 1024)
PROGRAM_TITLE = "Beugungsbilder"
AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Qt takes a click on a radio item only on its indicator and caption: the
# test clicks this far into the item, where its caption begins.
RADIO_CAPTION_OFFSET = 20


class Failure(Exception):
    pass


class Watchdog(Exception):
    pass


def die_with_parent():
    """Runs in each child before it starts: should the test be killed
    outright, with no chance to clean up, the kernel ends the child too."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def bound_whole_test(seconds, what):
    """Turns the test's time limit, and CTest's or a user's signal to stop,
    into a Watchdog raised where the test stands, so that its cleanup runs."""
    def on_alarm(signum, frame):
        raise Watchdog("%s took longer than %d s" % (what, seconds))

    def on_term(signum, frame):
        raise Watchdog("stopped by signal %d" % signum)
    signal.signal(signal.SIGALRM, on_alarm)
    signal.signal(signal.SIGTERM, on_term)
    signal.signal(signal.SIGHUP, on_term)
    signal.alarm(seconds)


def wait_for(probe, what, session=None, seconds=STEP_SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            detail = session.log("program.log") if session else ""
            raise Failure("timed out waiting for %s\n%s" % (what, detail))
        time.sleep(0.2)


def settle(probe, seconds=10):
    """Waits a little for what the accessibility bus reports to catch up."""
    deadline = time.monotonic() + seconds
    while not probe() and time.monotonic() < deadline:
        time.sleep(0.1)


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)
    return condition


# --- where the window's controls sit ---

class Controls:
    """The window's controls by object name, as the window places them:
    `rect(name)` in pixels of the client area, `cell(grid, row)` for a row
    of a grid, `point(name)` where a click on the control lands."""

    def __init__(self, reference):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        with tempfile.TemporaryDirectory() as runtime:
            os.chmod(runtime, 0o700)
            env["XDG_RUNTIME_DIR"] = runtime
            result = subprocess.run([reference, "controls"], env=env, capture_output=True, timeout=60,
                                    stdin=subprocess.DEVNULL)
        if result.returncode != 0:
            raise Failure("e2e_reference controls failed: " + result.stderr.decode(errors="replace"))
        self.rects, self.cells = {}, {}
        for line in result.stdout.decode().splitlines():
            words = line.split()
            if words[:1] == ["control"]:
                self.rects.setdefault(words[1], tuple(int(v) for v in words[2:6]))
            elif words[:1] == ["cell"]:
                self.cells[(words[1], int(words[2]))] = tuple(int(v) for v in words[3:7])
        if not self.rects:
            raise Failure("e2e_reference named no controls:\n" + result.stdout.decode(errors="replace"))

    def rect(self, name):
        if name not in self.rects:
            raise Failure("the window has no control named %s" % name)
        return self.rects[name]

    def point(self, name):
        left, top, width, height = self.rect(name)
        if "Item" in name and name.startswith("RadioGroup"):
            return (left + RADIO_CAPTION_OFFSET, top + height // 2)
        return (left + width // 2, top + height // 2)

    def cell(self, grid, row):
        left, top, width, height = self.cells[(grid, row)]
        return (left + width // 2, top + height // 2)


# --- PNG, with nothing but the standard library ---

def decode_png(data):
    """Returns (width, height, rows) with rows[y][x] = (r, g, b)."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        raise Failure("the clipboard holds no PNG (%d bytes)" % len(data))
    pos, idat, palette = 8, [], None
    width = height = depth = colour = interlace = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise Failure("unexpected PNG layout: depth %s, colour type %s" % (depth, colour))
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + predictor) & 255
        previous = line
        if colour == 3:
            rows.append([palette[v] for v in line])
        elif channels in (1, 2):
            rows.append([(line[i],) * 3 for i in range(0, stride, channels)])
        else:
            rows.append([tuple(line[i:i + 3]) for i in range(0, stride, channels)])
    return width, height, rows


class Picture:
    def __init__(self, data):
        self.width, self.height, self.rows = decode_png(data)

    def at(self, x, y):
        return self.rows[y][x]

    def black(self, x, y):
        return self.at(x, y) == (0, 0, 0)

    def white(self, x, y):
        return self.at(x, y) == (255, 255, 255)

    def same(self, other):
        return (self.width, self.height, self.rows) == (other.width, other.height, other.rows)


# --- processes ---

class Session:
    """The X server, the program and everything else started here."""

    # xdotool's pause between keys and between typed characters, and the
    # pause after each input for the window to take it.
    key_delay = 40
    type_delay = 40
    input_pause = 0.1

    def __init__(self, work, controls=None):
        self.work = work
        self.controls = controls
        self.processes = []
        self.env = None
        self.program = None
        self.window = None
        self.origin = (0, 0)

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
        deadline = time.monotonic() + 5
        for process in reversed(self.processes):
            try:
                process.wait(timeout=max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait(timeout=5)
        self.processes.clear()

    def start_x_server(self):
        """A private X server, which picks a free display itself; the
        environment for the programs started in it leaves out every outer
        display, bus and platform choice."""
        read_end, write_end = os.pipe()
        server = self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN,
                             "-nolisten", "tcp", "-noreset"], "xvfb.log", pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + STEP_SECONDS
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or server.poll() is not None:
                os.close(read_end)
                raise Failure("Xvfb did not start: " + self.log("xvfb.log"))
            try:
                chunk = os.read(read_end, 16)
            except BlockingIOError:
                chunk = None
            if chunk == b"":
                break
            if chunk:
                number += chunk
            else:
                time.sleep(0.05)
        os.close(read_end)
        display = ":" + number.decode().strip()
        runtime = tempfile.mkdtemp(prefix="runtime-", dir=self.work)
        os.chmod(runtime, 0o700)
        self.env = {key: value for key, value in os.environ.items()
                    if key not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS")}
        self.env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
        # Leaks inside the toolkit and the X libraries are not this program's.
        self.env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        print("X server on", display, flush=True)

    def make_home(self, name="home"):
        """A home folder of the test's own, so that nothing of the user's
        settings (or of another run's) comes in."""
        home = os.path.join(self.work, name)
        os.makedirs(home, exist_ok=True)
        self.env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"))
        return home

    def start_session_bus(self):
        """A private session bus with the accessibility bus on it."""
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], "dbus.log")
        address = wait_for(lambda: self.log("dbus.log").strip(), "the session bus", self)
        if bus.poll() is not None:
            raise Failure("dbus-daemon ended: " + address)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address.splitlines()[0]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        self.spawn([AT_SPI_BUS_LAUNCHER, "--launch-immediately"], "at-spi.log", env=self.env)

    def log_text(self, name):
        try:
            with open(os.path.join(self.work, name), "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    def log(self, name):
        return self.log_text(name)[-3000:]

    def run(self, args, check=True, timeout=STEP_SECONDS):
        args = [str(a) for a in args]
        result = subprocess.run(args, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=timeout)
        if check and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(args), result.stderr.decode(errors="replace")))
        return result

    def xdotool(self, *args, check=True):
        return self.run(["xdotool", *args], check=check).stdout.decode().strip()

    # --- the program's windows ---

    def windows(self, title=PROGRAM_TITLE):
        """The visible windows of that title: the program's window and its message boxes."""
        return self.xdotool("search", "--onlyvisible", "--name", "^%s$" % title, check=False).split()

    def start_program(self, program, options=(), activate=False):
        """Starts the program and waits for its window; `activate` asks a
        window manager to activate it, else the window just takes the focus."""
        self.program = self.spawn([program, *options], "program.log", env=self.env, cwd=self.work)
        found = wait_for(lambda: self.windows(), "the window to appear", self)
        self.window = found[0]
        if activate:
            self.xdotool("windowactivate", "--sync", self.window)
        else:
            self.focus(self.window)
        shell = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in shell.split())
        self.origin = (int(values["X"]), int(values["Y"]))
        self.size = (int(values["WIDTH"]), int(values["HEIGHT"]))
        print("window", self.window, "at", self.origin, flush=True)

    def alive(self):
        if self.program.poll() is not None:
            raise Failure("the program ended with status %s:\n%s" % (self.program.returncode,
                                                                      self.log("program.log")))

    def wait(self, what, probe, seconds=STEP_SECONDS):
        """Waits for `probe` while the program runs: its end fails at once."""
        def running_probe():
            self.alive()
            return probe()
        return wait_for(running_probe, what, self, seconds)

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window)

    def click(self, point, double=False, button=1):
        """Clicks a point of the client area, or the control of that object name."""
        self.alive()
        if isinstance(point, str):
            point = self.controls.point(point)
        x, y = self.origin[0] + point[0], self.origin[1] + point[1]
        self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("click", "--repeat", 2 if double else 1, "--delay", 80, button)
        time.sleep(0.2)

    def keys(self, *keys):
        self.alive()
        self.xdotool("key", "--delay", self.key_delay, *keys)
        time.sleep(self.input_pause)

    def type(self, text):
        self.alive()
        self.xdotool("type", "--delay", self.type_delay, text)
        time.sleep(self.input_pause)

    def replace_edit(self, control, text):
        self.click(control)
        self.keys("ctrl+a")
        self.type(text)

    def save_in_dialog(self, title, path, typed=None):
        """Types the file name (`typed`, else `path`) into the save dialog of
        that title once it is up and presses Enter; waits for the file and
        for every dialog to close, and gives the keyboard back to the window."""
        dialog = wait_for(lambda: self.windows(title), "the dialog " + title, self)
        self.focus(dialog[0])
        time.sleep(0.3)
        self.keys("ctrl+a")
        self.type(typed or path)
        self.keys("Return")
        wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0, "the file " + path, self)
        wait_for(lambda: len(self.windows()) == 1 and not self.windows(title), "the dialogs to close", self)
        self.focus(self.window)

    # --- the clipboard ---

    def clipboard(self, target):
        result = self.run(["xclip", "-selection", "clipboard", "-t", target, "-o"], check=False, timeout=10)
        return result.stdout if result.returncode == 0 else None

    def generate_picture(self, previous):
        """Clicks "Bilder generieren" and returns the new picture's PNG."""
        self.click("Button1")
        return self.new_picture(previous)

    def new_picture(self, previous):
        def fresh():
            self.alive()
            if len(self.windows()) > 1:
                raise Failure("a message box came up instead of a picture:\n" + self.read_box_text())
            data = self.clipboard("image/png")
            return data if data and data != previous else None
        return wait_for(fresh, "a new picture on the clipboard", self)

    def read_box_text(self):
        box = [w for w in self.windows() if w != self.window]
        if not box:
            return ""
        self.focus(box[0])
        self.keys("ctrl+c")
        text = wait_for(lambda: self.clipboard("UTF8_STRING"), "the box's text on the clipboard", self)
        return text.decode("utf-8", errors="replace")


# --- what the picture must show ---

def reference(args, work, name, settings):
    """Runs the program's steps without a window; returns their picture and reflections."""
    path = os.path.join(work, name + "-reference.png")
    pairs = ["%s=%s" % item for item in settings.items()]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=tempfile.mkdtemp(dir=work))
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    result = subprocess.run([args.reference, *pairs, "picture=" + path], env=env, capture_output=True,
                            timeout=60, stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        raise Failure("e2e_reference failed: " + result.stderr.decode(errors="replace"))
    reflections, maxspot, size = [], None, None
    for line in result.stdout.decode().splitlines():
        word, _, rest = line.partition(" ")
        if word == "reflection":
            x, y, relative = rest.split()
            reflections.append((int(x), int(y), float(relative)))
        elif word == "maxspot":
            maxspot = float(rest)
        elif word == "size":
            size = tuple(int(v) for v in rest.split())
        elif word in ("message", "error"):
            raise Failure("the reference run ended with %s %s" % (word, rest))
    with open(path, "rb") as f:
        return Picture(f.read()), reflections, maxspot, size


def check_picture(name, data, expected, work):
    with open(os.path.join(work, name + ".png"), "wb") as f:
        f.write(data)
    picture = Picture(data)
    drawn, reflections, maxspot, size = expected
    factor = 2 if size == (1600, 1000) else 1
    print("%s: %d × %d, %d reflections" % (name, picture.width, picture.height, len(reflections)), flush=True)
    if not check((picture.width, picture.height) == (800 * factor, 500 * factor) == size,
                 "%s: picture size %d × %d, reference %s" % (name, picture.width, picture.height, size)):
        return

    # The three limit circles touch their bounding boxes at the middle of
    # each side; a few pixels outside, the picture is white.
    corners = {1: [(13, 382, 253, 142), (280, 382, 520, 142), (547, 382, 787, 142)],
               2: [(27, 764, 507, 284), (560, 764, 1040, 284), (1093, 764, 1573, 284)]}[factor]
    for left, bottom, right, top in corners:
        cx, cy = (left + right) // 2, (top + bottom) // 2
        for x, y, ox, oy in ((left, cy, -3, 0), (right, cy, 3, 0), (cx, top, 0, -3), (cx, bottom, 0, 3)):
            check(picture.black(x, y), "%s: limit circle at (%d, %d) is %s" % (name, x, y, picture.at(x, y)))
            check(picture.white(x + ox, y + oy),
                  "%s: outside the circle at (%d, %d) is %s" % (name, x + ox, y + oy, picture.at(x + ox, y + oy)))

    # Every spot of a radius of two pixels or more is black at its centre.
    checked = 0
    for x, y, relative in reflections:
        if relative * maxspot >= 2.0:
            checked += 1
            check(picture.black(x, y), "%s: spot at (%d, %d) is %s" % (name, x, y, picture.at(x, y)))
    check(checked > 0, "%s: no spot large enough to look at" % name)

    # The credit stands flush in the bottom-right corner.
    w, h = picture.width, picture.height
    ink = [(x, y) for y in range(h - 20 * factor, h) for x in range(w - 130 * factor, w) if not picture.white(x, y)]
    check(len(ink) > 40 * factor, "%s: no credit in the bottom-right corner" % name)
    if ink:
        check(max(x for x, _ in ink) >= w - 10 * factor, "%s: credit ends %d pixels before the right edge"
              % (name, w - 1 - max(x for x, _ in ink)))
        check(max(y for _, y in ink) >= h - 6 * factor, "%s: credit stands above the bottom edge" % name)

    # And the whole picture is the one the program's steps draw.
    differing = [(x, y) for y in range(h) for x in range(w) if picture.at(x, y) != drawn.at(x, y)]
    check(not differing, "%s: %d pixels differ from the reference picture, first at %s"
          % (name, len(differing), differing[:5]))


def missing_tools(tools):
    return [tool for tool in tools if not shutil.which(tool)]


def report(work, passed_text):
    """Prints the outcome and returns the test's exit code."""
    if failures:
        print("%d check(s) failed; pictures and logs in %s" % (len(failures), work))
        return 1
    print(passed_text)
    return 0
