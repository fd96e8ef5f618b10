"""Keys of the windows: Ctrl+R shows the summaries window from any tab; in the summaries
window Ctrl+S, Ctrl+O, Ctrl+P and Ctrl+A do what the toolbar buttons do, whose tooltips name
the keys."""

import os
import subprocess
import unittest

from atspi_driver import DEFAULT_WAIT, _name, _role, is_showing, text_of, wait_until
from calcolina_ui import APP_TITLE, SUMMARIES_CAPTION, CalcolinaTest

TOOLBAR_KEYS = {"Salva": "Ctrl+S", "Apri": "Ctrl+O", "Stampa": "Ctrl+P", "PDF": "Ctrl+E",
                "Taglia": "Ctrl+X", "Copia": "Ctrl+C", "Incolla": "Ctrl+V", "Seleziona": "Ctrl+A"}


def default_printer():
    try:
        out = subprocess.run(["lpstat", "-d"], capture_output=True, text=True, timeout=10,
                             env=dict(os.environ, LC_ALL="C"))
    except (OSError, subprocess.TimeoutExpired):
        return None
    return out.stdout.split(":", 1)[1].strip() if "destination:" in out.stdout else None


class Keyboard(CalcolinaTest):

    def hide_summaries(self):
        self.app.close_window(self.summaries())
        wait_until(lambda: not self.summaries_showing(), DEFAULT_WAIT,
                   "the summaries window to hide")

    def test_ctrl_r_shows_the_summaries_from_every_tab(self):
        controls = {"Interessi": ("text", "Capitale"),
                    "Cambio e Date": ("spin button", "Data iniziale"),
                    "Fattura": ("text", "Competenze"), "info": ("text", "info")}
        for tab, (role, name) in controls.items():
            with self.subTest(tab=tab):
                self.app.select_tab(tab, self.main)
                self.app.focus(self.app.find(role, name, self.main))
                self.app.key("ctrl+r")
                wait_until(self.summaries_showing, DEFAULT_WAIT,
                           f"the summaries window shown by Ctrl+R on {tab}")
                self.hide_summaries()
        # On the inner tab "Cambio" too, with the focus in a field.
        self.app.select_tab("Cambio e Date", self.main)
        self.app.select_tab("Cambio", self.main)
        self.app.focus(self.field("Lire"))
        self.app.key("ctrl+r")
        wait_until(self.summaries_showing, DEFAULT_WAIT, "the summaries window")
        self.assertEqual(text_of(self.field("Lire")), "0", "Ctrl+R types nothing")

    def test_toolbar_keys_of_the_summaries_window(self):
        self.app.focus(self.field("Competenze"))
        self.app.key("ctrl+r")
        window = self.summaries()
        for caption, key in TOOLBAR_KEYS.items():
            button = self.app.find("push button", caption, window)
            self.assertIn(key, button.description,
                          f"the tooltip of {caption} names its key")

        re1 = self.re1()
        self.app.set_text(re1, "prima riga")
        self.app.focus(re1)
        self.app.key("ctrl+End")

        # Ctrl+A selects the whole text, as "Seleziona" does.
        self.app.key("ctrl+a")
        selection = re1.queryText()
        wait_until(lambda: selection.getNSelections() == 1
                   and selection.getSelection(0)[1] - selection.getSelection(0)[0]
                   >= len("prima riga"), DEFAULT_WAIT, "the whole text selected")

        # Ctrl+S saves through the save dialog, Ctrl+O loads through the open dialog.
        folder = self.scratch_dir()
        saved = os.path.join(folder, "tasti.rtf")
        self.app.key("ctrl+s")
        self.choose_file(saved)
        wait_until(lambda: os.path.exists(saved) and os.path.getsize(saved) > 0, DEFAULT_WAIT,
                   f"{saved} to be written")
        self.app.set_text(re1, "da sostituire")
        self.app.focus(re1)
        self.app.key("ctrl+o")
        self.choose_file(saved)
        self.wait_summary_text("prima riga")

        # Ctrl+P prints: the print dialog, or without a default printer the error.
        self.app.focus(re1)
        self.app.key("ctrl+p")
        if default_printer():
            dialog = wait_until(
                lambda: next((w for w in self.app.windows() if w is not None
                              and _role(w) in ("dialog", "file chooser") and is_showing(w)
                              and _name(w) not in (APP_TITLE, SUMMARIES_CAPTION)), None),
                DEFAULT_WAIT, "the print dialog")
            self.app.press(self.app.find("push button", "Annulla", dialog))
            wait_until(lambda: not is_showing(dialog) or dialog not in self.app.windows(),
                       DEFAULT_WAIT, "the print dialog to close")
        else:
            self.expect_error("There is no default printer currently selected.")


if __name__ == "__main__":
    unittest.main()
