"""Typed and pasted input that must never silently become another value: a whole date typed
into the date picker, dates pasted into the masked date fields, long pastes into amounts."""

import unittest

import pyatspi

from atspi_driver import DEFAULT_WAIT, text_of, wait_until, xdotool
from calcolina_ui import CalcolinaTest


class TypedAndPastedInput(CalcolinaTest):

    def click_at(self, acc, dx):
        """A real click dx pixels from the control's left edge, in its middle row."""
        xdotool("windowraise", self.app.x_window_of(acc))
        x, y, _, h = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", str(x + dx), str(y + h // 2), "click", "1")

    def picker(self):
        self.app.select_tab("Cambio e Date", self.main)
        return self.app.find("spin button", "Data iniziale", self.main)

    def test_typing_a_whole_date_into_the_picker(self):
        picker = self.picker()
        # The picker shows dd/mm/yyyy: day, month and year part, from the left.
        parts = {"day": 8, "month": 26, "year": 50}
        cases = [
            ("day", "20/07/2008", "20/07/2008"),
            ("day", "5/7/2008", "05/07/2008"),
            ("month", "05.07.2008", "05/07/2008"),
            ("year", "20072008", "20/07/2008"),
            ("month", "20/07/2008", "20/07/2008"),
            ("year", "5/7/2008", "05/07/2008"),
            ("day", "20072008", "20/07/2008"),
        ]
        for part, typed, shown in cases:
            with self.subTest(part=part, typed=typed):
                self.app.focus(picker)
                self.click_at(picker, parts[part])
                self.app.type(typed)
                self.app.wait_text(picker, shown)

        # The deadline is worked out from the typed date: 20 days with "Ferie" from 20 July.
        self.type_into(self.field("Giorni"), "20")
        self.app.press(self.button("Calcola"))
        self.expect_message("mercoledì 24 settembre 2008", icon=False)

    def copy_to_clipboard(self, text):
        """Puts text on the clipboard as a user does: typed into the "info" memo, selected,
        copied with Ctrl+C."""
        self.app.select_tab("info", self.main)
        memo = self.app.find("text", "info", self.main)
        self.app.set_text(memo, "")
        self.app.focus(memo)
        self.app.type(text)
        self.app.wait_text(memo, text)
        self.app.key("ctrl+a", "ctrl+c")
        self.app.select_tab("Interessi", self.main)

    def paste_by_keys(self, field, keys):
        self.app.focus(field)
        self.app.key(keys)

    def visible_x_windows(self):
        out = xdotool("search", "--all", "--onlyvisible", "--pid", str(self.app.proc.pid),
                      "--name", ".*")
        return len(out.split())

    def paste_by_menu(self, field):
        """Right click on the field, then "Incolla" by its underlined letter."""
        self.app.focus(field)
        before = self.visible_x_windows()
        x, y = self.app.center(field)
        xdotool("mousemove", str(x), str(y), "click", "3")
        wait_until(lambda: self.visible_x_windows() > before, DEFAULT_WAIT, "context menu")
        self.app.key("i")
        wait_until(lambda: self.visible_x_windows() == before, DEFAULT_WAIT,
                   "context menu to close")

    def test_pasting_dates_into_the_masked_fields(self):
        self.app.select_tab("Interessi", self.main)
        start = self.field("Inizio")
        end = self.field("Fine")
        ways = [
            ("Shift+Insert", lambda f: self.paste_by_keys(f, "shift+Insert")),
            ("Ctrl+Shift+V", lambda f: self.paste_by_keys(f, "ctrl+shift+v")),
            ("context menu", self.paste_by_menu),
        ]
        pasted = [
            ("2001-03-15", "15/03/2001"),
            (" 5/ 3/2001", "05/03/2001"),
            ("5.3.2001", "05/03/2001"),
        ]
        for (way, paste), (clip, shown) in zip(ways, pasted):
            with self.subTest(way=way, clipboard=clip):
                self.copy_to_clipboard(clip)
                paste(start)
                self.app.wait_text(start, shown)
                # Text that is no date is refused whole: the field keeps its date.
                self.copy_to_clipboard("x2")
                paste(start)
                self.app.key("Home")
                self.assertEqual(text_of(start), shown)

        # A screen reader setting the text follows the same rule.
        end.queryEditableText().setTextContents("2009-01-01")
        self.app.wait_text(end, "01/01/2009")
        end.queryEditableText().setTextContents("20090101x")
        self.app.wait_text(end, "01/01/2009")

        # The pasted dates are the ones computed with: 1 January 2009 back to 5 March 2001.
        self.app.set_text(self.field("Capitale"), "1000")
        self.app.press(self.button("Calcola"))
        wait_until(lambda: text_of(self.field("Interessi")) != "0", DEFAULT_WAIT,
                   "interest computed")
        self.no_message_box()

    def test_a_paste_too_long_for_an_amount_is_refused(self):
        self.app.select_tab("Fattura", self.main)
        fees = self.field("Competenze")
        self.app.set_text(fees, "1000")
        memo_text = "9" * 40000
        self.app.select_tab("info", self.main)
        memo = self.app.find("text", "info", self.main)
        memo.queryEditableText().setTextContents(memo_text)
        self.app.focus(memo)
        self.app.key("ctrl+a", "ctrl+c")
        self.app.select_tab("Fattura", self.main)
        self.app.focus(fees)
        self.app.key("End", "shift+Insert")
        self.app.key("BackSpace")  # the field still takes keys afterwards
        try:
            wait_until(lambda: text_of(fees) == "100", DEFAULT_WAIT, "the amount")
        except AssertionError:
            self.fail(f"Competenze holds {len(text_of(fees))} characters, not '100'")


if __name__ == "__main__":
    unittest.main()
