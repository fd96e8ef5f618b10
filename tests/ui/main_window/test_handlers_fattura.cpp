// ComputeFeeNote and SwapInverseControls: the fee note table appended to the summaries window in
// normal and inverse mode, and the switch between the modes.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "calcolina_test_main.h"
#include "core/errors.h"
#include "main_window_test_support.h"
#include "ui/main_window/fee_note_tab.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_window.h"

namespace {

using main_window_test::Control;
using main_window_test::ErrorOf;
using main_window_test::SummaryLines;
using main_window_test::TabOf;

// Labels of the eleven table rows with "Aliquote attuali" unticked, in the order of the amounts of
// each feeNote row. Each table line must start with its label and end with its amount, padded to
// 40 characters.
const QStringList kLabels{"Competenze",       "Spese esenti",
                          "Spese imponibili", "Rimborso forfettario",
                          "Imponibile CNAP",  "CNAP",
                          "Imponibile IVA",   "IVA",
                          "Totale Generale",  "Ritenuta acconto",
                          "Netto a pagare"};

// With "Aliquote attuali" five rows are named after today's percentages.
const QStringList kLabelsAttuali{"Competenze",           "Spese esenti",   "Spese imponibili",
                                 "Spese generali 15%",   "Imponibile CPA", "CPA 4%",
                                 "Imponibile IVA",       "IVA 22%",        "Totale Generale",
                                 "Ritenuta acconto 20%", "Netto a pagare"};

}  // namespace

