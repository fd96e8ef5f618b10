// The "Conteggio" window: its movements table (typing, spreadsheet paste, cells marked), the
// computation into the three fields and the summaries, the rate warning, the CSV files and the
// question before the program ends.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "calcolina_test_main.h"
#include "core/errors.h"
#include "main_window_test_support.h"
#include "summary_file.h"
#include "ui/app/ui_errors.h"
#include "ui/debt_statement/debt_statement_window.h"
#include "ui/debt_statement/movements_table.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/look/design_palette.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_window.h"

namespace {

using main_window_test::Control;
using main_window_test::ErrorOf;
using main_window_test::SummaryLines;
using ui::MovementsTable;
using ui::MovementTexts;

const std::vector<MovementTexts> kWorkedCase = {
    {"15/01/2024", "Fattura n. 1", "10.000,00", "Credito"},
    {"01/03/2024", "Fattura n. 2", "5.000,00", "Credito"},
    {"30/06/2024", "Bonifico in acconto", "3.000,00", "Pagamento"},
    {"10/09/2024", "Ricorso per decreto ingiuntivo", "", "Domanda giudiziale"},
};

const QStringList kWorkedCaseSummary = SummaryFile("debt-statement-worked-case.txt");

bool SameRows(const std::vector<MovementTexts>& a, const std::vector<MovementTexts>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].date != b[i].date || a[i].description != b[i].description ||
            a[i].amount != b[i].amount || a[i].kind != b[i].kind)
            return false;
    return true;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives the next file dialog `path` and confirms it; `shown` records that it opened, in which
// mode.
void AnswerFileDialog(QWidget* context, const QString& path, QFileDialog::AcceptMode* shown) {
    summaries_test::WhenModalOpens<QFileDialog>(context, [=](QFileDialog* dialog) {
        *shown = dialog->acceptMode();
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides its override
    });
}

// Presses the standard button in the next message box, recording its text.
void AnswerBox(QWidget* context, QMessageBox::StandardButton which, QString* text) {
    summaries_test::WhenModalOpens<QMessageBox>(context, [=](QMessageBox* box) {
        *text = box->text();
        QAbstractButton* button = box->button(which);
        QVERIFY(button);
        button->click();
    });
}

// Presses the button of the given caption in the next message box, recording its text.
void AnswerBox(QWidget* context, const QString& caption, QString* text) {
    summaries_test::WhenModalOpens<QMessageBox>(context, [=](QMessageBox* box) {
        *text = box->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption) {
                button->click();
                return;
            }
        QFAIL(qPrintable(QStringLiteral("No button ") + caption));
    });
}

}  // namespace

