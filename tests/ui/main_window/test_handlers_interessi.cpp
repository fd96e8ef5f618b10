// ComputeInterest: legal interest and total from the controls of the "Interessi" tab, the
// optional summary in the summaries window, "Riporto" and the application-wide cursor.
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
#include "summary_file.h"
#include "ui/app/ui_errors.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/main_window/interest_tab.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_window.h"
#include "ui/summaries/summary_log.h"

namespace {

using main_window_test::Control;
using main_window_test::ErrorOf;
using main_window_test::SummaryLines;
using main_window_test::TabOf;

// Expected lines of the legal-interest summary of 100.000 from 01/01/1985 to 01/01/2009. The
// Riepilogo test and the test with Moratori unticked both use them.
QStringList SummaryOf1985To2009() {
    return SummaryFile("interest-summary-1985-2009.txt");
}

// A log that takes a number of lines and refuses the next, as a full rich-text control does.
class RefusingLog final : public ui::SummaryLog {
  public:
    // taken is how many lines are accepted: RefusingLog(3) stores three lines and throws on the
    // fourth.
    explicit RefusingLog(int taken) : taken_(taken) {}
    // It throws before storing, so lines keeps only the accepted lines, and its size never passes
    // taken_.
    void AppendSummaryLine(const QString& line) override {
        if (lines.size() == taken_) throw ui::SummaryLineError("RichEdit line insertion error");
        lines << line;
    }
    // Calls are counted so that a test can tell whether the summaries would have been shown.
    void ShowSummaries() override { ++shown; }
    QStringList lines;
    int shown = 0;

  private:
    // Held as qsizetype so that it compares with lines.size() at the same width.
    qsizetype taken_;
};

// Returns the shape of the application-wide override cursor. BitmapCursor stands for "no
// override", a shape no test expects, so a missing override never passes as the arrow or the
// hourglass.
Qt::CursorShape CursorShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}

}  // namespace