// Each test function gets fresh windows from init and loses them in cleanup, so no tick, text or
// appended line carries from one test into the next.
class TestHandlersFattura : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        main_window_test::CreateWindows(window_, summaries_);
        // The window is shown and waited for so that mouse clicks reach the check boxes and run
        // their handlers as they would for a user.
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() { main_window_test::DestroyWindows(window_, summaries_); }

    // Each row gives the field texts, the RFSG and Imposta ticks, the eleven expected amounts and
    // the "Aliquote attuali" tick. In "RFSG, Imposta, both expenses" the flat rate 125,00 comes
    // from the fees alone. The taxable 100,00 joins them in 1.225,00, and the exempt 50,00 enters
    // only the total 1.549,40. The withholding 245,00 is taken on 1.225,00, leaving 1.304,40.
    void feeNote_data() {
        QTest::addColumn<QStringList>("inputs");  // fees, exempt, taxable[, total]
        QTest::addColumn<bool>("rfsg");
        QTest::addColumn<bool>("imposta");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<bool>("attuali");

        // On 1000 of fees the flat rate is 125,00, giving the 1.125,00 base. The contribution
        // 22,50 brings it to 1.147,50, and its IVA is 229,50. Without Imposta the withholding is
        // 0,00, so the net equals the 1.377,00 total.
        QTest::newRow("RFSG") << QStringList{"1000", "0", "0"} << true << false
                              << QStringList{"1.000,00", "0,00",  "0,00",     "125,00",
                                             "1.125,00", "22,50", "1.147,50", "229,50",
                                             "1.377,00", "0,00",  "1.377,00"}
                              << false;
        QTest::newRow("RFSG, Imposta, both expenses")
            << QStringList{"1.000", "50", "100"} << true << true
            << QStringList{"1.000,00", "50,00",  "100,00",   "125,00", "1.225,00", "24,50",
                           "1.249,50", "249,90", "1.549,40", "245,00", "1.304,40"}
            << false;
        // Without RFSG the flat-rate row is 0,00 and every later row is reckoned on the bare
        // 1.000,00. The contribution is 20,00, then 204,00 of IVA on 1.020,00, and a withholding
        // of 200,00.
        QTest::newRow("Imposta only")
            << QStringList{"1000", "0", "0"} << false << true
            << QStringList{"1.000,00", "0,00",   "0,00",     "0,00",   "1.000,00", "20,00",
                           "1.020,00", "204,00", "1.224,00", "200,00", "1.024,00"}
            << false;
        // Inverse mode: taxableExpensesField is read but its value replaced by 0.
        QTest::newRow("Inversa, Imposta")
            << QStringList{"0", "100", "500", "1252"} << true << true
            << QStringList{"1.000,00", "100,00", "0,00",     "125,00", "1.125,00", "22,50",
                           "1.147,50", "229,50", "1.477,00", "225,00", "1.252,00"}
            << false;
        // Worked back from a total of 1000, the fees come out as 726,22, and the net row shows the
        // 1.000,00 asked for.
        QTest::newRow("Inversa") << QStringList{"0", "0", "0", "1000"} << true << false
                                 << QStringList{"726,22",   "0,00",  "0,00",    "90,78",
                                                "816,99",   "16,34", "833,33",  "166,67",
                                                "1.000,00", "0,00",  "1.000,00"}
                                 << false;
        // Today's percentages: 15 %, CPA 4 %, IVA 22 %, ritenuta 20 %.
        QTest::newRow("Aliquote attuali, RFSG")
            << QStringList{"1000", "0", "0"} << true << false
            << QStringList{"1.000,00", "0,00",   "0,00",     "150,00", "1.150,00", "46,00",
                           "1.196,00", "263,12", "1.459,12", "0,00",   "1.459,12"}
            << true;
        // These are the inputs of the row above plus Imposta. The withholding 230,00 is 20 % of
        // the 1.150,00 base, so the net drops to 1.229,12.
        QTest::newRow("Aliquote attuali, RFSG, Imposta")
            << QStringList{"1000", "0", "0"} << true << true
            << QStringList{"1.000,00", "0,00",   "0,00",     "150,00", "1.150,00", "46,00",
                           "1.196,00", "263,12", "1.459,12", "230,00", "1.229,12"}
            << true;
        // The net 1.459,12 of "Aliquote attuali, RFSG", fed back as the total, gives the same
        // table with fees of 1.000,00 again.
        QTest::newRow("Aliquote attuali, Inversa")
            << QStringList{"0", "0", "0", "1.459,12"} << true << false
            << QStringList{"1.000,00", "0,00",   "0,00",     "150,00", "1.150,00", "46,00",
                           "1.196,00", "263,12", "1.459,12", "0,00",   "1.459,12"}
            << true;
        // Likewise, the net 1.229,12 of the Imposta row, fed back as the total, gives back its
        // whole table.
        QTest::newRow("Aliquote attuali, Inversa, Imposta")
            << QStringList{"0", "0", "0", "1.229,12"} << true << true
            << QStringList{"1.000,00", "0,00",   "0,00",     "150,00", "1.150,00", "46,00",
                           "1.196,00", "263,12", "1.459,12", "230,00", "1.229,12"}
            << true;
        // Whole cents that add up: 1.938,22 - 293,08 = 1.645,14.
        QTest::newRow("Aliquote attuali, every line to the cent")
            << QStringList{"1.234,56", "78,90", "45,67"} << true << true
            << QStringList{"1.234,56", "78,90",  "45,67",    "185,18", "1.465,41", "58,62",
                           "1.524,03", "335,29", "1.938,22", "293,08", "1.645,14"}
            << true;
        // Worked back from 1000 under today's percentages, the fees come out as 685,34, against
        // 726,22 under the 2008 ones.
        QTest::newRow("Aliquote attuali, Inversa from 1000")
            << QStringList{"0", "0", "0", "1000"} << true << false
            << QStringList{"685,34", "0,00",   "0,00",     "102,80", "788,14",  "31,53",
                           "819,67", "180,33", "1.000,00", "0,00",   "1.000,00"}
            << true;
    }

    // Through the check boxes and the button, as the user does it.
    void feeNote() {
        QFETCH(QStringList, inputs);
        QFETCH(bool, rfsg);
        QFETCH(bool, imposta);
        QFETCH(QStringList, amounts);
        QFETCH(bool, attuali);
        // Ticked at start; the 2008 rows untick it.
        if (Control<QCheckBox>(*window_, "CBAttuali")->isChecked() != attuali)
            QTest::mouseClick(Control<QCheckBox>(*window_, "CBAttuali"), Qt::LeftButton);
        // Checking the box after the optional click makes sure the click landed before anything
        // else is set.
        QCOMPARE(Control<QCheckBox>(*window_, "CBAttuali")->isChecked(), attuali);
        // The texts go straight into the fields; only the boxes and the button go through mouse
        // clicks.
        Control<QLineEdit>(*window_, "ECompetenze")->setText(inputs[0]);
        Control<QLineEdit>(*window_, "EspeseE")->setText(inputs[1]);
        Control<QLineEdit>(*window_, "EspeseI")->setText(inputs[2]);
        // A fourth input marks an inverse row. Ticking Inversa also ticks and hides RFSG, so RFSG
        // is left alone there and every inverse row carries rfsg true. In normal mode RFSG starts
        // ticked and is clicked only to untick it.
        if (inputs.size() > 3) {
            QTest::mouseClick(Control<QCheckBox>(*window_, "CBINV"), Qt::LeftButton);
            Control<QLineEdit>(*window_, "ETotaleInv")->setText(inputs[3]);
        } else if (!rfsg) {
            QTest::mouseClick(Control<QCheckBox>(*window_, "CBRFSG"), Qt::LeftButton);
        }
        QCOMPARE(Control<QCheckBox>(*window_, "CBRFSG")->isChecked(), rfsg);
        // Imposta is clicked only when wanted, so the rows rely on it starting unticked.
        if (imposta) QTest::mouseClick(Control<QCheckBox>(*window_, "CBImposta"), Qt::LeftButton);

        // Button2 runs the fee note, which appends its table to the summaries window.
        QTest::mouseClick(Control<QPushButton>(*window_, "Button2"), Qt::LeftButton);

        const QStringList lines = SummaryLines();
        // The 13 lines are one empty line, the header and the eleven rows.
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[0], QString());
        // The header is 40 characters as well: 11 of "Descrizione", 22 spaces and 7 of "Importi".
        QCOMPARE(lines[1], QStringLiteral("Descrizione") + QString(22, u' ') + "Importi");
        const QStringList& labels = attuali ? kLabelsAttuali : kLabels;
        for (int i = 0; i < labels.size(); ++i) {
            const QString& line = lines[i + 2];
            // Each row is padded to 40 characters, so the amount is right-aligned, and what
            // follows the label, once trimmed, is the amount alone.
            QCOMPARE(line.size(), 40);
            QVERIFY2(line.startsWith(labels[i]), qPrintable(line));
            QCOMPARE(line.mid(labels[i].size()).trimmed(), amounts[i]);
        }
        // The computation itself shows the summaries window.
        QVERIFY(summaries_->isVisible());
        // The fee note writes nothing back into the tab.
        QCOMPARE(Control<QLineEdit>(*window_, "ECompetenze")->text(), inputs[0]);
    }

    // ComputeFeeNote is called directly, twice, on the same fields. Each call appends a whole
    // 13-line block, its empty line included, so the second block repeats the first line for line.
    void twoClicksAppendTwoTables() {
        Control<QLineEdit>(*window_, "ECompetenze")->setText(QStringLiteral("1000"));
        TabOf<ui::FeeNoteTab>(*window_).ComputeFeeNote();
        TabOf<ui::FeeNoteTab>(*window_).ComputeFeeNote();
        const QStringList lines = SummaryLines();
        QCOMPARE(lines.size(), 26);
        QCOMPARE(lines.mid(13), lines.mid(0, 13));
    }

    // Nothing is appended and the window stays hidden when a read fails.
    void readErrors_data() {
        QTest::addColumn<QStringList>("inputs");  // fees, exempt, taxable, total
        QTest::addColumn<bool>("inverse");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty fees")
            << QStringList{"", "0", "0", "0"} << false << "'' is not a valid floating point value";
        // Fees and exempt are both bad; the message names the fees, so they are read first.
        QTest::newRow("fees read first") << QStringList{"1,2,3", "x", "y", "0"} << false
                                         << "'1,2,3' is not a valid floating point value";
        // The dot is dropped as a thousands separator before the parse, so the message quotes 12a,
        // not 1.2a.
        QTest::newRow("exempt") << QStringList{"0", "1.2a", "0", "0"} << false
                                << "'12a' is not a valid floating point value";
        QTest::newRow("taxable") << QStringList{"0", "0", ",,", "0"} << false
                                 << "',,' is not a valid floating point value";
        // The taxable field is hidden in inverse mode, yet it is still read and can fail.
        QTest::newRow("hidden taxable, inverse") << QStringList{"0", "0", "", "1000"} << true
                                                 << "'' is not a valid floating point value";
        // The fees are read in inverse mode too, although that mode works them out from the total.
        QTest::newRow("unused fees, inverse") << QStringList{"a", "0", "0", "1000"} << true
                                              << "'a' is not a valid floating point value";
        // Only in inverse mode is the total field read.
        QTest::newRow("total, inverse") << QStringList{"0", "0", "0", "1,0,0"} << true
                                        << "'1,0,0' is not a valid floating point value";
    }

    void readErrors() {
        QFETCH(QStringList, inputs);
        QFETCH(bool, inverse);
        QFETCH(QString, message);
        if (inverse) TabOf<ui::FeeNoteTab>(*window_).SwapInverseControls();
        // With every field filled whatever the mode, only the state of the inverse box decides
        // which of them ComputeFeeNote reads.
        Control<QCheckBox>(*window_, "CBINV")->setChecked(inverse);
        Control<QLineEdit>(*window_, "ECompetenze")->setText(inputs[0]);
        Control<QLineEdit>(*window_, "EspeseE")->setText(inputs[1]);
        Control<QLineEdit>(*window_, "EspeseI")->setText(inputs[2]);
        Control<QLineEdit>(*window_, "ETotaleInv")->setText(inputs[3]);
        // ErrorOf returns the message of what ComputeFeeNote threw. The two checks below require
        // that no line is appended and the window not shown ahead of a failed read.
        QCOMPARE(ErrorOf([&] { TabOf<ui::FeeNoteTab>(*window_).ComputeFeeNote(); }), message);
        QVERIFY(SummaryLines().isEmpty());
        QVERIFY(summaries_->isHidden());
    }

    // With Inversa unticked the total field is never read. Its text is no number, yet there is no
    // error and the full 13-line table is appended.
    void totalIgnoredInNormalMode() {
        Control<QLineEdit>(*window_, "ETotaleInv")->setText(QStringLiteral("not a number"));
        QCOMPARE(ErrorOf([&] { TabOf<ui::FeeNoteTab>(*window_).ComputeFeeNote(); }), QString());
        QCOMPARE(SummaryLines().size(), 13);
    }

    // RFSG is unticked first so that the switch to Inversa can be seen ticking it.
    void inversaSwitchesTheControls() {
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBRFSG"), Qt::LeftButton);
        QVERIFY(!Control<QCheckBox>(*window_, "CBRFSG")->isChecked());
        Control<QLineEdit>(*window_, "EspeseI")->setText(QStringLiteral("500"));

        // Inversa hides the taxable expenses and RFSG, and shows the total field with LBTotale and
        // Label3.
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBINV"), Qt::LeftButton);
        QVERIFY(Control<QCheckBox>(*window_, "CBINV")->isChecked());
        QVERIFY(Control<QCheckBox>(*window_, "CBRFSG")->isChecked());
        QVERIFY(Control<QLineEdit>(*window_, "EspeseI")->isHidden());
        QVERIFY(Control<QCheckBox>(*window_, "CBRFSG")->isHidden());
        QVERIFY(!Control<QLabel>(*window_, "LBTotale")->isHidden());
        QVERIFY(!Control<QLineEdit>(*window_, "ETotaleInv")->isHidden());
        QVERIFY(!Control<QLabel>(*window_, "Label3")->isHidden());

        // Back in normal mode RFSG stays ticked and the controls return. The taxable text typed
        // before the switch is still there.
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBINV"), Qt::LeftButton);
        QVERIFY(!Control<QCheckBox>(*window_, "CBINV")->isChecked());
        QVERIFY(Control<QCheckBox>(*window_, "CBRFSG")->isChecked());
        QVERIFY(!Control<QLineEdit>(*window_, "EspeseI")->isHidden());
        QVERIFY(!Control<QCheckBox>(*window_, "CBRFSG")->isHidden());
        QVERIFY(Control<QLabel>(*window_, "LBTotale")->isHidden());
        QVERIFY(Control<QLineEdit>(*window_, "ETotaleInv")->isHidden());
        QCOMPARE(Control<QLineEdit>(*window_, "EspeseI")->text(), QStringLiteral("500"));
    }

    // Each change swaps every control's visibility from what it is, not from the box's state.
    void visibilitiesAreFlippedNotDerived() {
        Control<QLineEdit>(*window_, "EspeseI")->hide();  // out of step with the mode on purpose
        // Because each visibility is flipped, the hidden EspeseI comes back, while RFSG and the
        // total controls swap as usual.
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBINV"), Qt::LeftButton);
        QVERIFY(Control<QCheckBox>(*window_, "CBINV")->isChecked());
        QVERIFY(!Control<QLineEdit>(*window_, "EspeseI")->isHidden());
        QVERIFY(Control<QCheckBox>(*window_, "CBRFSG")->isHidden());
        QVERIFY(!Control<QLabel>(*window_, "LBTotale")->isHidden());
        QVERIFY(!Control<QLineEdit>(*window_, "ETotaleInv")->isHidden());
    }

    // A screen reader toggles the box without a click; the mode must follow all the same.
    void toggleWithoutClickSwitchesTheMode() {
        // Unticking RFSG first lets the check below show that the switch ticks it.
        Control<QCheckBox>(*window_, "CBRFSG")->setChecked(false);
        // toggle() changes the state without any mouse event, so the mode has to follow the state
        // change itself.
        Control<QCheckBox>(*window_, "CBINV")->toggle();
        QVERIFY(Control<QCheckBox>(*window_, "CBRFSG")->isChecked());
        QVERIFY(Control<QLineEdit>(*window_, "EspeseI")->isHidden());
        QVERIFY(!Control<QLineEdit>(*window_, "ETotaleInv")->isHidden());
        Control<QCheckBox>(*window_, "CBINV")->toggle();
        QVERIFY(!Control<QLineEdit>(*window_, "EspeseI")->isHidden());
        QVERIFY(Control<QLineEdit>(*window_, "ETotaleInv")->isHidden());
    }

    // "Aliquote attuali" keeps its state and stays in reach through both modes.
    void attualiIsUntouchedByInversa() {
        QVERIFY(Control<QCheckBox>(*window_, "CBAttuali")->isChecked());  // ticked at start
        // Both starting states are tried, each through a full round trip of Inversa.
        for (const bool ticked : {false, true}) {
            Control<QCheckBox>(*window_, "CBAttuali")->setChecked(ticked);
            QTest::mouseClick(Control<QCheckBox>(*window_, "CBINV"), Qt::LeftButton);
            QCOMPARE(Control<QCheckBox>(*window_, "CBAttuali")->isChecked(), ticked);
            QVERIFY(!Control<QCheckBox>(*window_, "CBAttuali")->isHidden());
            QTest::mouseClick(Control<QCheckBox>(*window_, "CBINV"), Qt::LeftButton);
            QCOMPARE(Control<QCheckBox>(*window_, "CBAttuali")->isChecked(), ticked);
            QVERIFY(!Control<QCheckBox>(*window_, "CBAttuali")->isHidden());
        }
    }

    // From the start-up state a click gives today's note.
    void startsWithTodaysNote() {
        QVERIFY(Control<QCheckBox>(*window_, "CBAttuali")->isChecked());
        Control<QLineEdit>(*window_, "ECompetenze")->setText(QStringLiteral("1000"));
        QTest::mouseClick(Control<QPushButton>(*window_, "Button2"), Qt::LeftButton);
        const QStringList lines = SummaryLines();
        QCOMPARE(lines.size(), 13);
        // lines[5] is the fourth row, the flat rate. Its 18-character label, 16 spaces and 150,00
        // fill the 40 columns, and 150,00 is 15 % of the 1000 typed.
        QCOMPARE(lines[5], QStringLiteral("Spese generali 15%") + QString(16, u' ') + "150,00");
    }

    // Today's inverse refuses a total below the exempt expenses; the 2008 one works it back to
    // negative fees.
    void totalBelowExemptExpenses() {
        // This sets inverse mode with exempt 200 and total 100, under today's percentages, which
        // are ticked at start.
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBINV"), Qt::LeftButton);
        Control<QLineEdit>(*window_, "EspeseE")->setText(QStringLiteral("200"));
        Control<QLineEdit>(*window_, "ETotaleInv")->setText(QStringLiteral("100"));
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBImposta"), Qt::LeftButton);
        QCOMPARE(ErrorOf([&] { TabOf<ui::FeeNoteTab>(*window_).ComputeFeeNote(); }),
                 QStringLiteral("Il totale è minore delle spese esenti"));
        QVERIFY(SummaryLines().isEmpty());
        QVERIFY(summaries_->isHidden());

        // Unticking "Aliquote attuali" runs the same fields under the 2008 rules: there is no
        // error, and the fee row comes out as -86,81.
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBAttuali"), Qt::LeftButton);
        QCOMPARE(ErrorOf([&] { TabOf<ui::FeeNoteTab>(*window_).ComputeFeeNote(); }), QString());
        const QStringList lines = SummaryLines();
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[2], QStringLiteral("Competenze") + QString(24, u' ') + "-86,81");
    }

    // Every box of the tab says what it does.
    void everyBoxHasATooltip() {
        // Each of the four boxes needs a tooltip longer than 20 characters; the failure message
        // names the box that falls short.
        for (const QCheckBox* box :
             {Control<QCheckBox>(*window_, "CBRFSG"), Control<QCheckBox>(*window_, "CBImposta"),
              Control<QCheckBox>(*window_, "CBINV"), Control<QCheckBox>(*window_, "CBAttuali")}) {
            QVERIFY2(box->toolTip().size() > 20, qPrintable(box->objectName()));
        }
        QVERIFY(Control<QCheckBox>(*window_, "CBRFSG")->toolTip().contains(QLatin1String("15%")));
        QVERIFY(
            Control<QCheckBox>(*window_, "CBImposta")->toolTip().contains(QLatin1String("20%")));
        const QString inversa = Control<QCheckBox>(*window_, "CBINV")->toolTip();
        QVERIFY2(inversa.contains(QLatin1String("\"Imposta\"")) &&
                     inversa.contains(QLatin1String("netto a pagare")),
                 qPrintable(inversa));
    }

    // The tooltip must list all four of today's percentages, and the accessible name repeats the
    // box's label.
    void attualiTellsItsPercentages() {
        const QString tip = Control<QCheckBox>(*window_, "CBAttuali")->toolTip();
        for (const char* rate : {"15%", "4%", "22%", "20%"})
            QVERIFY2(tip.contains(QLatin1String(rate)), qPrintable(tip));
        QCOMPARE(Control<QCheckBox>(*window_, "CBAttuali")->accessibleName(),
                 QStringLiteral("Aliquote attuali"));
    }

    // In inverse mode the total field is followed by the box.
    void attualiComesRightAfterTheTotal() {
        // Keyboard focus needs the window active. The fee-note controls sit on TabSheet2, which
        // must be the current page before its fields can take focus.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet2"));
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBINV"), Qt::LeftButton);
        Control<QLineEdit>(*window_, "ETotaleInv")->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(Control<QLineEdit>(*window_, "ETotaleInv")->hasFocus());
        // Tab from the total field must land on "Aliquote attuali".
        QTest::keyClick(Control<QLineEdit>(*window_, "ETotaleInv"), Qt::Key_Tab);
        QVERIFY(Control<QCheckBox>(*window_, "CBAttuali")->hasFocus());
    }

    // The note is shown in the summaries window, but the keyboard stays in the main window, so
    // the next amount typed goes into its field; a minimized summaries window comes back.
    // "Riepiloghi" (Ctrl+R) gives the summaries window the keyboard.
    void resultShownWithoutTakingTheKeyboard() {
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        Control<QLineEdit>(*window_, "ECompetenze")->setFocus();
        Control<QLineEdit>(*window_, "ECompetenze")->setText(QStringLiteral("1000"));
        // The test runs two rounds. The second starts with the summaries window minimized, and the
        // click must bring it back.
        for (int round = 0; round < 2; ++round) {
            Control<QPushButton>(*window_, "Button2")->click();
            QTRY_VERIFY(summaries_->isVisible());
            QVERIFY(!summaries_->isMinimized());
            // Pending show and activation events are delivered before the active window and focus
            // are checked.
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::activeWindow(), window_.get());
            QCOMPARE(QApplication::focusWidget(), Control<QLineEdit>(*window_, "ECompetenze"));
            summaries_->showMinimized();
            QCoreApplication::processEvents();
        }
        // Ctrl+R is the "Riepiloghi" shortcut. It must activate and restore the summaries window.
        QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::activeWindow(), summaries_.get());
        QVERIFY(!summaries_->isMinimized());
        // The keyboard is in the text, after the last line: what is typed goes into the log.
        QTRY_COMPARE(QApplication::focusWidget(), summaries_->summaryEdit);
        QVERIFY(summaries_->summaryEdit->textCursor().atEnd());
        // Text typed now must land after the last line of the log.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nota"));
        QVERIFY(summaries_->summaryEdit->toPlainText().endsWith(QStringLiteral("Nota")));
    }

  private:
    // Both windows are created anew in init for each test and destroyed in cleanup.
    std::unique_ptr<ui::MainWindow> window_;
    std::unique_ptr<ui::SummariesWindow> summaries_;
};

CALCOLINA_TEST_MAIN(TestHandlersFattura)
#include "test_handlers_fattura.moc"
