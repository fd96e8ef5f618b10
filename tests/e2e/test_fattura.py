"""The fee note on the "Fattura" tab, forward and inverse, as tables in the summaries window."""

import unittest

from calcolina_ui import CalcolinaTest

LABELS = ["Competenze", "Spese esenti", "Spese imponibili", "Rimborso forfettario",
          "Imponibile CNAP", "CNAP", "Imponibile IVA", "IVA", "Totale Generale",
          "Ritenuta acconto", "Netto a pagare"]
# "Aliquote attuali": five rows are named after today's percentages.
LABELS_ATTUALI = ["Competenze", "Spese esenti", "Spese imponibili", "Spese generali 15%",
                  "Imponibile CPA", "CPA 4%", "Imponibile IVA", "IVA 22%", "Totale Generale",
                  "Ritenuta acconto 20%", "Netto a pagare"]


def table(amounts, labels=LABELS):
    """The thirteen lines of one fee note: an empty line, the header, the eleven rows with
    every amount ending in column 40."""
    amounts = [a.strip() for a in amounts.split(";")]
    assert len(amounts) == len(labels)
    lines = ["", "Descrizione" + " " * 22 + "Importi"]
    for label, amount in zip(labels, amounts):
        lines.append(label + " " * (40 - len(label) - len(amount)) + amount)
    return lines


CASE_RFSG = table("1.000,00; 0,00; 0,00; 125,00; 1.125,00; 22,50; 1.147,50; 229,50; "
                  "1.377,00; 0,00; 1.377,00")
CASE_EXPENSES_IMPOSTA = table("1.000,00; 50,00; 100,00; 125,00; 1.225,00; 24,50; 1.249,50; "
                              "249,90; 1.549,40; 245,00; 1.304,40")
CASE_NO_RFSG_IMPOSTA = table("1.000,00; 0,00; 0,00; 0,00; 1.000,00; 20,00; 1.020,00; "
                             "204,00; 1.224,00; 200,00; 1.024,00")
CASE_INVERSE_IMPOSTA = table("868,06; 0,00; 0,00; 108,51; 976,56; 19,53; 996,09; 199,22; "
                             "1.195,31; 195,31; 1.000,00")

ATTUALI_RFSG = table("1.000,00; 0,00; 0,00; 150,00; 1.150,00; 46,00; 1.196,00; 263,12; "
                     "1.459,12; 0,00; 1.459,12", LABELS_ATTUALI)
ATTUALI_IMPOSTA = table("1.000,00; 0,00; 0,00; 150,00; 1.150,00; 46,00; 1.196,00; 263,12; "
                        "1.459,12; 230,00; 1.229,12", LABELS_ATTUALI)
# Every line to the cent, every sum the sum of its lines: 1.938,22 - 293,08 = 1.645,14.
ATTUALI_CENTS = table("1.234,56; 78,90; 45,67; 185,18; 1.465,41; 58,62; 1.524,03; 335,29; "
                      "1.938,22; 293,08; 1.645,14", LABELS_ATTUALI)
# The whole-cent fees whose note comes to 1.000,00.
ATTUALI_INVERSE = table("685,34; 0,00; 0,00; 102,80; 788,14; 31,53; 819,67; 180,33; "
                        "1.000,00; 0,00; 1.000,00", LABELS_ATTUALI)


