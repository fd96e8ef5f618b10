"""Drives the calcolina program the way a user or a screen reader does: through the
accessibility tree (AT-SPI) and, where a real key press is needed, through xdotool.

Every wait is bounded; a failed wait raises AssertionError with what was looked for.
"""

import ctypes
import ctypes.util
import os
import signal
import subprocess
import time

import warnings

warnings.filterwarnings("ignore", category=DeprecationWarning)
import pyatspi  # noqa: E402

DEFAULT_WAIT = 10.0
POLL = 0.05

ROLE_ALIASES = {
    # Accepted role names for what a test asks for; toolkits differ in the details.
    "text": {"text", "entry", "password text", "paragraph", "document text", "terminal"},
    "push button": {"push button", "button", "toggle button"},
    "check box": {"check box", "check menu item"},
    "page tab": {"page tab"},
    "dialog": {"dialog", "alert", "file chooser", "frame", "window"},
    "alert": {"alert", "dialog"},
    "spin button": {"spin button", "date editor", "combo box", "text", "entry"},
}


class DriverError(AssertionError):
    pass


def wait_until(predicate, timeout=DEFAULT_WAIT, what="condition"):
    """Polls predicate() until it returns a true value; returns that value."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except (DriverError, LookupError):
            raise
        except Exception as error:  # the tree changes under our feet: retry
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise DriverError(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(POLL)


def _role(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return ""


def _name(acc):
    try:
        return acc.name or ""
    except Exception:
        return ""


def states(acc):
    try:
        return set(acc.getState().getStates())
    except Exception:
        return set()


def is_showing(acc):
    st = states(acc)
    return pyatspi.STATE_SHOWING in st and pyatspi.STATE_VISIBLE in st


def role_matches(acc, role):
    wanted = ROLE_ALIASES.get(role, {role})
    return _role(acc) in wanted


def walk(acc, max_depth=40):
    """Depth-first walk over the subtree of acc (acc included)."""
    stack = [(acc, 0)]
    while stack:
        node, depth = stack.pop()
        if node is None:
            continue
        yield node
        if depth >= max_depth:
            continue
        try:
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:
            children = []
        for child in reversed(children):
            stack.append((child, depth + 1))


def describe(acc, depth=0, max_depth=12):
    """A readable dump of a subtree, for failure messages."""
    lines = []

    def rec(node, d):
        if node is None or d > max_depth:
            return
        extra = ""
        try:
            extra = " text=" + repr(node.queryText().getText(0, -1))
        except Exception:
            pass
        flags = "" if is_showing(node) else " [hidden]"
        lines.append("  " * d + f"{_role(node)} {_name(node)!r}{extra}{flags}")
        try:
            for i in range(node.childCount):
                rec(node.getChildAtIndex(i), d + 1)
        except Exception:
            pass

    rec(acc, depth)
    return "\n".join(lines)


def text_of(acc):
    """The whole text of an accessible with the Text interface."""
    iface = acc.queryText()
    return iface.getText(0, -1)


def xdotool(*args, timeout=10):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True,
                            timeout=timeout)
    if result.returncode != 0:
        raise DriverError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
    return result.stdout


class App:
    """One run of the program under test, reached through its accessibility tree."""

    def __init__(self, executable=None, log_dir=None, name=None):
        self.executable = executable or os.environ["CALCOLINA_E2E_APP"]
        self.name = name or os.path.basename(self.executable)
        log_dir = log_dir or os.environ.get("CALCOLINA_E2E_FILES", "/tmp")
        self.log_path = os.path.join(log_dir, f"app-{time.monotonic_ns()}.log")
        self.proc = None
        self.node = None

    # ----- life cycle -------------------------------------------------------------------
    def start(self, timeout=20):
        log = open(self.log_path, "wb")
        self.proc = subprocess.Popen([self.executable], stdout=log, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL, start_new_session=True)
        log.close()
        self.node = wait_until(self._find_app_node, timeout,
                               f"application {self.name!r} on the accessibility bus")
        return self

    def _find_app_node(self):
        if self.proc.poll() is not None:
            raise DriverError(f"{self.name} exited with {self.proc.returncode} at start-up;"
                              f" log:\n{self.log()}")
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            try:
                if app.get_process_id() != self.proc.pid:
                    continue
            except Exception:
                if _name(app) != self.name:
                    continue
            # ready when a window with content is there
            if app.childCount > 0:
                return app
        return None

    def log(self):
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def alive(self):
        return self.proc is not None and self.proc.poll() is None

    def stop(self):
        if self.proc is None:
            return
        if self.proc.poll() is None:
            try:
                os.kill(self.proc.pid, signal.SIGTERM)
                self.proc.wait(5)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                pass
        if self.proc.poll() is None:
            try:
                os.kill(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.proc.wait(5)

    # ----- finding things ---------------------------------------------------------------
    def windows(self):
        return [self.node.getChildAtIndex(i) for i in range(self.node.childCount)]

    def window(self, title, timeout=DEFAULT_WAIT, showing=True):
        """A top-level window of the program by its caption."""
        def look():
            for w in self.windows():
                if w is not None and _name(w) == title and (not showing or is_showing(w)):
                    return w
            return None
        return wait_until(look, timeout, f"window {title!r}"
                          + (" showing" if showing else ""))

    def window_if_showing(self, title):
        for w in self.windows():
            if w is not None and _name(w) == title and is_showing(w):
                return w
        return None

    def find(self, role, name=None, within=None, timeout=DEFAULT_WAIT, showing=True,
             index=0):
        """The index-th control of the role (and accessible name, when given) under
        `within` (default: the whole program), waiting until it is there."""
        def look():
            found = self.find_all(role, name, within, showing)
            return found[index] if len(found) > index else None
        try:
            return wait_until(look, timeout, f"{role} {name!r}")
        except DriverError as error:
            root = within if within is not None else self.node
            raise DriverError(f"{error}\nTree:\n{describe(root)}") from None

    def find_all(self, role, name=None, within=None, showing=True):
        root = within if within is not None else self.node
        out = []
        for node in walk(root):
            if not role_matches(node, role):
                continue
            if name is not None and _name(node) != name:
                continue
            if showing and not is_showing(node):
                continue
            out.append(node)
        return out

    def exists(self, role, name=None, within=None, showing=True):
        return bool(self.find_all(role, name, within, showing))

    # ----- acting -----------------------------------------------------------------------
    def do_action(self, acc, *names):
        """Runs the first action of acc whose name is one of names (case-insensitive)."""
        action = acc.queryAction()
        available = [action.getName(i) for i in range(action.nActions)]
        for wanted in names:
            for i, have in enumerate(available):
                if have.lower() == wanted.lower():
                    action.doAction(i)
                    return have
        raise DriverError(f"{_role(acc)} {_name(acc)!r} offers {available}, not {names}")

    def press(self, acc):
        self.do_action(acc, "press", "click", "activate")

    def checked(self, acc):
        return pyatspi.STATE_CHECKED in states(acc)

    def set_checked(self, acc, value):
        """Ticks or unticks a check box as the user does: one click, only when needed."""
        if self.checked(acc) == value:
            return
        self.click(acc)
        wait_until(lambda: self.checked(acc) == value, DEFAULT_WAIT,
                   f"check box {_name(acc)!r} to become {'checked' if value else 'unchecked'}")

    def select_tab(self, name, within=None):
        """Brings the tab with that caption to the front, as a click on it does."""
        tab = self.find("page tab", name, within)
        tab_list = tab.parent
        self.do_action(tab, "press", "click", "switch", "activate")
        # The tab list is named after its current tab.
        wait_until(lambda: _name(tab_list) == name
                   or pyatspi.STATE_SELECTED in states(tab),
                   DEFAULT_WAIT, f"tab {name!r} in front")
        return tab

    def set_text(self, acc, text):
        """Replaces the whole text of an editable field through the EditableText interface."""
        acc.queryEditableText().setTextContents(text)
        wait_until(lambda: text_of(acc) == text, DEFAULT_WAIT,
                   f"text of {_name(acc)!r} to read {text!r} (reads {text_of(acc)!r})")

    def text(self, acc):
        return text_of(acc)

    def wait_text(self, acc, expected, timeout=DEFAULT_WAIT):
        """Waits until the text of acc reads expected; fails showing what it reads."""
        try:
            wait_until(lambda: text_of(acc) == expected, timeout, "text")
        except DriverError:
            raise DriverError(f"{_role(acc)} {_name(acc)!r} reads {text_of(acc)!r}, "
                              f"expected {expected!r}") from None

    # ----- the real keyboard and mouse --------------------------------------------------
    def x_window_of(self, acc):
        """The X window id of the top-level window that holds acc."""
        top = acc
        while top.parent is not None and _role(top.parent) != "application":
            top = top.parent
        title = _name(top)
        out = xdotool("search", "--all", "--onlyvisible", "--pid", str(self.proc.pid),
                      "--name", "^" + _regex_escape(title) + "$")
        ids = [line for line in out.split() if line.strip()]
        if not ids:
            raise DriverError(f"no X window titled {title!r}")
        return ids[-1]

    def center(self, acc):
        comp = acc.queryComponent()
        x, y, w, h = comp.getExtents(pyatspi.DESKTOP_COORDS)
        return x + w // 2, y + h // 2

    def click(self, acc):
        """A real left click in the middle of the control."""
        wid = self.x_window_of(acc)
        xdotool("windowraise", wid)
        x, y = self.center(acc)
        # One xdotool run keeps the move and the click in order. (No --sync: it waits for
        # a motion that never comes when the pointer is already there.)
        xdotool("mousemove", str(x), str(y), "click", "1")

    def focus(self, acc):
        """Gives acc the keyboard focus: its window gets the X input focus, then the control
        the focus within it (by a click, as the user would)."""
        wid = self.x_window_of(acc)
        xdotool("windowraise", wid)
        xdotool("windowfocus", "--sync", wid)
        try:
            acc.queryComponent().grabFocus()
        except Exception:
            pass
        if pyatspi.STATE_FOCUSED not in states(acc):
            self.click(acc)
        wait_until(lambda: pyatspi.STATE_FOCUSED in states(acc), DEFAULT_WAIT,
                   f"focus in {_role(acc)} {_name(acc)!r}")

    def close_window(self, window):
        """Closes a top-level window with the window manager's close request."""
        send_wm_delete(self.x_window_of(window))

    def key(self, *keys):
        xdotool("key", "--delay", "30", *keys)

    def type(self, text):
        xdotool("type", "--delay", "30", text)


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_wm_delete(window_id):
    """Asks a top-level window to close, as a window manager's close button does
    (a WM_DELETE_WINDOW client message)."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        raise DriverError("cannot open the X display")
    try:
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.send_event = 1
        event.xclient.display = display
        event.xclient.window = int(window_id)
        event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        if not xlib.XSendEvent(display, int(window_id), 0, 0, ctypes.byref(event)):
            raise DriverError("XSendEvent failed")
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)


def _regex_escape(text):
    special = set(".^$*+?()[]{}|\\")
    return "".join("\\" + c if c in special else c for c in text)
