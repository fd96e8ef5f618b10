"""The "Conteggio" window through the real program: opened by Ctrl+K, the movements pasted
from a spreadsheet's copy and typed, the worked case computed with Enter in "Al", the three
results and the summaries block read back, the table saved as CSV and opened again."""

import os
import unittest

import pyatspi

from atspi_driver import DEFAULT_WAIT, _name, states, wait_until
from calcolina_ui import CalcolinaTest, summary_file
from test_clipboard import ClipboardOwner

# Three rows as a spreadsheet copies them: tab between cells, amounts in English notation.
SPREADSHEET_ROWS = ("15/01/2024\tFattura n. 1\t10,000.00\tCredito\n"
                    "01/03/2024\tFattura n. 2\t5000.00\tCredito\n"
                    "30/06/2024\tBonifico in acconto\t3,000.00\tPagamento\n")

WORKED_CASE_SUMMARY = summary_file("debt-statement-worked-case.txt")

# The table's cells, row by row, as the rows above and the typed claim fill it.
WORKED_CASE_CELLS = [
    ["15/01/2024", "Fattura n. 1", "10000,00", "Credito"],
    ["01/03/2024", "Fattura n. 2", "5000,00", "Credito"],
    ["30/06/2024", "Bonifico in acconto", "3000,00", "Pagamento"],
    ["10/09/2024", "Ricorso per decreto ingiuntivo", "", "Domanda giudiziale"],
]


class DebtStatement(CalcolinaTest):

    def statement(self):
        return self.app.window("Conteggio")

    def table(self):
        return self.app.find("table", "Movimenti", self.statement())

    def cells(self):
        """The table's cells row by row, read as a screen reader reads them."""
        names = [_name(cell) for cell in self.app.find_all("table cell", within=self.table())]
        return [names[i:i + 4] for i in range(0, len(names), 4)]

    def wait_cells(self, expected):
        try:
            wait_until(lambda: self.cells() == expected, DEFAULT_WAIT, "table cells")
        except AssertionError:
            pass
        self.assertEqual(self.cells(), expected)

    def test_worked_case_computed_saved_and_reopened(self):
        owner = ClipboardOwner(SPREADSHEET_ROWS)
        self.addCleanup(owner.give_up)
        self.app.focus(self.app.find("page tab", "Interessi", self.main))
        self.app.key("ctrl+k")
        window = self.statement()
        table = self.table()
        self.app.focus(table)

        # The rows of the spreadsheet come in at the end, amounts rewritten as amounts.
        self.app.key("ctrl+v")
        self.wait_cells(WORKED_CASE_CELLS[:3])

        # The claim typed: a new row, its date cell ready; description; "Tipo" from the list.
        self.app.press(self.button("Aggiungi", window))
        wait_until(lambda: len(self.cells()) == 4
                   and pyatspi.STATE_FOCUSED in states(table), DEFAULT_WAIT,
                   "a fourth row, the keyboard in the table")
        self.app.type("10/09/2024")
        self.app.key("Return", "Right")
        self.app.type("Ricorso per decreto ingiuntivo")
        self.app.key("Return", "Right", "Right", "d", "Return")
        self.wait_cells(WORKED_CASE_CELLS)

        # Enter in "Al" computes.
        al = self.field("Al", window)
        self.type_date(al, "01012026")
        self.app.key("Return")
        self.app.wait_text(self.field("Totale dovuto", window), "13.970,89")
        self.assertEqual(self.app.text(self.field("Capitale", window)), "12.155,83")
        self.assertEqual(self.app.text(self.field("Interessi", window)), "1.815,06")
        self.wait_summary_text(WORKED_CASE_SUMMARY)
        self.no_message_box()

        # Saved as the CSV a spreadsheet opens.
        folder = self.scratch_dir()
        saved = os.path.join(folder, "conteggio.csv")
        self.app.press(self.button("Salva…", window))
        self.choose_file(saved)
        wait_until(lambda: os.path.exists(saved) and os.path.getsize(saved) > 0, 10,
                   f"{saved} to be written")
        with open(saved, "rb") as f:
            written = f.read()
        self.assertEqual(written, (
            "\ufeffData;Descrizione;Importo;Tipo\r\n"
            "15/01/2024;Fattura n. 1;10000,00;Credito\r\n"
            "01/03/2024;Fattura n. 2;5000,00;Credito\r\n"
            "30/06/2024;Bonifico in acconto;3000,00;Pagamento\r\n"
            "10/09/2024;Ricorso per decreto ingiuntivo;;Domanda giudiziale\r\n").encode("utf-8"))

        # Every row removed, then the file opened: the rows come back.
        # Elimina again and again: each press removes the row that took the last one's place.
        # (A press is an animated click: the next one waits for it.)
        for left in range(len(WORKED_CASE_CELLS) - 1, -1, -1):
            self.app.press(self.button("Elimina", window))
            self.wait_cells(WORKED_CASE_CELLS[:left])
        self.app.press(self.button("Apri…", window))
        self.choose_file(saved)
        self.wait_cells(WORKED_CASE_CELLS)
        self.no_message_box()

        # Computed again from the file, the same figures.
        self.app.press(self.button("Calcola", window))
        self.wait_summary_text(WORKED_CASE_SUMMARY * 2)
        self.assertEqual(self.app.text(self.field("Totale dovuto", window)), "13.970,89")


if __name__ == "__main__":
    unittest.main()
