"""Legal interest on the "Interessi" tab: amounts, the written summary, "Riporto", errors;
and the late-payment interest of "Moratori" and "ante 2013"."""

import unittest

import pyatspi

from atspi_driver import DEFAULT_WAIT, states, wait_until
from calcolina_ui import CalcolinaTest, summary_file


# Capital 100.000 from 01/01/1985 to 01/01/2009.
SUMMARY_1985_2009 = summary_file("interest-summary-1985-2009.txt")

# The rates decreed from 2020 on, in hundredths of a percent.
SUMMARY_2020_2026 = summary_file("interest-summary-2020-2026.txt")

# Late-payment interest on 10.000: 2024 at 8 points over the reference rate, and 2020 to 2025 at
# 7 points ("ante 2013").
MORATORI_2024 = summary_file("late-payment-summary-2024.txt")
MORATORI_ANTE_2013 = summary_file("late-payment-summary-2020-2026-ante-2013.txt")


class LegalInterest(CalcolinaTest):

    def open_tab(self):
        self.app.select_tab("Interessi", self.main)

    def test_summary_of_every_rate_period(self):
        self.open_tab()
        self.assertFalse(self.summaries_showing(), "summaries window showing at start")
        self.app.set_text(self.field("Capitale"), "100.000")
        self.type_date(self.field("Inizio"), "01011985")
        self.type_date(self.field("Fine"), "01012009")
        self.assertEqual(self.app.text(self.field("Inizio")).replace("_", " "), "01/01/1985")
        self.app.set_checked(self.check_box("Riepilogo"), True)
        self.app.press(self.button("Calcola"))

        self.wait_summary_text(SUMMARY_1985_2009)
        self.assertEqual(self.app.text(self.field("Interessi")), "127.809,59")
        self.assertEqual(self.app.text(self.field("Totale")), "227.809,59")
        self.assertEqual(self.app.text(self.field("Capitale")), "100.000",
                         "without Riporto the capital stays")
        self.no_message_box()

        # A second click appends a second block below the first one.
        self.app.press(self.button("Calcola"))
        self.wait_summary_text(SUMMARY_1985_2009 * 2)

    def test_summary_at_the_rates_decreed_since_2010(self):
        self.open_tab()
        self.app.set_text(self.field("Capitale"), "10.000")
        self.type_date(self.field("Inizio"), "01012020")
        self.type_date(self.field("Fine"), "01012026")
        self.app.set_checked(self.check_box("Riepilogo"), True)
        self.app.press(self.button("Calcola"))

        self.wait_summary_text(SUMMARY_2020_2026)
        self.assertEqual(self.app.text(self.field("Interessi")), "1.081,70")
        self.assertEqual(self.app.text(self.field("Totale")), "11.081,70")
        self.no_message_box()

    def test_riporto_carries_the_total_into_the_capital(self):
        self.open_tab()
        self.app.set_text(self.field("Capitale"), "10.000")
        self.type_date(self.field("Inizio"), "01012007")
        self.type_date(self.field("Fine"), "01012008")
        self.app.set_checked(self.check_box("Riporto"), True)

        capital = self.field("Capitale")
        self.app.press(self.button("Calcola"))
        self.app.wait_text(capital, "10.250,00")
        self.assertEqual(self.app.text(self.field("Interessi")), "250,00")
        self.assertEqual(self.app.text(self.field("Totale")), "10.250,00")

        # The next click computes on capital plus interest, grouping points and all.
        self.app.press(self.button("Calcola"))
        self.app.wait_text(capital, "10.506,25")
        self.assertEqual(self.app.text(self.field("Interessi")), "256,25")
        self.assertEqual(self.app.text(self.field("Totale")), "10.506,25")
        self.assertFalse(self.summaries_showing(),
                         "without Riepilogo the summaries window stays hidden")
        self.no_message_box()

    def test_typed_thousands_point(self):
        """The point typed on the main keyboard groups thousands, as Italians write amounts."""
        self.open_tab()
        self.type_into(self.field("Capitale"), "25.000")
        self.assertEqual(self.app.text(self.field("Capitale")), "25.000")
        self.type_date(self.field("Inizio"), "01012024")
        self.type_date(self.field("Fine"), "01012025")
        self.app.press(self.button("Calcola"))
        # 366 days at 2,5 %.
        self.app.wait_text(self.field("Interessi"), "626,71")
        self.assertEqual(self.app.text(self.field("Totale")), "25.626,71")
        self.no_message_box()

    def test_invalid_dates_and_capital_are_reported(self):
        self.open_tab()
        for name in ("Inizio", "Fine"):
            self.assertEqual(self.app.text(self.field(name)).replace("_", " "), "  /  /    ")
        self.app.set_text(self.field("Capitale"), "1000")
        self.app.set_checked(self.check_box("Riepilogo"), True)

        # Both date fields untouched: the start date is the first text that fails.
        self.app.press(self.button("Calcola"))
        self.expect_error("'  /  /    ' is not a valid date.")
        self.assertEqual(self.app.text(self.field("Interessi")), "")
        self.assertEqual(self.app.text(self.field("Totale")), "")
        self.assertFalse(self.summaries_showing(), "no summary after a failed computation")

        # A valid start and an end whose day and month are left blank.
        self.type_date(self.field("Inizio"), "31122007")
        fine = self.field("Fine")
        self.app.focus(fine)
        self.app.key("Home", "Right", "Right", "Right", "Right", "Right", "Right")
        self.app.type("2008")
        self.app.press(self.button("Calcola"))
        self.expect_error("'  /  /2008' is not a valid date.")

        # A capital that the key filter lets through but that is no amount.
        self.type_date(fine, "02012008")
        self.type_into(self.field("Capitale"), "1,2,3")
        self.assertEqual(self.app.text(self.field("Capitale")), "1,2,3")
        self.app.press(self.button("Calcola"))
        self.expect_error("'1,2,3' is not a valid floating point value.")
        self.assertEqual(self.app.text(self.field("Interessi")), "")
        self.assertFalse(self.summaries_showing())

        # Corrected, the same fields compute.
        self.app.set_text(self.field("Capitale"), "10.000")
        self.app.press(self.button("Calcola"))
        self.wait_summary_text(summary_file("interest-summary-2007-2008.txt"))

    def test_moratori_and_ante_2013(self):
        self.open_tab()
        moratori = self.check_box("Moratori")
        ante = self.check_box("ante 2013")
        self.assertFalse(self.app.checked(moratori), "unchecked at start")
        self.assertFalse(self.app.checked(ante), "unchecked at start")
        self.assertNotIn(pyatspi.STATE_ENABLED, states(ante), "greyed until Moratori")
        # The tooltips, which a screen reader reads as the descriptions, tell the rule.
        self.assertIn("d.lgs. 231/2002", moratori.description)
        self.assertIn("8 punti", moratori.description)
        self.assertIn("7 punti", ante.description)

        self.app.set_text(self.field("Capitale"), "10.000")
        self.type_date(self.field("Inizio"), "01012024")
        self.type_date(self.field("Fine"), "01012025")
        self.app.set_checked(moratori, True)
        self.assertIn(pyatspi.STATE_ENABLED, states(ante))
        self.app.set_checked(self.check_box("Riepilogo"), True)
        self.app.press(self.button("Calcola"))
        self.wait_summary_text(MORATORI_2024)
        self.assertEqual(self.app.text(self.field("Interessi")), "1.240,82")
        self.assertEqual(self.app.text(self.field("Totale")), "11.240,82")
        self.no_message_box()

        # Before the decree: the error, and nothing written.
        self.type_date(self.field("Inizio"), "07082002")
        self.app.press(self.button("Calcola"))
        self.expect_error("Gli interessi moratori del d.lgs. 231/2002 si applicano "
                          "dall'08/08/2002.")
        self.assertEqual(self.app.text(self.field("Interessi")), "",
                         "a failed computation empties the results")
        self.wait_summary_text(MORATORI_2024)

        # "ante 2013", with "Riporto": 7 points, and the total carried into the capital.
        self.type_date(self.field("Inizio"), "01012020")
        self.type_date(self.field("Fine"), "01012026")
        self.app.set_checked(ante, True)
        self.app.set_checked(self.check_box("Riporto"), True)
        self.app.press(self.button("Calcola"))
        self.wait_summary_text(MORATORI_2024 + MORATORI_ANTE_2013)
        self.app.wait_text(self.field("Capitale"), "15.232,67")
        self.assertEqual(self.app.text(self.field("Interessi")), "5.232,67")

        # Moratori unticked: "ante 2013" greys out and loses its tick; the legal rates apply.
        self.app.set_checked(moratori, False)
        self.assertNotIn(pyatspi.STATE_ENABLED, states(ante))
        self.assertFalse(self.app.checked(ante), "unticked with Moratori")
        self.app.set_checked(self.check_box("Riporto"), False)
        self.app.set_text(self.field("Capitale"), "10.000")
        self.app.press(self.button("Calcola"))
        self.wait_summary_text(MORATORI_2024 + MORATORI_ANTE_2013 + SUMMARY_2020_2026)
        self.assertEqual(self.app.text(self.field("Interessi")), "1.081,70")
        self.no_message_box()

    def test_moratori_past_the_last_published_rate(self):
        """Days after the last published reference rate: the summary's "Attenzione" line and
        the warning under the results, gone with a computation that counts none."""
        self.open_tab()
        self.app.set_text(self.field("Capitale"), "10.000")
        self.type_date(self.field("Inizio"), "01012026")
        self.type_date(self.field("Fine"), "31122026")
        self.app.set_checked(self.check_box("Moratori"), True)
        self.app.set_checked(self.check_box("Riepilogo"), True)
        self.app.press(self.button("Calcola"))

        # A screen reader reads the warning as the label's name.
        warning = "Tasso dal 01/07/2026 non ancora pubblicato"
        self.app.find("label", warning, self.main)
        attenzione = ("Attenzione: per i giorni dal 01/07/2026 il tasso non è ancora "
                      "pubblicato; si è usato quello in vigore il 30/06/2026 (10,15%)")
        wait_until(lambda: attenzione in self.summary_text().split("\n"), DEFAULT_WAIT,
                   "the Attenzione line in the summaries")
        lines = self.summary_text().split("\n")
        # After the last rate line, before the total.
        self.assertTrue(lines[lines.index(attenzione) + 1].startswith("Totale interessi"),
                        "\n".join(lines))
        self.no_message_box()

        # Up to the last published day: 181 days at 10,15 %, and no warning.
        self.type_date(self.field("Fine"), "01072026")
        self.app.press(self.button("Calcola"))
        wait_until(lambda: not self.app.exists("label", warning, self.main), DEFAULT_WAIT,
                   "the warning to go")
        self.assertEqual(self.summary_text().count("Attenzione"), 1)


if __name__ == "__main__":
    unittest.main()