class TestDebtStatementWindow : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        main_window_test::CreateWindows(window_, summaries_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->OpenDebtStatement();
        statement_ = StatementWindow();
        QVERIFY(statement_);
        QVERIFY(QTest::qWaitForWindowExposed(statement_));
        table_ = Control<MovementsTable>(*statement_, "TMovimenti");
    }

    void cleanup() {
        // The rows of one test must not ask before the next one's windows are made.
        if (table_) table_->MarkSaved();
        statement_ = nullptr;
        table_ = nullptr;
        main_window_test::DestroyWindows(window_, summaries_);
    }

    // Ctrl+K from any tab and "Conteggio…" on "Interessi" open the same window, titled
    // "Conteggio", beside the main window and with the keyboard in the table.
    void opensByCtrlKAndButton() {
        statement_->close();
        QVERIFY(!statement_->isVisible());
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(statement_->isVisible());
        QCOMPARE(StatementWindow(), statement_);
        QCOMPARE(statement_->windowTitle(), QStringLiteral("Conteggio"));
        QVERIFY(!statement_->geometry().intersects(window_->geometry()) ||
                statement_->x() + statement_->width() >=
                    window_->screen()->availableGeometry().right());

        statement_->close();
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet1"));
        Control<QPushButton>(*window_, "BConteggio")->click();
        QTRY_VERIFY(statement_->isVisible());
        QCOMPARE(StatementWindow(), statement_);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table_));
    }

    // Aggiungi makes a "Credito" row ready for its date; typed cells land as typed; a cell
    // that does not read says why and is coloured, and loses both once corrected; Elimina
    // removes the rows selected.
    void typingIntoCells() {
        QVERIFY(QTest::qWaitForWindowActive(statement_));
        Control<QPushButton>(*statement_, "BAggiungi")->click();
        QCOMPARE(table_->rowCount(), 1);
        QCOMPARE(table_->item(0, MovementsTable::kKind)->text(), QStringLiteral("Credito"));
        QCOMPARE(table_->currentColumn(), int(MovementsTable::kDate));
        TypeIntoCurrentCell(QStringLiteral("31/02/2025"));
        QTableWidgetItem* date = table_->item(0, MovementsTable::kDate);
        QCOMPARE(date->text(), QStringLiteral("31/02/2025"));
        QVERIFY(date->toolTip().contains(QStringLiteral("31/02/2025")));
        QCOMPARE(date->background().color(), ui::kInvalidCellBackground);
        QCOMPARE(date->foreground().color(), ui::kWarningText);

        table_->setCurrentCell(0, MovementsTable::kDate);
        TypeIntoCurrentCell(QStringLiteral("15/01/2024"));
        QCOMPARE(date->text(), QStringLiteral("15/01/2024"));
        QCOMPARE(date->toolTip(), QString());
        QCOMPARE(date->data(Qt::BackgroundRole), QVariant());

        table_->setCurrentCell(0, MovementsTable::kAmount);
        TypeIntoCurrentCell(QStringLiteral("1.2x"));
        QVERIFY(!table_->item(0, MovementsTable::kAmount)->toolTip().isEmpty());
        table_->setCurrentCell(0, MovementsTable::kAmount);
        TypeIntoCurrentCell(QStringLiteral("1.000,50"));
        QCOMPARE(table_->item(0, MovementsTable::kAmount)->toolTip(), QString());

        table_->setCurrentCell(0, MovementsTable::kDescription);
        TypeIntoCurrentCell(QString(250, u'x'));
        QCOMPARE(table_->item(0, MovementsTable::kDescription)->text().size(),
                 MovementsTable::kLongestDescription);

        Control<QPushButton>(*statement_, "BAggiungi")->click();
        Control<QPushButton>(*statement_, "BAggiungi")->click();
        QCOMPARE(table_->rowCount(), 3);
        QCOMPARE(table_->currentRow(), 2);
        table_->clearSelection();
        table_->item(1, MovementsTable::kDate)->setSelected(true);
        table_->item(2, MovementsTable::kAmount)->setSelected(true);
        Control<QPushButton>(*statement_, "BElimina")->click();
        QCOMPARE(table_->rowCount(), 1);
        QCOMPARE(table_->item(0, MovementsTable::kDate)->text(), QStringLiteral("15/01/2024"));
        QVERIFY(table_->Modified());

        // Pressed again and again, Elimina goes on with the row that took the removed one's
        // place, or the last.
        table_->SetRows(kWorkedCase);
        table_->setCurrentCell(1, MovementsTable::kAmount);
        Control<QPushButton>(*statement_, "BElimina")->click();
        QCOMPARE(table_->item(1, MovementsTable::kDate)->text(), QStringLiteral("30/06/2024"));
        QCOMPARE(table_->currentRow(), 1);
        for (int left : {2, 1, 0}) {
            Control<QPushButton>(*statement_, "BElimina")->click();
            QCOMPARE(table_->rowCount(), left);
        }
    }

    // Tab goes from the buttons through the choices, "Al", Calcola and Riepilogo to the
    // results; amounts stand on the right and "Domanda giudiziale" fits.
    void keyboardOrderAndColumns() {
        QVERIFY(QTest::qWaitForWindowActive(statement_));
        Control<QRadioButton>(*statement_, "RBMoratori")->setChecked(true);
        Control<QPushButton>(*statement_, "BSalvaConteggio")->setFocus();
        QStringList order;
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        // The three choices are one stop, the arrows move among them.
        QVERIFY(order.first().startsWith(QStringLiteral("RB")));
        QCOMPARE(order.mid(1),
                 (QStringList{"EAl", "BCalcolaConteggio", "CBRiepilogoConteggio",
                              "ECapitaleResiduo", "EInteressiResidui", "ETotaleDovuto"}));

        table_->SetRows(kWorkedCase);
        QVERIFY(table_->item(0, MovementsTable::kAmount)->textAlignment() & Qt::AlignRight);
        QVERIFY(table_->columnWidth(MovementsTable::kKind) >
                table_->fontMetrics().horizontalAdvance(QStringLiteral("Domanda giudiziale")) +
                    table_->fontMetrics().height());
    }

    // Ctrl+V adds a spreadsheet's rows at the end: English amounts as the amount fields read
    // them, "Tipo" whatever its case; an unknown "Tipo" and an amount that does not read stay
    // as written, marked. An empty clipboard adds nothing.
    void pastingSpreadsheetRows() {
        table_->SetRows({kWorkedCase[0]});
        QApplication::clipboard()->setText(
            "01/03/2024\tFattura n. 2\t5,000.00\tcredito\r\n"
            "30/06/2024\tBonifico\t3000.5\tPagamento\r\n"
            "10/09/2024\tRicorso\t\tDomanda giudiziale\r\n"
            "01/10/2024\tNota\tabc\tAcconto\r\n"
            "\r\n");
        table_->setFocus();
        QTest::keyClick(table_, Qt::Key_V, Qt::ControlModifier);
        const std::vector<MovementTexts> expected = {
            kWorkedCase[0],
            {"01/03/2024", "Fattura n. 2", "5000,00", "Credito"},
            {"30/06/2024", "Bonifico", "3000,5", "Pagamento"},
            {"10/09/2024", "Ricorso", "", "Domanda giudiziale"},
            {"01/10/2024", "Nota", "abc", "Acconto"},
        };
        QVERIFY(SameRows(table_->Rows(), expected));
        QVERIFY(table_->Modified());
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < MovementsTable::kColumnCount; ++column)
                QVERIFY2(table_->item(row, column)->toolTip().isEmpty(),
                         qPrintable(table_->item(row, column)->toolTip()));
        for (const int column : {int(MovementsTable::kAmount), int(MovementsTable::kKind)}) {
            QTableWidgetItem* cell = table_->item(4, column);
            QVERIFY(!cell->toolTip().isEmpty());
            QCOMPARE(cell->background().color(), ui::kInvalidCellBackground);
        }
        QVERIFY(table_->item(4, MovementsTable::kKind)->toolTip().contains("Acconto"));

        // Corrected, the marks go.
        table_->item(4, MovementsTable::kKind)->setText(QStringLiteral("Pagamento"));
        QCOMPARE(table_->item(4, MovementsTable::kKind)->toolTip(), QString());
        QCOMPARE(table_->item(4, MovementsTable::kKind)->data(Qt::BackgroundRole), QVariant());

        QApplication::clipboard()->setText(QStringLiteral("\n \n"));
        QTest::keyClick(table_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(table_->rowCount(), 5);
    }

    // The worked case: Enter in "Al" computes; the three fields and the summary block, which
    // one undo takes away whole. Without "Riepilogo" the summaries get nothing.
    void computesTheWorkedCase() {
        table_->SetRows(kWorkedCase);
        const QStringList before = SummaryLines();
        auto* end = Control<ui::MaskedDateEdit>(*statement_, "EAl");
        end->SetMaskedText(QStringLiteral("01/01/2026"));
        QVERIFY(Control<QRadioButton>(*statement_, "RBLegali")->isChecked());
        QVERIFY(Control<QCheckBox>(*statement_, "CBRiepilogoConteggio")->isChecked());
        end->setFocus();
        QTest::keyClick(end, Qt::Key_Return);
        QCOMPARE(Control<QLineEdit>(*statement_, "ECapitaleResiduo")->text(),
                 QStringLiteral("12.155,83"));
        QCOMPARE(Control<QLineEdit>(*statement_, "EInteressiResidui")->text(),
                 QStringLiteral("1.815,06"));
        QCOMPARE(Control<QLineEdit>(*statement_, "ETotaleDovuto")->text(),
                 QStringLiteral("13.970,89"));
        QCOMPARE(Control<QLabel>(*statement_, "LAvvisoTassoConteggio")->text(), QString());
        QCOMPARE(SummaryLines(), before + kWorkedCaseSummary);
        QVERIFY(summaries_->isVisible());
        summaries_->summaryEdit->undo();
        QCOMPARE(SummaryLines(), before);

        Control<QCheckBox>(*statement_, "CBRiepilogoConteggio")->setChecked(false);
        Control<QPushButton>(*statement_, "BCalcolaConteggio")->click();
        QCOMPARE(Control<QLineEdit>(*statement_, "ETotaleDovuto")->text(),
                 QStringLiteral("13.970,89"));
        QCOMPARE(SummaryLines(), before);
    }

    // An error goes to the error display, with nothing computed and the figures of the
    // computation before emptied.
    void errorsEmptyTheResults_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("date") << "31/02/2025"
                              << "Pagamento"
                              << "Riga 5: '31/02/2025' is not a valid date";
        QTest::newRow("kind") << "01/02/2025"
                              << "Acconto"
                              << "Riga 5: 'Acconto' non è un tipo: Credito, Pagamento o Domanda "
                                 "giudiziale";
        QTest::newRow("second claim") << "01/02/2025"
                                      << "Domanda giudiziale"
                                      << "La domanda giudiziale è una sola";
    }
    void errorsEmptyTheResults() {
        QFETCH(QString, date);
        QFETCH(QString, kind);
        QFETCH(QString, error);
        table_->SetRows(kWorkedCase);
        Control<ui::MaskedDateEdit>(*statement_, "EAl")
            ->SetMaskedText(QStringLiteral("01/07/2026"));
        Control<QRadioButton>(*statement_, "RBLegali")->setChecked(true);
        statement_->Compute();
        QVERIFY(!Control<QLineEdit>(*statement_, "ETotaleDovuto")->text().isEmpty());
        const QStringList before = SummaryLines();

        std::vector<MovementTexts> rows = kWorkedCase;
        rows.push_back({date, "", kind == "Domanda giudiziale" ? "" : "100,00", kind});
        table_->SetRows(rows);
        QCOMPARE(ErrorOf([&] { statement_->Compute(); }), error);
        for (const char* name : {"ECapitaleResiduo", "EInteressiResidui", "ETotaleDovuto"})
            QCOMPARE(Control<QLineEdit>(*statement_, name)->text(), QString());
        QCOMPARE(SummaryLines(), before);
        QVERIFY(SameRows(table_->Rows(), rows));
    }

    // Days past the last published rate: the warning under the results and its summary line;
    // the next computation that counts none clears it. So does a failed one.
    void rateWarningSetAndCleared() {
        auto* warning = Control<QLabel>(*statement_, "LAvvisoTassoConteggio");
        QCOMPARE(warning->palette().color(QPalette::WindowText), ui::kWarningText);
        table_->SetRows({{"01/01/2026", "", "1.000,00", "Credito"}});
        Control<QRadioButton>(*statement_, "RBMoratori")->setChecked(true);
        auto* end = Control<ui::MaskedDateEdit>(*statement_, "EAl");
        end->SetMaskedText(QStringLiteral("02/07/2026"));
        statement_->Compute();
        QCOMPARE(warning->text(), QStringLiteral("Tasso dal 01/07/2026 non ancora pubblicato"));
        QVERIFY(warning->isVisible());
        QVERIFY(SummaryLines().contains(
            QStringLiteral("Attenzione: per i giorni dal 01/07/2026 il tasso non è ancora "
                           "pubblicato; si è usato quello in vigore il 30/06/2026 (10,15%)")));

        end->SetMaskedText(QStringLiteral("01/07/2026"));
        statement_->Compute();
        QCOMPARE(warning->text(), QString());

        end->SetMaskedText(QStringLiteral("02/07/2026"));
        statement_->Compute();
        QVERIFY(!warning->text().isEmpty());
        end->SetMaskedText(QStringLiteral("01/01/2025"));
        QVERIFY(!ErrorOf([&] { statement_->Compute(); }).isEmpty());
        QCOMPARE(warning->text(), QString());
    }

    // Salva writes the table as the CSV file spreadsheets open; Apri brings the same rows back,
    // the cells that do not read still marked; neither leaves rows to save.
    void savedTableReopens() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("conteggio.csv"));
        std::vector<MovementTexts> rows = kWorkedCase;
        rows.push_back({"31/02/2025", "Nota; con \"virgolette\"", "1,2x", "Pagamento"});
        table_->SetRows(rows);
        table_->item(0, MovementsTable::kDescription)->setText(QStringLiteral("Fattura"));
        table_->item(0, MovementsTable::kDescription)->setText(QStringLiteral("Fattura n. 1"));
        QVERIFY(table_->Modified());

        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        AnswerFileDialog(statement_, path, &mode);
        Control<QPushButton>(*statement_, "BSalvaConteggio")->click();
        QTRY_VERIFY(QFile::exists(path));
        QCOMPARE(mode, QFileDialog::AcceptSave);
        QVERIFY(!table_->Modified());
        const QByteArray bytes = Bytes(path);
        QVERIFY(
            bytes.startsWith("\xEF\xBB\xBF"
                             "Data;Descrizione;Importo;Tipo\r\n"
                             "15/01/2024;Fattura n. 1;10.000,00;Credito\r\n"));

        table_->SetRows({{"01/01/2020", "altro", "1,00", "Credito"}});
        AnswerFileDialog(statement_, path, &mode);
        statement_->OpenFile();
        QCOMPARE(mode, QFileDialog::AcceptOpen);
        QVERIFY(SameRows(table_->Rows(), rows));
        QVERIFY(!table_->Modified());
        QVERIFY(!table_->item(4, MovementsTable::kDate)->toolTip().isEmpty());
        QVERIFY(!table_->item(4, MovementsTable::kAmount)->toolTip().isEmpty());
        QVERIFY(statement_->ConfirmEnd());  // nothing to ask
    }

    // A file that is not a movements table: an Italian error naming the row, the table as it
    // was.
    void refusedFilesLeaveTheTable_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("binary") << QByteArray("\x00\x01\x02PK\x03\x04\xff\xfe", 10) << "Riga 1: ";
        QTest::newRow("header") << QByteArray("Data;Importo;Descrizione;Tipo\r\n")
                                << "Riga 1: l'intestazione deve essere "
                                   "Data;Descrizione;Importo;Tipo";
        QTest::newRow("fields") << QByteArray(
                                       "Data;Descrizione;Importo;Tipo\r\n"
                                       "15/01/2024;Fattura;10,00;Credito\r\n"
                                       "16/01/2024;Fattura;10,00\r\n")
                                << "Riga 3: la riga ha 3 campi, ne servono 4";
        QTest::newRow("kind") << QByteArray(
                                     "Data;Descrizione;Importo;Tipo\r\n"
                                     "15/01/2024;Fattura;10,00;Acconto\r\n")
                              << "Riga 2: il tipo 'Acconto' non è Credito, Pagamento né Domanda "
                                 "giudiziale";
    }
    void refusedFilesLeaveTheTable() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("altro.csv"));
        WriteBytes(path, bytes);
        table_->SetRows(kWorkedCase);
        table_->item(0, MovementsTable::kDescription)->setText(QStringLiteral("cambiata"));
        const std::vector<MovementTexts> before = table_->Rows();

        QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
        AnswerFileDialog(statement_, path, &mode);
        const QString error = ErrorOf<ui::FileError>([&] { statement_->OpenFile(); });
        QCOMPARE(mode, QFileDialog::AcceptOpen);
        QVERIFY2(error.startsWith(QStringLiteral("Il file ") + path +
                                  QStringLiteral(" non è una tabella di movimenti: ")),
                 qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(SameRows(table_->Rows(), before));
        QVERIFY(table_->Modified());
    }

    // Opening over rows not saved asks first; "No" keeps them.
    void openingAsksBeforeReplacingUnsavedRows() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("conteggio.csv"));
        WriteBytes(path, "Data;Descrizione;Importo;Tipo\r\n01/01/2024;;1,00;Credito\r\n");
        table_->SetRows(kWorkedCase);
        table_->item(0, MovementsTable::kDescription)->setText(QStringLiteral("cambiata"));
        const std::vector<MovementTexts> before = table_->Rows();

        QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
        QString question;
        AnswerFileDialog(statement_, path, &mode);
        AnswerBox(statement_, QMessageBox::No, &question);
        statement_->OpenFile();
        QVERIFY(!question.isEmpty());
        QVERIFY(SameRows(table_->Rows(), before));

        AnswerFileDialog(statement_, path, &mode);
        AnswerBox(statement_, QMessageBox::Yes, &question);
        statement_->OpenFile();
        QCOMPARE(table_->rowCount(), 1);
    }

    // Closing the program with rows not saved asks: "Annulla" keeps the program and the rows,
    // "Non salvare" lets it end, "Salva" saves first.
    void closeAsksForUnsavedRows() {
        table_->SetRows(kWorkedCase);
        table_->item(0, MovementsTable::kDescription)->setText(QStringLiteral("cambiata"));
        QString question;
        AnswerBox(statement_, QStringLiteral("Annulla"), &question);
        QVERIFY(!window_->close());
        QCOMPARE(question, QStringLiteral("Salvare i movimenti del conteggio?"));
        QVERIFY(window_->isVisible());
        QCOMPARE(table_->rowCount(), 4);

        question.clear();
        AnswerBox(statement_, QStringLiteral("Non salvare"), &question);
        QVERIFY(statement_->ConfirmEnd());
        QVERIFY(!question.isEmpty());

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("uscita.csv"));
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        summaries_test::WhenModalOpens<QMessageBox>(statement_, [&](QMessageBox* box) {
            AnswerFileDialog(statement_, path, &mode);
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("Salva")) button->click();
        });
        QVERIFY(statement_->ConfirmEnd());
        QCOMPARE(mode, QFileDialog::AcceptSave);
        QVERIFY(Bytes(path).contains("cambiata"));
        QVERIFY(!table_->Modified());
    }

  private:
    ui::DebtStatementWindow* StatementWindow() const {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<ui::DebtStatementWindow*>(widget)) return found;
        return nullptr;
    }

    // Types `text` into the table's current cell as a user does (the first key opens the
    // editor) and confirms it with Enter.
    void TypeIntoCurrentCell(const QString& text) {
        statement_->activateWindow();
        table_->setFocus();
        QTest::keyClick(table_, text.at(0).toLatin1());
        const QPointer<QWidget> editor = QApplication::focusWidget();
        QVERIFY(editor && editor != table_);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits Enter's text from the event loop, then closes the editor.
        QTRY_VERIFY(!editor);
    }

    std::unique_ptr<ui::MainWindow> window_;
    std::unique_ptr<ui::SummariesWindow> summaries_;
    ui::DebtStatementWindow* statement_ = nullptr;
    MovementsTable* table_ = nullptr;
};

CALCOLINA_TEST_MAIN(TestDebtStatementWindow)
#include "test_debt_statement_window.moc"