// Windows are rebuilt for each test, and init also makes the interest page the current tab so that
// its controls are shown for clicks and focus.
class TestHandlersInteressi : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        main_window_test::CreateWindows(window_, summaries_);
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet1"));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // ComputeInterest leaves the arrow set as an override cursor. Popping every override keeps it
    // out of the next test's CursorShape checks.
    void cleanup() {
        main_window_test::DestroyWindows(window_, summaries_);
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }

    // Each row gives capital, start and end as typed, then the interest and total shown
    // afterwards. Amounts use a dot for thousands and a comma for decimals.
    void worked_data() {
        QTest::addColumn<QString>("capital");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("interest");
        QTest::addColumn<QString>("total");
        // A whole year of 2007 on 10.000 gives 250,00, for a total of 10.250,00.
        QTest::newRow("2007") << "10.000"
                              << "01/01/2007"
                              << "01/01/2008"
                              << "250,00"
                              << "10.250,00";
        // The two days straddle the change of rate in 2008, one at each rate, and their interest
        // sums to 1,51.
        QTest::newRow("across 2008") << "10.000"
                                     << "31/12/2007"
                                     << "02/01/2008"
                                     << "1,51"
                                     << "10.001,51";
        // The total is capital plus interest: 1.000,50 + 605,23 = 1.605,73.
        QTest::newRow("decimal capital") << "1000,5"
                                         << "16/12/1990"
                                         << "01/01/1997"
                                         << "605,23"
                                         << "1.605,73";
        // The span crosses every rate period from 1985 to 2009, the same span as the summary file.
        QTest::newRow("every period") << "100.000"
                                      << "01/01/1985"
                                      << "01/01/2009"
                                      << "127.809,59"
                                      << "227.809,59";
        // With no days there is no interest. The total is shown to ten significant digits, so
        // 123.456.789,12 comes back as 123.456.789,10.
        QTest::newRow("ten significant digits") << "123.456.789,12"
                                                << "01/01/2000"
                                                << "01/01/2000"
                                                << "0,00"
                                                << "123.456.789,10";
        // The handlers read the blanks of the mask as spaces.
        QTest::newRow("one-digit day and month") << "10.000"
                                                 << "1 /1 /2007"
                                                 << "1 /1 /2008"
                                                 << "250,00"
                                                 << "10.250,00";
    }

    // Through the button, as the user does it.
    void worked() {
        QFETCH(QString, capital);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, interest);
        QFETCH(QString, total);
        // The capital goes in as plain text; the dates go through SetMaskedText as the mask would
        // show them.
        Control<QLineEdit>(*window_, "ECapitale")->setText(capital);
        Control<ui::MaskedDateEdit>(*window_, "EInizio")->SetMaskedText(start);
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(end);
        // Clicking BCalcola runs ComputeInterest.
        QTest::mouseClick(Control<QPushButton>(*window_, "BCalcola"), Qt::LeftButton);
        QCOMPARE(Control<QLineEdit>(*window_, "EInteressi")->text(), interest);
        QCOMPARE(Control<QLineEdit>(*window_, "Etotale")->text(), total);
        // Without Riporto the capital stays as typed, and without Riepilogo nothing is appended
        // and the summaries window stays hidden.
        QCOMPARE(Control<QLineEdit>(*window_, "ECapitale")->text(), capital);
        // After a computation the override cursor is the arrow.
        QCOMPARE(CursorShape(), Qt::ArrowCursor);
        QVERIFY(SummaryLines().isEmpty());
        QVERIFY(summaries_->isHidden());
    }

    void twoDigitYearsAreInTodaysCentury() {
        // This is the century of today's year, e.g. 2025 gives 2000, so "0004" is read as 2004.
        const int century = QDate::currentDate().year() / 100 * 100;
        // 36.500 makes a day worth capital × rate / 365, that is 2,50 at 2,5 % and 3,00 at 3 %.
        // The 366 days of 2004 then give 915,00 or 1.098,00.
        Control<QLineEdit>(*window_, "ECapitale")->setText(QStringLiteral("36.500"));
        Control<ui::MaskedDateEdit>(*window_, "EInizio")
            ->SetMaskedText(QStringLiteral("01/01/0004"));
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(QStringLiteral("01/01/0005"));
        TabOf<ui::InterestTab>(*window_).ComputeInterest();
        // 2004 is a leap year of row 7 at 2,5 %; other centuries' 04 fall in row 8 at 3 %.
        QCOMPARE(Control<QLineEdit>(*window_, "EInteressi")->text(),
                 century == 2000 ? QStringLiteral("915,00") : QStringLiteral("1.098,00"));
    }

    // Each row gives the fields as typed and the message of the error raised.
    void errors_data() {
        QTest::addColumn<QString>("capital");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        // An untouched date field reads as the mask's blanks and slashes, and the message quotes
        // them as they are.
        QTest::newRow("untouched start") << "1000"
                                         << ""
                                         << "01/01/2008"
                                         << "'  /  /    ' is not a valid date";
        QTest::newRow("year only") << "1000"
                                   << "  /  /2007"
                                   << "01/01/2008"
                                   << "'  /  /2007' is not a valid date";
        // The date is well formed but names no real day, so 31/02 is refused too.
        QTest::newRow("no such day") << "1000"
                                     << "01/01/2008"
                                     << "31/02/2008"
                                     << "'31/02/2008' is not a valid date";
        QTest::newRow("untouched end") << "1000"
                                       << "01/01/2008"
                                       << ""
                                       << "'  /  /    ' is not a valid date";
        QTest::newRow("commas") << "1,2,3"
                                << "01/01/2007"
                                << "01/01/2008"
                                << "'1,2,3' is not a valid floating point value";
        QTest::newRow("empty capital") << ""
                                       << "01/01/2007"
                                       << "01/01/2008"
                                       << "'' is not a valid floating point value";
        // The thousands dot is dropped before the parse, so the message quotes 12a.
        QTest::newRow("pasted letter") << "1.2a"
                                       << "01/01/2007"
                                       << "01/01/2008"
                                       << "'12a' is not a valid floating point value";
        // The dates are read before the capital.
        QTest::newRow("date before capital") << "x"
                                             << ""
                                             << ""
                                             << "'  /  /    ' is not a valid date";
        // Swapped dates: an error, and no zero goes into the summary.
        QTest::newRow("end before start") << "1000"
                                          << "01/01/2008"
                                          << "01/01/2007"
                                          << "La data finale precede la data iniziale";
    }

    // The results of the computation before are emptied, no summary is written, and the cursor
    // still becomes the arrow.
    void errors() {
        QFETCH(QString, capital);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        Control<QLineEdit>(*window_, "ECapitale")->setText(capital);
        Control<ui::MaskedDateEdit>(*window_, "EInizio")->SetMaskedText(start);
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(end);
        // These texts stand for the results of an earlier computation; an error must empty them.
        Control<QLineEdit>(*window_, "EInteressi")->setText(QStringLiteral("previous interest"));
        Control<QLineEdit>(*window_, "Etotale")->setText(QStringLiteral("previous total"));
        // Both boxes are ticked, so a summary or a carried total would show if the error came
        // late.
        Control<QCheckBox>(*window_, "CBRiepilogo")->setChecked(true);
        Control<QCheckBox>(*window_, "CBRiporto")->setChecked(true);
        QCOMPARE(ErrorOf([&] { TabOf<ui::InterestTab>(*window_).ComputeInterest(); }), message);
        QCOMPARE(Control<QLineEdit>(*window_, "EInteressi")->text(), QString());
        QCOMPARE(Control<QLineEdit>(*window_, "Etotale")->text(), QString());
        QCOMPARE(Control<QLineEdit>(*window_, "ECapitale")->text(), capital);
        QVERIFY(SummaryLines().isEmpty());
        QVERIFY(summaries_->isHidden());
        QCOMPARE(CursorShape(), Qt::ArrowCursor);
    }

    // An interest past the amount range is shown, then fails to read back: nothing else is
    // written, and the total of the computation before is gone.
    void interestThatCannotBeReadBackStaysShownAlone() {
        // A capital this large gives an interest that the tab writes in exponent form,
        // 1,17883539E15. Reading that text back as an amount fails, so the error quotes it.
        Control<QLineEdit>(*window_, "ECapitale")
            ->setText(QStringLiteral("922.337.203.685.477,5807"));
        Control<ui::MaskedDateEdit>(*window_, "EInizio")
            ->SetMaskedText(QStringLiteral("01/01/1985"));
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(QStringLiteral("01/01/2009"));
        // Etotale holds an older text that must be emptied.
        Control<QLineEdit>(*window_, "Etotale")->setText(QStringLiteral("previous total"));
        Control<QCheckBox>(*window_, "CBRiepilogo")->setChecked(true);
        Control<QCheckBox>(*window_, "CBRiporto")->setChecked(true);
        QCOMPARE(ErrorOf([&] { TabOf<ui::InterestTab>(*window_).ComputeInterest(); }),
                 QStringLiteral("'1,17883539E15' is not a valid floating point value"));
        // The interest stays shown, while the total is empty, the capital is not carried and no
        // summary is written.
        QCOMPARE(Control<QLineEdit>(*window_, "EInteressi")->text(),
                 QStringLiteral("1,17883539E15"));
        QCOMPARE(Control<QLineEdit>(*window_, "Etotale")->text(), QString());
        QCOMPARE(Control<QLineEdit>(*window_, "ECapitale")->text(),
                 QStringLiteral("922.337.203.685.477,5807"));
        QVERIFY(SummaryLines().isEmpty());
        QVERIFY(summaries_->isHidden());
        QCOMPARE(CursorShape(), Qt::ArrowCursor);
    }

    // The cursor is recorded each time the summary text changes, that is, while lines are being
    // appended.
    void hourglassWhileComputingArrowAfter() {
        QList<Qt::CursorShape> whileAppending;
        connect(summaries_->summaryEdit, &QTextEdit::textChanged, this,
                [&] { whileAppending << CursorShape(); });
        Control<QLineEdit>(*window_, "ECapitale")->setText(QStringLiteral("1000"));
        Control<ui::MaskedDateEdit>(*window_, "EInizio")
            ->SetMaskedText(QStringLiteral("01/01/2007"));
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(QStringLiteral("01/01/2008"));
        Control<QCheckBox>(*window_, "CBRiepilogo")->setChecked(true);
        // There are two computations: if each pushed its own arrow, the single restore below would
        // leave an override behind.
        TabOf<ui::InterestTab>(*window_).ComputeInterest();
        TabOf<ui::InterestTab>(*window_).ComputeInterest();
        QVERIFY(!whileAppending.isEmpty());
        QVERIFY(std::all_of(whileAppending.begin(), whileAppending.end(),
                            [](Qt::CursorShape shape) { return shape == Qt::WaitCursor; }));
        // The arrow is the application-wide cursor now, set once rather than stacked.
        QCOMPARE(CursorShape(), Qt::ArrowCursor);
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Riporto writes the total back into the capital, 10.000 becoming 10.250,00. The next run
    // compounds on it: 10.250 × 2,5 % = 256,25, which makes 10.506,25.
    void riportoCompounds() {
        Control<QLineEdit>(*window_, "ECapitale")->setText(QStringLiteral("10.000"));
        Control<ui::MaskedDateEdit>(*window_, "EInizio")
            ->SetMaskedText(QStringLiteral("01/01/2007"));
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(QStringLiteral("01/01/2008"));
        Control<QCheckBox>(*window_, "CBRiporto")->setChecked(true);
        TabOf<ui::InterestTab>(*window_).ComputeInterest();
        QCOMPARE(Control<QLineEdit>(*window_, "ECapitale")->text(), QStringLiteral("10.250,00"));
        TabOf<ui::InterestTab>(*window_).ComputeInterest();
        QCOMPARE(Control<QLineEdit>(*window_, "EInteressi")->text(), QStringLiteral("256,25"));
        QCOMPARE(Control<QLineEdit>(*window_, "ECapitale")->text(), QStringLiteral("10.506,25"));
    }

    void riepilogoAppendsTheSummaryAndShowsIt() {
        // Text already in the log must stay ahead of the new block, so the summary is appended
        // rather than replacing the text.
        summaries_->AppendSummaryLine(QStringLiteral("earlier text"));
        Control<QLineEdit>(*window_, "ECapitale")->setText(QStringLiteral("100.000"));
        Control<ui::MaskedDateEdit>(*window_, "EInizio")
            ->SetMaskedText(QStringLiteral("01/01/1985"));
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(QStringLiteral("01/01/2009"));
        Control<QCheckBox>(*window_, "CBRiepilogo")->setChecked(true);
        Control<QCheckBox>(*window_, "CBRiporto")->setChecked(true);
        QTest::mouseClick(Control<QPushButton>(*window_, "BCalcola"), Qt::LeftButton);
        // The block of every rate period; row 8 begins the day after 31/12/2007, its label
        // says so.
        QStringList expected{"earlier text"};
        expected << SummaryOf1985To2009();
        QCOMPARE(SummaryLines(), expected);
        QVERIFY(summaries_->isVisible());
        // The summary shows the capital of this computation; the carried total comes after.
        QCOMPARE(Control<QLineEdit>(*window_, "ECapitale")->text(), QStringLiteral("227.809,59"));
    }

    // The line refused ends the click: what was appended stays, the window is not shown and the
    // total is not carried.
    void aRefusedSummaryLineEndsTheClick() {
        // The log accepts three lines: the empty line, the capital line and the dates line. The
        // fourth, the interest line, throws.
        RefusingLog log(3);
        // From here the window writes its summary into log instead of the summaries window.
        window_->ConnectSummaries(&log);
        Control<QLineEdit>(*window_, "ECapitale")->setText(QStringLiteral("10.000"));
        Control<ui::MaskedDateEdit>(*window_, "EInizio")
            ->SetMaskedText(QStringLiteral("01/01/2007"));
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(QStringLiteral("01/01/2008"));
        Control<QCheckBox>(*window_, "CBRiepilogo")->setChecked(true);
        Control<QCheckBox>(*window_, "CBRiporto")->setChecked(true);
        QCOMPARE(ErrorOf<ui::SummaryLineError>(
                     [&] { TabOf<ui::InterestTab>(*window_).ComputeInterest(); }),
                 QStringLiteral("RichEdit line insertion error"));
        // The window is pointed back at the real summaries window before log goes out of scope at
        // the end of the test.
        window_->ConnectSummaries(summaries_.get());
        QCOMPARE(log.lines.size(), 3);
        QCOMPARE(log.lines.back(), QStringLiteral("Data Inizio 01/01/2007***Data fine 01/01/2008"));
        QCOMPARE(log.shown, 0);
        // Interest and total were shown before the summary was written, so they stay; the capital
        // is not carried.
        QCOMPARE(Control<QLineEdit>(*window_, "EInteressi")->text(), QStringLiteral("250,00"));
        QCOMPARE(Control<QLineEdit>(*window_, "Etotale")->text(), QStringLiteral("10.250,00"));
        QCOMPARE(Control<QLineEdit>(*window_, "ECapitale")->text(), QStringLiteral("10.000"));
        // The arrow is set even though the click ended in an exception.
        QCOMPARE(CursorShape(), Qt::ArrowCursor);
    }

    // Start and end are equal, with one-digit day and month. The summary quotes the dates with the
    // mask's blanks, shows the capital as typed and gives zero interest.
    void summaryKeepsTheBlanksOfTheMask() {
        Control<QLineEdit>(*window_, "ECapitale")->setText(QStringLiteral("1000"));
        Control<ui::MaskedDateEdit>(*window_, "EInizio")
            ->SetMaskedText(QStringLiteral("1 /1 /2008"));
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(QStringLiteral("1 /1 /2008"));
        Control<QCheckBox>(*window_, "CBRiepilogo")->setChecked(true);
        TabOf<ui::InterestTab>(*window_).ComputeInterest();
        const QStringList expected{"", "Calcolo interessi legali sul capitale 1000",
                                   "Data Inizio 1 /1 /2008***Data fine 1 /1 /2008",
                                   "Totale interessi = 0,00", "Totale Generale = 1.000,00"};
        QCOMPARE(SummaryLines(), expected);
    }

    // In the default state both boxes are unticked, and "ante 2013" stays greyed until Moratori is
    // ticked.
    void moratoriAndAnte2013StartUnticked() {
        QVERIFY(!Control<QCheckBox>(*window_, "CBMoratori")->isChecked());
        QVERIFY(!Control<QCheckBox>(*window_, "CBAnte2013")->isChecked());
        QVERIFY(!Control<QCheckBox>(*window_, "CBAnte2013")->isEnabled());
        QCOMPARE(Control<QCheckBox>(*window_, "CBMoratori")->toolTip(),
                 QStringLiteral("Interessi di mora per i ritardi di pagamento nelle transazioni "
                                "commerciali (d.lgs. 231/2002): tasso BCE del semestre più 8 "
                                "punti"));
        QCOMPARE(Control<QCheckBox>(*window_, "CBAnte2013")->toolTip(),
                 QStringLiteral("Contratto concluso fino al 31/12/2012: tasso BCE più 7 punti"));
    }

    // "ante 2013" is in reach only while "Moratori" is ticked, and keeps its own tick meanwhile.
    void ante2013FollowsMoratori() {
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBMoratori"), Qt::LeftButton);
        QVERIFY(Control<QCheckBox>(*window_, "CBAnte2013")->isEnabled());
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBAnte2013"), Qt::LeftButton);
        QVERIFY(Control<QCheckBox>(*window_, "CBAnte2013")->isChecked());
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBMoratori"), Qt::LeftButton);
        // Greyed and unticked with "Moratori", so that it never comes back unseen.
        QVERIFY(!Control<QCheckBox>(*window_, "CBAnte2013")->isEnabled());
        QVERIFY(!Control<QCheckBox>(*window_, "CBAnte2013")->isChecked());
        // A click on the greyed box does nothing.
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBAnte2013"), Qt::LeftButton);
        QVERIFY(!Control<QCheckBox>(*window_, "CBAnte2013")->isChecked());
        // The keyboard reaches it after "Moratori" once it is enabled.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        Control<QCheckBox>(*window_, "CBMoratori")->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(Control<QCheckBox>(*window_, "CBMoratori")->hasFocus());
        // Space ticks the focused Moratori; "ante 2013" becomes enabled but stays unticked.
        QTest::keyClick(Control<QCheckBox>(*window_, "CBMoratori"), Qt::Key_Space);
        QVERIFY(Control<QCheckBox>(*window_, "CBMoratori")->isChecked());
        QVERIFY(!Control<QCheckBox>(*window_, "CBAnte2013")->isChecked());
        // Tab moves from Moratori to "ante 2013", now that it can take focus.
        QTest::keyClick(Control<QCheckBox>(*window_, "CBMoratori"), Qt::Key_Tab);
        QVERIFY(Control<QCheckBox>(*window_, "CBAnte2013")->hasFocus());
    }

    // Each row gives the dates, the "ante 2013" tick, the file holding the expected summary, and
    // the total after Riporto.
    void moratori_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("ante2013");
        QTest::addColumn<QString>("summaryFile");
        QTest::addColumn<QString>("total");
        QTest::newRow("+ 8 points") << "01/01/2024"
                                    << "01/01/2025" << false << "late-payment-summary-2024.txt"
                                    << "11.240,82";
        QTest::newRow("ante 2013, + 7 points")
            << "01/01/2020"
            << "01/01/2026" << true << "late-payment-summary-2020-2026-ante-2013.txt"
            << "15.232,67";
    }

    // Through the boxes and the button, with "Riepilogo" and "Riporto".
    void moratori() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, ante2013);
        QFETCH(QString, summaryFile);
        QFETCH(QString, total);
        Control<QLineEdit>(*window_, "ECapitale")->setText(QStringLiteral("10.000"));
        Control<ui::MaskedDateEdit>(*window_, "EInizio")->SetMaskedText(start);
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(end);
        // Moratori must be ticked before "ante 2013" can be clicked.
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBMoratori"), Qt::LeftButton);
        if (ante2013) QTest::mouseClick(Control<QCheckBox>(*window_, "CBAnte2013"), Qt::LeftButton);
        QCOMPARE(Control<QCheckBox>(*window_, "CBAnte2013")->isChecked(), ante2013);
        Control<QCheckBox>(*window_, "CBRiepilogo")->setChecked(true);
        Control<QCheckBox>(*window_, "CBRiporto")->setChecked(true);
        QTest::mouseClick(Control<QPushButton>(*window_, "BCalcola"), Qt::LeftButton);
        // An empty list would make the comparison below pass trivially against an empty log, so it
        // is refused first.
        const QStringList expected = SummaryFile(qPrintable(summaryFile));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(SummaryLines(), expected);
        QVERIFY(summaries_->isVisible());
        // The second-to-last summary line ends with the interest, as "Totale interessi = 0,00"
        // does in summaryKeepsTheBlanksOfTheMask. Its last word must match the interest shown.
        QCOMPARE(Control<QLineEdit>(*window_, "EInteressi")->text(),
                 expected[expected.size() - 2].section(u' ', -1));
        QCOMPARE(Control<QLineEdit>(*window_, "Etotale")->text(), total);
        // With Riporto the capital now holds the total.
        QCOMPARE(Control<QLineEdit>(*window_, "ECapitale")->text(), total);
        QCOMPARE(CursorShape(), Qt::ArrowCursor);
    }

    // Unticked, "Moratori" leaves the legal interest as it is, whatever "ante 2013" says.
    void withoutMoratoriTheLegalRatesApply() {
        // This ticks Moratori, ticks "ante 2013", then unticks Moratori, which also unticks and
        // greys "ante 2013".
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBMoratori"), Qt::LeftButton);
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBAnte2013"), Qt::LeftButton);
        QTest::mouseClick(Control<QCheckBox>(*window_, "CBMoratori"), Qt::LeftButton);
        Control<QLineEdit>(*window_, "ECapitale")->setText(QStringLiteral("100.000"));
        Control<ui::MaskedDateEdit>(*window_, "EInizio")
            ->SetMaskedText(QStringLiteral("01/01/1985"));
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(QStringLiteral("01/01/2009"));
        Control<QCheckBox>(*window_, "CBRiepilogo")->setChecked(true);
        QTest::mouseClick(Control<QPushButton>(*window_, "BCalcola"), Qt::LeftButton);
        // The summary and interest are the same as with the boxes never touched.
        QCOMPARE(SummaryLines(), SummaryOf1985To2009());
        QCOMPARE(Control<QLineEdit>(*window_, "EInteressi")->text(), QStringLiteral("127.809,59"));
    }

    // A start before the decree stops the click before the capital is read: nothing is written.
    void moratoriBeforeTheEighthOfAugust2002() {
        // The capital "x" would fail if read; the date error shows that the start-date check comes
        // first.
        Control<QLineEdit>(*window_, "ECapitale")->setText(QStringLiteral("x"));
        Control<ui::MaskedDateEdit>(*window_, "EInizio")
            ->SetMaskedText(QStringLiteral("07/08/2002"));
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(QStringLiteral("01/01/2003"));
        // The boxes are ticked with setChecked, with no click involved.
        Control<QCheckBox>(*window_, "CBMoratori")->setChecked(true);
        Control<QCheckBox>(*window_, "CBRiepilogo")->setChecked(true);
        Control<QCheckBox>(*window_, "CBRiporto")->setChecked(true);
        QCOMPARE(
            ErrorOf<core::CalcError>([&] { TabOf<ui::InterestTab>(*window_).ComputeInterest(); }),
            QStringLiteral(
                "Gli interessi moratori del d.lgs. 231/2002 si applicano dall'08/08/2002"));
        QCOMPARE(Control<QLineEdit>(*window_, "EInteressi")->text(), QString());
        QCOMPARE(Control<QLineEdit>(*window_, "Etotale")->text(), QString());
        QCOMPARE(Control<QLineEdit>(*window_, "ECapitale")->text(), QStringLiteral("x"));
        QVERIFY(SummaryLines().isEmpty());
        QVERIFY(summaries_->isHidden());
        QCOMPARE(CursorShape(), Qt::ArrowCursor);
    }

    // Days whose rate is not published yet: the tab says so under the results, for as long as
    // the result shown counts such days; an error clears it with the results.
    void rateNotYetPublished() {
        // The warning label stays empty until a computation counts days whose rate is not
        // published.
        auto* warning = Control<QLabel>(*window_, "LAvvisoTasso");
        QVERIFY(warning->text().isEmpty());
        Control<QLineEdit>(*window_, "ECapitale")->setText(QStringLiteral("36.500"));
        Control<QCheckBox>(*window_, "CBMoratori")->setChecked(true);
        // The helper sets both dates and computes directly, keeping the capital and the Moratori
        // tick.
        const auto compute = [&](const char* start, const char* end) {
            Control<ui::MaskedDateEdit>(*window_, "EInizio")
                ->SetMaskedText(QString::fromLatin1(start));
            Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(QString::fromLatin1(end));
            TabOf<ui::InterestTab>(*window_).ComputeInterest();
        };
        // The span reaches into the half-year from 01/07/2026, and the warning names that date.
        compute("01/01/2026", "02/07/2026");
        QCOMPARE(warning->text(), QStringLiteral("Tasso dal 01/07/2026 non ancora pubblicato"));
        QCOMPARE(Control<QLineEdit>(*window_, "EInteressi")->text(), QStringLiteral("1.847,30"));
        // Ending on 01/07/2026, the result counts no unpublished day, so the warning is cleared.
        compute("01/01/2026", "01/07/2026");
        QVERIFY(warning->text().isEmpty());
        compute("01/01/2026", "31/12/2026");
        QVERIFY(!warning->text().isEmpty());
        // An invalid end date makes the computation fail, and the failure clears the warning along
        // with the results.
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(QStringLiteral("31/02/2027"));
        QVERIFY(!ErrorOf([&] { TabOf<ui::InterestTab>(*window_).ComputeInterest(); }).isEmpty());
        QVERIFY(warning->text().isEmpty());
    }

  private:
    // Both windows are created anew in init for each test and destroyed in cleanup.
    std::unique_ptr<ui::MainWindow> window_;
    std::unique_ptr<ui::SummariesWindow> summaries_;
};

CALCOLINA_TEST_MAIN(TestHandlersInteressi)
#include "test_handlers_interessi.moc"
