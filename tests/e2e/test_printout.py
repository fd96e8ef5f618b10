"""A printout from the summaries window on a real printer (the cups-pdf queue that
scripts/start-cups-pdf.sh sets up as the default printer): 2 cm margins inside the printable
area, "Pagina n di m" at the foot, a job name without blanks or line breaks at its ends."""

import glob
import os
import pwd
import re
import subprocess
import time
import unittest

from atspi_driver import DEFAULT_WAIT, _name, _role, is_showing, wait_until
from calcolina_ui import APP_TITLE, SUMMARIES_CAPTION, CalcolinaTest

MARGIN_POINTS = 20 / 25.4 * 72


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=30,
                          env=dict(os.environ, LC_ALL="C")).stdout


def cups_pdf_queue():
    """The default printer when it is a cups-pdf queue, else None: paper is never wasted."""
    try:
        default = run("lpstat", "-d")
    except (OSError, subprocess.TimeoutExpired):
        return None
    if "destination:" not in default:
        return None
    name = default.split(":", 1)[1].strip()
    return name if "cups-pdf:" in run("lpstat", "-v", name) else None


def output_folder():
    """Where cups-pdf writes: its "Out" setting, for the user who prints."""
    out = "${HOME}/PDF"
    try:
        with open("/etc/cups/cups-pdf.conf") as f:
            for line in f:
                m = re.match(r"^\s*Out\s+(\S.*)$", line)
                if m:
                    out = m.group(1).strip()
    except OSError:
        pass
    user = pwd.getpwuid(os.getuid())
    return out.replace("${HOME}", user.pw_dir).replace("${USER}", user.pw_name)


class Printout(CalcolinaTest):

    def test_margins_page_numbers_and_job_name(self):
        queue = cups_pdf_queue()
        if not queue:
            if os.environ.get("CALCOLINA_REQUIRE_PRINTER") == "1":
                self.fail("no cups-pdf default printer: run scripts/start-cups-pdf.sh")
            self.skipTest("no cups-pdf default printer (scripts/start-cups-pdf.sh sets one up)")
        folder = output_folder()
        started = time.time() - 1

        # A fee note: its first line is empty, so the text begins with a line break.
        self.app.set_text(self.field("Competenze"), "1000")
        self.app.press(self.button("Calcola"))
        wait_until(lambda: "Netto a pagare" in self.summary_text(), DEFAULT_WAIT, "the fee note")
        self.app.click(self.app.find("push button", "Stampa", self.summaries()))
        dialog = wait_until(
            lambda: next((w for w in self.app.windows() if w is not None
                          and _role(w) in ("dialog", "file chooser") and is_showing(w)
                          and _name(w) not in (APP_TITLE, SUMMARIES_CAPTION)), None),
            DEFAULT_WAIT, "the print dialog")
        self.app.press(self.app.find("push button", "Stampa", dialog))

        def new_pdf():
            for path in glob.glob(os.path.join(folder, "*.pdf")):
                if os.path.getmtime(path) >= started and "Pages:" in run("pdfinfo", path):
                    return path
            return None
        pdf = wait_until(new_pdf, 60, f"a new PDF in {folder}")
        self.no_message_box()

        # The job name has no blank or line break at its start: the file is named after it.
        self.assertTrue(os.path.basename(pdf).startswith("Descrizione"), pdf)

        # Every word 2 cm inside the page (cups-pdf prints to the paper's edge).
        page = run("pdfinfo", pdf)
        width, height = map(float, re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", page).groups())
        boxes = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                           r'yMax="([\d.]+)">([^<]*)</word>', run("pdftotext", "-bbox", pdf, "-"))
        self.assertTrue(boxes)
        left = min(float(b[0]) for b in boxes)
        self.assertAlmostEqual(left, MARGIN_POINTS, delta=1.0)
        for x0, y0, x1, y1, word in boxes:
            self.assertTrue(float(x0) >= MARGIN_POINTS - 0.5 and float(y0) >= MARGIN_POINTS - 0.5
                            and float(x1) <= width - MARGIN_POINTS + 0.5
                            and float(y1) <= height - MARGIN_POINTS + 0.5,
                            f"{word!r} at {x0},{y0}-{x1},{y1}")
        self.assertEqual(run("pdftotext", pdf, "-").split()[-4:], ["Pagina", "1", "di", "1"])


if __name__ == "__main__":
    unittest.main()
