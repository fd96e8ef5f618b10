"""What the end-to-end tests share: starting calcolina for a test, the summaries window,
message boxes and the file dialogs, reached as a user or a screen reader reaches them."""

import os
from pathlib import Path
import tempfile
import unittest

import pyatspi

from atspi_driver import (App, DEFAULT_WAIT, DriverError, _name, _role, describe,
                          is_showing, states, text_of, wait_until)

APP_TITLE = "calcolina"          # error boxes and the deadline dialog are captioned so
MAIN_CAPTION = "Calcolina"
SUMMARIES_CAPTION = "Riepiloghi"


def summary_file(name):
    """A written summary as appended (leading empty line and final line break included), kept
    in a data file that the C++ tests read too."""
    return (Path(__file__).resolve().parent.parent / "data" / name).read_text(encoding="utf-8")


def normalise_lines(text):
    """Line breaks of the rich-text control as the accessibility layer gives them."""
    return text.replace("\r\n", "\n").replace("\r", "\n").replace("\u2029", "\n") \
        .replace("\u2028", "\n")


class CalcolinaTest(unittest.TestCase):
    """Starts a fresh calcolina for every test and ends it afterwards."""

    app_may_end = False
    maxDiff = None

    def setUp(self):
        self.app = App()
        self.addCleanup(self._stop)
        self.app.start()
        self.main = self.app.window(MAIN_CAPTION)

    def _stop(self):
        alive = self.app.alive()
        log = self.app.log()
        self.app.stop()
        if not alive and not self.app_may_end:
            self.fail(f"calcolina ended during the test; its output:\n{log}")

    # ----- the main window --------------------------------------------------------------
    def field(self, name, within=None):
        return self.app.find("text", name, within or self.main)

    def button(self, caption, within=None):
        return self.app.find("push button", caption, within or self.main)

    def check_box(self, caption, within=None, showing=True):
        return self.app.find("check box", caption, within or self.main, showing=showing)

    def type_into(self, field, text, clear=True):
        """Types text into a field with real key presses, as the user does. With clear, the
        field is emptied first (as selecting its text and deleting it would)."""
        if clear:
            self.app.set_text(field, "")
        self.app.focus(field)
        self.app.key("End")
        self.app.type(text)

    def type_date(self, field, digits):
        """Types the eight digits of a date into an untouched masked date field."""
        self.app.focus(field)
        self.app.key("Home")
        self.app.type(digits)

    # ----- message boxes ----------------------------------------------------------------
    def message_box(self, timeout=DEFAULT_WAIT):
        """The modal message box or dialog that is showing, captioned with the program's
        title: (box, text of its message)."""
        def look():
            for w in self.app.windows():
                if w is not None and _role(w) in ("alert", "dialog") and is_showing(w) \
                        and _name(w) == APP_TITLE:
                    return w
            return None
        try:
            box = wait_until(look, timeout, f"message box captioned {APP_TITLE!r}")
        except DriverError as error:
            raise DriverError(f"{error}\nWindows:\n" + "\n".join(
                describe(w, max_depth=3) for w in self.app.windows() if w is not None)) \
                from None
        labels = [_name(n) for n in self.app.find_all("label", within=box)]
        labels = [t for t in labels if t]
        message = labels[0] if len(labels) == 1 else "\n".join(labels)
        return box, message

    def has_icon(self, box):
        """Whether the box shows a picture (the error icon)."""
        for node in self.app.find_all("image", within=box):
            try:
                _, _, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            except Exception:
                continue
            if w > 0 and h > 0:
                return True
        return False

    def close_message_box(self, box):
        self.app.press(self.app.find("push button", "OK", within=box))
        wait_until(lambda: not is_showing(box) or box not in self.app.windows(),
                   DEFAULT_WAIT, "message box to close")

    def expect_message(self, expected, icon=None, timeout=DEFAULT_WAIT):
        """Waits for the message box captioned with the program's title, closes it with
        OK and checks its text and, when icon is given, whether it shows an icon."""
        box, message = self.message_box(timeout)
        shows_icon = self.has_icon(box)
        self.close_message_box(box)
        self.assertEqual(message, expected)
        if icon is not None:
            self.assertEqual(shows_icon, icon,
                             "error boxes show the error icon, the deadline dialog none")

    def expect_error(self, expected):
        """The error display: a message box with the error icon."""
        self.expect_message(expected, icon=True)

    def no_message_box(self):
        for w in self.app.windows():
            if w is not None and _role(w) in ("alert", "dialog") and is_showing(w):
                self.fail(f"unexpected {_role(w)} {_name(w)!r}:\n{describe(w)}")

    # ----- the summaries window ---------------------------------------------------------
    def summaries_showing(self):
        return self.app.window_if_showing(SUMMARIES_CAPTION) is not None

    def summaries(self):
        """The summaries window, which must be showing."""
        return self.app.window(SUMMARIES_CAPTION)

    def re1(self):
        return self.app.find("text", "Riepiloghi", self.summaries())

    def summary_text(self):
        return normalise_lines(text_of(self.re1()))

    def wait_summary_text(self, expected, timeout=DEFAULT_WAIT):
        """Waits until the summaries text reads expected; asserts equality on time-out so
        that the difference is shown."""
        try:
            wait_until(lambda: self.summary_text() == expected, timeout,
                       "summaries text")
        except DriverError:
            pass
        self.assertEqual(self.summary_text(), expected)

    # ----- file dialogs -----------------------------------------------------------------
    def file_dialog(self):
        def look():
            for w in self.app.windows():
                if w is not None and _role(w) in ("dialog", "file chooser") and is_showing(w) \
                        and _name(w) not in (APP_TITLE, MAIN_CAPTION, SUMMARIES_CAPTION):
                    return w
            return None
        return wait_until(look, DEFAULT_WAIT, "file dialog")

    def file_name_field(self, dialog):
        candidates = []
        for node in self.app.find_all("text", within=dialog):
            st = states(node)
            if pyatspi.STATE_EDITABLE not in st:
                continue
            parent_role = _role(node.parent) if node.parent is not None else ""
            if parent_role == "combo box":
                continue
            candidates.append(node)
        named = [n for n in candidates if "file" in _name(n).lower()
                 or "nome" in _name(n).lower()]
        chosen = named or candidates
        if not chosen:
            raise DriverError("no file name field in the file dialog:\n" + describe(dialog))
        return chosen[0]

    def choose_file(self, path):
        """In the open or save dialog that is showing: types the path into the file name
        field and confirms it with Enter."""
        dialog = self.file_dialog()
        name_field = self.file_name_field(dialog)
        self.app.set_text(name_field, "")
        self.app.focus(name_field)
        self.app.type(path)
        wait_until(lambda: text_of(name_field) == path, DEFAULT_WAIT,
                   f"file name field to read {path!r}")
        self.app.key("Return")
        wait_until(lambda: not is_showing(dialog) or dialog not in self.app.windows(),
                   DEFAULT_WAIT, "file dialog to close")

    def scratch_dir(self):
        base = os.environ.get("CALCOLINA_E2E_FILES") or tempfile.gettempdir()
        path = tempfile.mkdtemp(prefix=self.id().rsplit(".", 1)[-1] + "-", dir=base)
        return path
