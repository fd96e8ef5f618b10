"""The "PDF" button of the summaries window: the text written as a searchable PDF laid out as
the printout, under a name asked in a save dialog; a place where no file can be written is
reported, never taken for a success."""

import os
import re
import subprocess
import unittest

from atspi_driver import DEFAULT_WAIT, wait_until
from calcolina_ui import CalcolinaTest

LINES = 150  # more than two pages of A4 at 10 pt


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=30,
                          env=dict(os.environ, LC_ALL="C")).stdout


def pages_of(path):
    match = re.search(r"^Pages:\s+(\d+)", run("pdfinfo", path), re.MULTILINE)
    return int(match.group(1)) if match else 0


class PdfExport(CalcolinaTest):

    def pdf_button(self):
        return self.app.find("push button", "PDF", self.summaries())

    def test_pdf_of_a_fee_note_and_of_a_long_text(self):
        self.assertIn("Ctrl+E", self.pdf_button_after_a_fee_note().description,
                      "the tooltip names the key")
        folder = self.scratch_dir()

        # A name typed without an extension gets ".pdf"; the file reads back word by word.
        self.app.click(self.pdf_button())
        self.choose_file(os.path.join(folder, "notula"))
        pdf = os.path.join(folder, "notula.pdf")
        wait_until(lambda: pages_of(pdf) > 0, DEFAULT_WAIT, f"{pdf} to be written")
        self.no_message_box()
        self.assertEqual(sorted(os.listdir(folder)), ["notula.pdf"])
        self.assertEqual(pages_of(pdf), 1)
        words = run("pdftotext", pdf, "-").split()
        for word in ("Descrizione", "Importi", "Competenze", "1.000,00", "Netto"):
            self.assertIn(word, words)
        self.assertEqual(words[-4:], ["Pagina", "1", "di", "1"])

        # A text longer than a page, by Ctrl+E: three pages, each numbered, every line whole.
        text = "\n".join(f"Riga {n:03d} Competenze 1.000,00" for n in range(1, LINES + 1))
        self.app.set_text(self.re1(), text)
        self.app.focus(self.re1())
        self.app.key("ctrl+e")
        long_pdf = os.path.join(folder, "lungo.pdf")
        self.choose_file(long_pdf)
        wait_until(lambda: pages_of(long_pdf) > 0, DEFAULT_WAIT, f"{long_pdf} to be written")
        self.no_message_box()
        self.assertEqual(pages_of(long_pdf), 3)
        read = run("pdftotext", long_pdf, "-")
        self.assertEqual([int(n) for n in re.findall(r"Riga (\d{3})", read)],
                         list(range(1, LINES + 1)))
        self.assertEqual(re.findall(r"Pagina (\d) di (\d)", read),
                         [("1", "3"), ("2", "3"), ("3", "3")])
        self.assertTrue(self.app.alive())

    def test_a_place_that_takes_no_file_is_reported(self):
        self.pdf_button_after_a_fee_note()
        # No user, root included, creates a file there.
        target = "/sys/deposito.pdf"
        self.app.click(self.pdf_button())
        self.choose_file(target)
        self.expect_error(f"Impossibile scrivere il file PDF {target}.")
        self.assertFalse(os.path.exists(target))
        self.no_message_box()

    def pdf_button_after_a_fee_note(self):
        self.app.set_text(self.field("Competenze"), "1000")
        self.app.press(self.button("Calcola"))
        wait_until(lambda: "Netto a pagare" in self.summary_text(), DEFAULT_WAIT,
                   "the fee note")
        return self.pdf_button()


if __name__ == "__main__":
    unittest.main()
