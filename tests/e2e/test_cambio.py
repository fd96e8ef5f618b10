"""Lire and euro on the inner tab "Cambio": conversion on Enter, logged in the summaries."""

import unittest

from calcolina_ui import CalcolinaTest


class LireEuro(CalcolinaTest):

    def test_conversions_on_enter(self):
        self.app.select_tab("Cambio e Date", self.main)
        self.app.select_tab("Cambio", self.main)
        lire, euro = self.field("Lire"), self.field("Euro")
        self.assertEqual((self.app.text(lire), self.app.text(euro)), ("0", "0"))

        # Lire to euro: typing converts nothing until Enter.
        self.type_into(lire, "1000000")
        self.assertEqual(self.app.text(euro), "0")
        self.app.key("Return")
        self.app.wait_text(euro, "516,46")
        self.assertEqual(self.app.text(lire), "1000000")

        # Euro to lire; the half lira rounds up.
        self.type_into(euro, "50")
        self.app.key("Return")
        self.app.wait_text(lire, "96.814")

        # The keypad's decimal key enters the decimal comma; a letter enters nothing.
        self.type_into(euro, "2")
        self.app.key("KP_Decimal")
        self.app.type("5x0")
        self.assertEqual(self.app.text(euro), "2,50")
        self.app.key("Return")
        self.app.wait_text(lire, "4.841")

        # The main keyboard's "." is a grouping point, as Italians write amounts.
        self.type_into(euro, "1.000")
        self.assertEqual(self.app.text(euro), "1.000")
        self.app.key("Return")
        self.app.wait_text(lire, "1.936.270")
        self.type_into(euro, "2,50")
        self.app.key("Return")
        self.app.wait_text(lire, "4.841")

        # The lire text with grouping points from the last conversion reads back.
        self.app.focus(lire)
        self.app.key("End", "Return")
        self.app.wait_text(euro, "2,50")

        # The conversions were logged without showing the summaries window.
        self.assertFalse(self.summaries_showing(), "conversions must not show the summaries")
        self.no_message_box()
        self.app.press(self.button("Riepiloghi"))
        self.wait_summary_text("\n".join([
            "",
            "Lire 1000000 Ammontano a Euro 516,46",
            "",
            "Euro 50 Ammontano a Lire 96.814",
            "",
            "Euro 2,50 Ammontano a Lire 4.841",
            "",
            "Euro 1.000 Ammontano a Lire 1.936.270",
            "",
            "Euro 2,50 Ammontano a Lire 4.841",
            "",
            "Lire 4.841 Ammontano a Euro 2,50",
        ]) + "\n")

        # An empty field is no amount: reported, nothing converted, nothing logged.
        before = self.summary_text()
        self.type_into(euro, "")
        self.app.key("Return")
        self.expect_error("'' is not a valid floating point value.")
        self.assertEqual(self.app.text(lire), "4.841")
        self.assertEqual(self.summary_text(), before)


if __name__ == "__main__":
    unittest.main()
