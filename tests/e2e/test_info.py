"""Where the user types: the "info" notes survive the end of the program, and "Riepiloghi" or
Ctrl+R put the keyboard in the summaries text."""

import unittest

import pyatspi

from atspi_driver import DEFAULT_WAIT, App, states, text_of, wait_until
from calcolina_ui import MAIN_CAPTION, CalcolinaTest


class WhereTheUserTypes(CalcolinaTest):

    def test_notes_survive_the_end_of_the_program(self):
        self.app.select_tab("info", self.main)
        memo = self.app.find("text", "info", self.main)
        self.app.set_text(memo, "")
        self.app.focus(memo)
        self.app.type("Udienza Rossi: portare i documenti")
        self.app.wait_text(memo, "Udienza Rossi: portare i documenti")

        # Ended as a user ends it, right after typing: nothing more is asked, nothing lost.
        self.app_may_end = True
        self.app.close_window(self.main)
        wait_until(lambda: not self.app.alive(), 10, "calcolina to end")
        self.assertEqual(self.app.proc.returncode, 0)

        self.app = App()
        self.app.start()
        self.app_may_end = False
        self.main = self.app.window(MAIN_CAPTION)
        self.app.select_tab("info", self.main)
        memo = self.app.find("text", "info", self.main)
        self.assertEqual(text_of(memo), "Udienza Rossi: portare i documenti")

    def test_ctrl_r_gives_the_summaries_text_the_keyboard(self):
        # A calculation shows the summaries and leaves the keyboard in the main window...
        self.app.select_tab("Fattura", self.main)
        self.type_into(self.field("Competenze"), "1000")
        self.app.press(self.button("Calcola"))
        wait_until(self.summaries_showing, DEFAULT_WAIT, "the summaries window")
        before = self.summary_text()
        # ...Ctrl+R gives it to the summaries text, after the last line.
        self.app.key("ctrl+r")
        # The window comes to the front, its text focused: what is typed next goes there.
        re1 = self.re1()
        wait_until(lambda: pyatspi.STATE_FOCUSED in states(re1), DEFAULT_WAIT,
                   "the summaries text focused")
        self.app.type("Nota del giorno")
        wait_until(lambda: self.summary_text().rstrip("\n").endswith("Nota del giorno"),
                   DEFAULT_WAIT, "the typed text at the end of the summaries")
        self.assertTrue(self.summary_text().startswith(before.rstrip("\n")))


if __name__ == "__main__":
    unittest.main()
