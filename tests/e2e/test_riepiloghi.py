"""The summaries window: saving as RTF, loading it back, loading plain text, hiding."""

import os
import unittest

from atspi_driver import wait_until
from calcolina_ui import SUMMARIES_CAPTION, CalcolinaTest


class SummariesFiles(CalcolinaTest):

    def toolbar(self, caption):
        """Clicks a toolbar button of the summaries window with the mouse. (Its accessible
        press action runs the click inside the accessibility call, which then waits for the
        modal file dialog to close.)"""
        self.app.click(self.app.find("push button", caption, self.summaries()))

    def test_save_load_and_plain_text(self):
        # Some lines in the summaries: one fee note, with the 2008 percentages.
        self.app.set_checked(self.check_box("Aliquote attuali"), False)
        self.app.set_text(self.field("Competenze"), "1000")
        self.app.press(self.button("Calcola"))
        wait_until(lambda: "Netto a pagare" in self.summary_text(), 10, "the fee note")
        original = self.summary_text()
        self.assertTrue(original.startswith("\nDescrizione"), repr(original))

        folder = self.scratch_dir()

        # Saving writes the text as an RTF document.
        saved = os.path.join(folder, "riepilogo.rtf")
        self.toolbar("Salva")
        self.choose_file(saved)
        wait_until(lambda: os.path.exists(saved) and os.path.getsize(saved) > 0, 10,
                   f"{saved} to be written")
        with open(saved, "rb") as f:
            data = f.read()
        self.assertTrue(data.startswith(b"{\\rtf"), data[:40])
        self.assertTrue(data.rstrip().endswith(b"}"), data[-40:])
        for needle in (b"Descrizione", b"Importi", b"Rimborso forfettario", b"1.377,00"):
            self.assertIn(needle, data)
        self.assertEqual(self.summary_text(), original, "saving leaves the text unchanged")
        self.no_message_box()

        # Loading replaces the whole text, without a question.
        self.app.set_text(self.re1(), "testo da sostituire")
        self.toolbar("Apri")
        self.choose_file(saved)
        self.wait_summary_text(original)
        self.no_message_box()

        # A plain text file with LF line ends: one line per line of the file.
        plain = os.path.join(folder, "appunti.txt")
        with open(plain, "wb") as f:
            f.write(b"Prima riga\nSeconda riga\n\nQuarta riga")
        self.toolbar("Apri")
        self.choose_file(plain)
        self.wait_summary_text("Prima riga\nSeconda riga\n\nQuarta riga")

        # Saved under a ".txt" name, it is RTF all the same.
        saved_txt = os.path.join(folder, "appunti-salvati.txt")
        self.toolbar("Salva")
        self.choose_file(saved_txt)
        wait_until(lambda: os.path.exists(saved_txt) and os.path.getsize(saved_txt) > 0, 10,
                   f"{saved_txt} to be written")
        with open(saved_txt, "rb") as f:
            data = f.read()
        self.assertTrue(data.startswith(b"{\\rtf"), data[:40])
        for needle in (b"Prima riga", b"Seconda riga", b"Quarta riga"):
            self.assertIn(needle, data)

        # A file that is not there is reported and changes nothing.
        missing = os.path.join(folder, "manca.rtf")
        self.toolbar("Apri")
        self.choose_file(missing)
        self.expect_error(f"Cannot open file {missing}.")
        self.assertEqual(self.summary_text(), "Prima riga\nSeconda riga\n\nQuarta riga")

        # Closing hides the window and keeps the text for the "Riepiloghi" button.
        self.app.close_window(self.summaries())
        wait_until(lambda: self.app.window_if_showing(SUMMARIES_CAPTION) is None, 10,
                   "the summaries window to hide")
        self.assertTrue(self.app.alive(), "closing the summaries window ends nothing")
        self.app.select_tab("Cambio e Date", self.main)
        self.app.select_tab("Cambio", self.main)
        self.app.press(self.button("Riepiloghi"))
        self.wait_summary_text("Prima riga\nSeconda riga\n\nQuarta riga")

        # Closing the main window ends the program at once, without a question.
        self.app_may_end = True
        self.app.close_window(self.main)
        wait_until(lambda: not self.app.alive(), 10, "calcolina to end")
        self.assertEqual(self.app.proc.returncode, 0)


if __name__ == "__main__":
    unittest.main()