class FeeNote(CalcolinaTest):

    def expect_tables(self, *tables):
        lines = [line for t in tables for line in t]
        self.wait_summary_text("\n".join(lines) + "\n")

    def test_forward_and_inverse(self):
        # Initial state: "Fattura" in front, only the forward fields shown.
        tab_list = self.app.find("page tab", "Fattura", self.main).parent
        self.assertEqual(tab_list.name, "Fattura", "the Fattura tab is in front at start")
        self.assertFalse(self.summaries_showing(), "summaries window showing at start")
        rfsg, imposta, inversa, attuali = (
            self.check_box(c) for c in ("RFSG", "Imposta", "Inversa", "Aliquote attuali"))
        self.assertTrue(self.app.checked(rfsg))
        self.assertFalse(self.app.checked(imposta))
        self.assertFalse(self.app.checked(inversa))
        self.assertTrue(self.app.checked(attuali), "today's percentages at start")
        self.assertEqual(self.app.find_all("text", "Totale", self.main), [],
                         "the inverse total is hidden in the forward mode")
        competenze = self.field("Competenze")
        self.assertEqual(self.app.text(competenze), "0")

        # 1000 of fees with the flat reimbursement: today's note, then the 2008 one.
        self.type_into(competenze, "1000")
        self.app.press(self.button("Calcola"))
        self.expect_tables(ATTUALI_RFSG)
        self.app.set_checked(attuali, False)
        self.app.press(self.button("Calcola"))
        self.expect_tables(ATTUALI_RFSG, CASE_RFSG)
        self.no_message_box()

        # Expenses and the withholding tax (the keypad's decimal key enters the comma).
        self.type_into(self.field("Spese Esenti"), "50")
        self.app.key("KP_Decimal")
        self.app.type("00")
        self.type_into(self.field("Spese Imponibili"), "100")
        self.assertEqual(self.app.text(self.field("Spese Esenti")), "50,00")
        self.app.set_checked(imposta, True)
        self.app.press(self.button("Calcola"))
        self.expect_tables(ATTUALI_RFSG, CASE_RFSG, CASE_EXPENSES_IMPOSTA)

        # Without the flat reimbursement.
        self.app.set_text(self.field("Spese Esenti"), "0")
        self.app.set_text(self.field("Spese Imponibili"), "0")
        self.app.set_checked(rfsg, False)
        self.app.press(self.button("Calcola"))
        self.expect_tables(ATTUALI_RFSG, CASE_RFSG, CASE_EXPENSES_IMPOSTA, CASE_NO_RFSG_IMPOSTA)

        # Inverse mode: the total is the net amount payable with "Imposta"; "RFSG" is
        # checked again and hidden, the taxable expenses are hidden.
        self.app.set_checked(inversa, True)
        total = self.field("Totale")
        self.assertEqual(self.app.text(total), "0")
        self.assertEqual(self.app.find_all("text", "Spese Imponibili", self.main), [])
        self.assertEqual(self.app.find_all("check box", "RFSG", self.main), [])
        self.assertTrue(self.app.checked(self.check_box("RFSG", showing=False)))
        self.type_into(total, "1000")
        self.app.press(self.button("Calcola"))
        self.expect_tables(ATTUALI_RFSG, CASE_RFSG, CASE_EXPENSES_IMPOSTA, CASE_NO_RFSG_IMPOSTA,
                           CASE_INVERSE_IMPOSTA)

        # Back to the forward mode.
        self.app.set_checked(inversa, False)
        self.assertTrue(self.app.checked(self.check_box("RFSG")))
        self.field("Spese Imponibili")
        self.assertEqual(self.app.find_all("text", "Totale", self.main), [])
        self.no_message_box()

    def test_aliquote_attuali(self):
        attuali = self.check_box("Aliquote attuali")
        self.assertTrue(self.app.checked(attuali), "checked at start")
        # Its tooltip, which a screen reader reads as the description, lists the percentages.
        for rate in ("15%", "4%", "22%", "20%"):
            self.assertIn(rate, attuali.description)

        # Today's percentages from the start, the 2008 ones while the box is unticked.
        self.type_into(self.field("Competenze"), "1000")
        self.app.press(self.button("Calcola"))
        self.expect_tables(ATTUALI_RFSG)
        self.app.set_checked(attuali, False)
        self.app.press(self.button("Calcola"))
        self.expect_tables(ATTUALI_RFSG, CASE_RFSG)
        self.app.set_checked(attuali, True)
        self.app.press(self.button("Calcola"))
        self.expect_tables(ATTUALI_RFSG, CASE_RFSG, ATTUALI_RFSG)
        self.app.set_checked(self.check_box("Imposta"), True)
        self.app.press(self.button("Calcola"))
        self.expect_tables(ATTUALI_RFSG, CASE_RFSG, ATTUALI_RFSG, ATTUALI_IMPOSTA)

        # Inverse mode leaves the box as it is: the net amount gives back fees of 1.000,00.
        self.app.set_checked(self.check_box("Inversa"), True)
        self.assertTrue(self.app.checked(self.check_box("Aliquote attuali")))
        self.type_into(self.field("Totale"), "1229,12")
        self.app.press(self.button("Calcola"))
        self.expect_tables(ATTUALI_RFSG, CASE_RFSG, ATTUALI_RFSG, ATTUALI_IMPOSTA,
                           ATTUALI_IMPOSTA)
        self.no_message_box()

    def test_invoice_in_whole_cents(self):
        # From the start-up state, as a lawyer types a 2026 invoice.
        self.type_into(self.field("Competenze"), "1234,56")
        self.type_into(self.field("Spese Esenti"), "78,90")
        self.type_into(self.field("Spese Imponibili"), "45,67")
        imposta = self.check_box("Imposta")
        self.app.set_checked(imposta, True)
        self.app.press(self.button("Calcola"))
        self.expect_tables(ATTUALI_CENTS)

        # Inverse: the tooltip tells that with "Imposta" the total is the net to pay.
        inversa = self.check_box("Inversa")
        self.assertIn("netto a pagare", inversa.description)
        self.app.set_checked(imposta, False)
        self.app.set_checked(inversa, True)
        self.app.set_text(self.field("Spese Esenti"), "0")
        self.type_into(self.field("Totale"), "1000")
        self.app.press(self.button("Calcola"))
        self.expect_tables(ATTUALI_CENTS, ATTUALI_INVERSE)

        # A total below the exempt expenses is refused and nothing is appended.
        self.app.set_text(self.field("Spese Esenti"), "1200")
        self.app.press(self.button("Calcola"))
        self.expect_error("Il totale è minore delle spese esenti.")
        self.expect_tables(ATTUALI_CENTS, ATTUALI_INVERSE)
        self.no_message_box()


if __name__ == "__main__":
    unittest.main()
