"""Pasting when no program owns the clipboard, and when its owner comes and goes: the
program stays up and the log keeps its text."""

import subprocess
import unittest

from atspi_driver import wait_until
from calcolina_ui import CalcolinaTest


def clipboard_text():
    """What the clipboard offers as text, or None when no program owns it."""
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                            timeout=10)
    return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else None


class ClipboardOwner:
    """Another program that holds text on the clipboard until it is ended."""

    def __init__(self, text):
        # -quiet keeps xclip in the foreground, serving the text until it is ended.
        self.proc = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"],
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.proc.stdin.write(text.encode("utf-8"))
        self.proc.stdin.close()
        wait_until(lambda: clipboard_text() == text, 10, "xclip to own the clipboard")

    def give_up(self):
        self.proc.terminate()
        self.proc.wait(5)
        wait_until(lambda: clipboard_text() is None, 10, "the clipboard to have no owner")


class PasteWithoutOwner(CalcolinaTest):

    def incolla(self):
        self.app.click(self.app.find("push button", "Incolla", self.summaries()))

    def paste_everywhere_in_the_log(self):
        self.incolla()
        self.app.focus(self.re1())
        self.app.key("ctrl+v")
        self.app.key("shift+Insert")

    def test_paste_with_no_owner_then_an_owner_then_none(self):
        # Whatever an earlier test copied went with its program: make sure of it.
        ClipboardOwner("x").give_up()
        self.app.select_tab("Cambio e Date", self.main)
        self.app.select_tab("Cambio", self.main)
        self.app.press(self.button("Riepiloghi"))
        self.app.set_text(self.re1(), "riga da non perdere ")

        self.paste_everywhere_in_the_log()
        self.assertTrue(self.app.alive(), "a paste from an empty clipboard ends nothing")
        self.wait_summary_text("riga da non perdere ")

        owner = ClipboardOwner("testo")
        self.incolla()
        self.wait_summary_text("riga da non perdere testo")

        owner.give_up()
        self.paste_everywhere_in_the_log()
        self.assertTrue(self.app.alive())
        self.wait_summary_text("riga da non perdere testo")

        # The fields of the main window paste from the empty clipboard without harm too.
        for tab, name in (("Fattura", "Competenze"), ("Interessi", "Capitale"),
                          ("Interessi", "Inizio"), ("info", "info")):
            self.app.select_tab(tab, self.main)
            field = self.field(name)
            before = self.app.text(field)
            self.app.focus(field)
            self.app.key("ctrl+v")
            self.app.key("shift+Insert")
            self.assertTrue(self.app.alive(), f"pasting into {name}")
            self.assertEqual(self.app.text(field), before, name)
        self.no_message_box()


if __name__ == "__main__":
    unittest.main()
