// The "Cambio e Date" tab: lire-euro conversion on Enter (ConvertLireOnEnter, ConvertEuroOnEnter),
// the "Riepiloghi" button, and the deadline shown in a message dialog (ComputeDeadline), with its
// summary and its calendar file.
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "calcolina_test_main.h"
#include "main_window_test_support.h"
#include "message_box_catcher.h"
#include "ui/main_window/conversion_tab.h"
#include "ui/main_window/deadline_tab.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_window.h"

namespace {

using main_window_test::Control;
using main_window_test::SummaryLines;
using main_window_test::TabOf;

}  // namespace

// Each test runs against a fresh main window and summaries window, built in init and torn down in
// cleanup, so no tick, date or summary line carries over from one test to the next.
class TestHandlersCambioDate : public QObject {
    Q_OBJECT

  private slots:
    // The window is shown and the test waits until it is exposed, because the key clicks, mouse
    // clicks and modal dialogs used below need a visible window.
    void init() {
        main_window_test::CreateWindows(window_, summaries_);
        // Every test starts on TabSheet3 of PageControl1, the page that holds the date controls
        // and the deadline button.
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet3"));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Destroys both windows so the next init starts from untouched controls and an empty summary.
    void cleanup() { main_window_test::DestroyWindows(window_, summaries_); }

    // Each row names the field where Enter is pressed, the text typed there, the text expected in
    // the other field, and the summary line that is logged.
    void conversion_data() {
        QTest::addColumn<QString>("field");  // where Enter is pressed
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("line");
        // One million lire convert to 516,46 euro, shown with a decimal comma and two decimals.
        QTest::newRow("lire") << "Edit2"
                              << "1000000"
                              << "516,46"
                              << "Lire 1000000 Ammontano a Euro 516,46";
        // The point is taken as a grouping separator, so "1.936" reads as 1936 lire, which
        // converts to exactly 1,00 euro.
        QTest::newRow("lire with points") << "Edit2"
                                          << "1.936"
                                          << "1,00"
                                          << "Lire 1.936 Ammontano a Euro 1,00";
        // Nine lire round down to 0,00 euro, yet a summary line is still written.
        QTest::newRow("a few lire") << "Edit2"
                                    << "9"
                                    << "0,00"
                                    << "Lire 9 Ammontano a Euro 0,00";
        // Lire results are whole numbers with a point for grouping: 50 euro gives 96.814 lire.
        QTest::newRow("euro") << "Edit3"
                              << "50"
                              << "96.814"
                              << "Euro 50 Ammontano a Lire 96.814";
        // The comma is the decimal separator on the euro side, so 0,01 euro is one cent and gives
        // 19 lire.
        QTest::newRow("euro cents") << "Edit3"
                                    << "0,01"
                                    << "19"
                                    << "Euro 0,01 Ammontano a Lire 19";
        // A result too large for plain digits comes back in exponent form, still with a decimal
        // comma.
        QTest::newRow("exponent form") << "Edit3"
                                       << "10000000"
                                       << "1,93627E10"
                                       << "Euro 10000000 Ammontano a Lire 1,93627E10";
    }

    // Typed and converted with Enter, as the user does it.
    void conversion() {
        // The conversion fields live on TabSheet5 of PageControl2, so that page is brought forward
        // before typing.
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(QString, line);
        Control<QTabWidget>(*window_, "PageControl2")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet5"));
        auto* from = window_->findChild<QLineEdit*>(field);
        // The target is always the other of the two fields: typing in Edit2 checks Edit3, and the
        // reverse.
        QLineEdit* to = from == Control<QLineEdit>(*window_, "Edit2")
                            ? Control<QLineEdit>(*window_, "Edit3")
                            : Control<QLineEdit>(*window_, "Edit2");
        from->setText(typed);
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(to->text(), result);
        // The typed text must survive the conversion; only the other field is rewritten.
        QCOMPARE(from->text(), typed);
        // Each conversion adds two summary lines, an empty one and then the sentence with both
        // amounts.
        QCOMPARE(SummaryLines(), (QStringList{"", line}));
        // Logged without showing the window.
        QVERIFY(summaries_->isHidden());
    }

    // Two presses of Enter on the same value make two conversions, giving four summary lines, two
    // pairs of an empty line and a sentence.
    void eachEnterConvertsAgain() {
        Control<QLineEdit>(*window_, "Edit2")->setText(QStringLiteral("1000000"));
        QTest::keyClick(Control<QLineEdit>(*window_, "Edit2"), Qt::Key_Return);
        QTest::keyClick(Control<QLineEdit>(*window_, "Edit2"), Qt::Key_Return);
        QCOMPARE(SummaryLines().size(), 4);
        // Writing the result into euroField starts no conversion there.
        QCOMPARE(Control<QLineEdit>(*window_, "Edit2")->text(), QStringLiteral("1000000"));
    }

    // Rows give the field, the rejected text and the exact error text shown.
    void invalidTextConvertsNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // An empty field counts as invalid: nothing is read as zero.
        QTest::newRow("empty lire") << "Edit2"
                                    << ""
                                    << "'' is not a valid floating point value.";
        // A second comma makes the number invalid, even though a single comma is accepted.
        QTest::newRow("two commas") << "Edit3"
                                    << "1,2,3"
                                    << "'1,2,3' is not a valid floating point value.";
    }

    void invalidTextConvertsNothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The catcher records every message box that opens while the test runs, so the test can
        // read its icon and text.
        BoxCatcher catcher(Control<QDateEdit>(*window_, "DTP3"));
        auto* from = window_->findChild<QLineEdit*>(field);
        QLineEdit* to = from == Control<QLineEdit>(*window_, "Edit2")
                            ? Control<QLineEdit>(*window_, "Edit3")
                            : Control<QLineEdit>(*window_, "Edit2");
        from->setText(text);
        QTest::keyClick(from, Qt::Key_Return);
        // A single critical box is shown, and no conversion runs after it.
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
        QCOMPARE(catcher.boxes.front().text, shown);
        // The other field is left showing "0", and no summary line is written, so a failed
        // conversion leaves no trace in the summaries.
        QCOMPARE(to->text(), QStringLiteral("0"));
        QVERIFY(SummaryLines().isEmpty());
    }

    // The key is filtered silently and Enter itself stays in the key.
    void keyLeftToTheField_data() {
        // Rows give the character passed to the handler and the character expected in it
        // afterwards; 0 means the key was swallowed.
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("result");
        // Carriage return, 13, is left as it is after the handler has converted.
        QTest::newRow("enter") << 13 << 13;
        QTest::newRow("grouping point") << int('.') << int('.');
        QTest::newRow("comma") << int(',') << int(',');
        QTest::newRow("digit") << int('4') << int('4');
        // A letter is cleared to 0, so it never reaches the field.
        QTest::newRow("letter") << int('a') << 0;
    }

    void keyLeftToTheField() {
        QFETCH(int, typed);
        QFETCH(int, result);
        // Both handlers are called directly on the conversion tab, not through key events, so the
        // test can read back the char each one takes by reference.
        auto& tab = TabOf<ui::ConversionTab>(*window_);
        for (auto handler :
             {&ui::ConversionTab::ConvertLireOnEnter, &ui::ConversionTab::ConvertEuroOnEnter}) {
            // A fresh copy of the key is made for each handler, so the first handler's change
            // cannot affect what the second one receives.
            char key = static_cast<char>(typed);
            (tab.*handler)(key);
            QCOMPARE(int(key), result);
        }
    }

    // Enter in the start date computes, as in the days field.
    void enterInTheStartDateComputes() {
        // Only the date tab is used, so the conversion page is never needed here.
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet3"));
        auto* picker = Control<QDateEdit>(*window_, "DTP3");
        picker->setDate(QDate(2008, 7, 20));
        Control<QLineEdit>(*window_, "Edit1")->setText(QStringLiteral("20"));
        // The boxes are left as init sets them, so the result can only match the "across the
        // summer" row if CheckBox1 starts ticked.
        BoxCatcher catcher(picker);
        QTest::keyClick(picker, Qt::Key_Return);
        // QTRY_COMPARE waits until the box is caught instead of checking straight after the key
        // click.
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QVERIFY2(
            catcher.boxes.front().text.startsWith(QStringLiteral("mercoledì 24 settembre 2008")),
            qPrintable(catcher.boxes.front().text));
    }

    void riepiloghiShowsTheSummaries() {
        Control<QTabWidget>(*window_, "PageControl2")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet5"));
        // SpeedButton1 on the conversion page brings up the summaries window that the conversions
        // write into while it stays hidden.
        QTest::mouseClick(Control<QToolButton>(*window_, "SpeedButton1"), Qt::LeftButton);
        QVERIFY(summaries_->isVisible());
    }

    // Rows give the start date, the days text, the four boxes CheckBox1, CheckBox2, CBFestivi and
    // CBRitroso, the dialog text, and the date the picker must show afterwards.
    void deadline_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("days");
        QTest::addColumn<bool>("ferie");
        QTest::addColumn<bool>("liberi");
        QTest::addColumn<bool>("festivi");
        QTest::addColumn<bool>("ritroso");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("result");
        // Without the suspension, 20 July plus 20 days is 9 August. The suspension adds 46 days,
        // from 1 August to 15 September 2008, and 9 August plus 46 gives 24 September.
        QTest::newRow("across the summer")
            << QDate(2008, 7, 20) << "20" << true << false << false << false
            << "mercoledì 24 settembre 2008" << QDate(2008, 9, 24);
        QTest::newRow("without Ferie") << QDate(2008, 7, 20) << "20" << false << false << false
                                       << false << "sabato 9 agosto 2008" << QDate(2008, 8, 9);
        // CheckBox2 counts one day more, so 30 July plus 1, plus the extra day, gives Friday 1
        // August.
        QTest::newRow("Liberi") << QDate(2008, 7, 30) << "1" << true << true << false << false
                                << "venerdì 1 agosto 2008" << QDate(2008, 8, 1);
        // A count of zero is accepted. With CheckBox2 ticked, 1 June 2008 still moves one day, to
        // 2 June.
        QTest::newRow("no days, Liberi") << QDate(2008, 6, 1) << "0" << true << true << false
                                         << false << "lunedì 2 giugno 2008" << QDate(2008, 6, 2);
        // Leading spaces and zeros are ignored, so "  0012" counts 12 days: 1 June plus 12 gives
        // 13 June.
        QTest::newRow("leading spaces and zeros")
            << QDate(2008, 6, 1) << "  0012" << true << false << false << false
            << "venerdì 13 giugno 2008" << QDate(2008, 6, 13);
        // A "$" prefix reads the count as hexadecimal, so "$A" is 10 days: 1 June plus 10 gives 11
        // June.
        QTest::newRow("hexadecimal") << QDate(2008, 6, 1) << "$A" << true << false << false << false
                                     << "mercoledì 11 giugno 2008" << QDate(2008, 6, 11);
        // The first day after the suspension is day 1; Saturday 30 September moves on.
        QTest::newRow("Festivi")
            << QDate(2017, 8, 10) << "30" << true << false << true << false
            << "lunedì 2 ottobre 2017\n(prorogata da sabato 30 settembre 2017: art. 155 c.p.c.)"
            << QDate(2017, 10, 2);
        // The deadline falls on Friday 30 September 2016, a working day, so Festivi changes
        // nothing and no "prorogata" line is added.
        QTest::newRow("Festivi on a working day")
            << QDate(2016, 8, 10) << "30" << true << false << true << false
            << "venerdì 30 settembre 2016" << QDate(2016, 9, 30);
        // With CBRitroso the count runs backwards: one day before 20 July is 19 July.
        QTest::newRow("A ritroso") << QDate(2008, 7, 20) << "1" << true << false << false << true
                                   << "sabato 19 luglio 2008" << QDate(2008, 7, 19);
        // Counting back from 5 September 2023: four days in September, August skipped as the
        // suspension, and sixteen in July reach 16 July. The extra CheckBox2 day gives Saturday 15
        // July, which Festivi moves back to Friday 14.
        QTest::newRow("A ritroso with every box")
            << QDate(2023, 9, 5) << "20" << true << true << true << true
            << "venerdì 14 luglio 2023\n(anticipata da sabato 15 luglio 2023: art. 155 c.p.c.)"
            << QDate(2023, 7, 14);
    }

    // Through the controls and the button; the picker moves to the final deadline only after
    // the dialog closed.
    void deadline() {
        // Every control is set explicitly, so the result does not depend on how init leaves the
        // boxes.
        QFETCH(QDate, start);
        QFETCH(QString, days);
        QFETCH(bool, ferie);
        QFETCH(bool, liberi);
        QFETCH(bool, festivi);
        QFETCH(bool, ritroso);
        QFETCH(QString, shown);
        QFETCH(QDate, result);
        // The catcher is given the picker, so each caught box also records the picker's date while
        // the dialog was open.
        BoxCatcher catcher(Control<QDateEdit>(*window_, "DTP3"));
        Control<QDateEdit>(*window_, "DTP3")->setDate(start);
        Control<QLineEdit>(*window_, "Edit1")->setText(days);
        Control<QCheckBox>(*window_, "CheckBox1")->setChecked(ferie);
        Control<QCheckBox>(*window_, "CheckBox2")->setChecked(liberi);
        Control<QCheckBox>(*window_, "CBFestivi")->setChecked(festivi);
        Control<QCheckBox>(*window_, "CBRitroso")->setChecked(ritroso);
        // Button1 starts the computation that the data rows describe.
        QTest::mouseClick(Control<QPushButton>(*window_, "Button1"), Qt::LeftButton);
        QCOMPARE(catcher.boxes.size(), 1);
        const BoxCatcher::Box& box = catcher.boxes.front();
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.text, shown);
        // The deadline dialog offers exactly two buttons, "OK" and "Calendario…", which
        // calendarFile presses.
        QCOMPARE(box.buttons.size(), 2);
        QVERIFY(box.buttons.contains(QStringLiteral("OK")));
        QVERIFY(box.buttons.contains(QStringLiteral("Calendario…")));
        // The dialog has no parent widget, and its title is the application name, not the window's
        // title.
        QVERIFY(!box.hasParent);
        // While the dialog is open the picker still shows the start date; only after it closes
        // does the picker show the deadline.
        QCOMPARE(box.pickerWhileOpen, start);
        QCOMPARE(Control<QDateEdit>(*window_, "DTP3")->date(), result);
    }

    // The two boxes say what they do, and are reached by Tab after "Riporta".
    void festiviAndRitrosoBoxes() {
        // Both boxes start unticked, so tests that tick neither get no Festivi shift and no
        // backward count.
        QCOMPARE(Control<QCheckBox>(*window_, "CBFestivi")->text(), QStringLiteral("Festivi"));
        QCOMPARE(Control<QCheckBox>(*window_, "CBRitroso")->text(), QStringLiteral("A ritroso"));
        QVERIFY(!Control<QCheckBox>(*window_, "CBFestivi")->isChecked());
        QVERIFY(!Control<QCheckBox>(*window_, "CBRitroso")->isChecked());
        // The tooltips are compared word for word, so any change to their wording must be made
        // here too.
        QCOMPARE(Control<QCheckBox>(*window_, "CBFestivi")->toolTip(),
                 QStringLiteral("Sposta la scadenza che cade di sabato o in un giorno festivo al "
                                "primo giorno utile, o al precedente con «A ritroso» (art. 155 "
                                "c.p.c.)"));
        QCOMPARE(Control<QCheckBox>(*window_, "CheckBox2")->toolTip(),
                 QStringLiteral("Conta un giorno in più (all'indietro con «A ritroso»)"));
        QCOMPARE(Control<QCheckBox>(*window_, "CBRitroso")->toolTip(),
                 QStringLiteral("Conta all'indietro dalla data, per i termini a ritroso"));
        // Both boxes must sit on TabSheet6, because monthsRomaAndSummary resets every check box it
        // finds there.
        QCOMPARE(Control<QCheckBox>(*window_, "CBFestivi")->parentWidget(),
                 Control<QWidget>(*window_, "TabSheet6"));
        QCOMPARE(Control<QCheckBox>(*window_, "CBRitroso")->parentWidget(),
                 Control<QWidget>(*window_, "TabSheet6"));
    }

    // "Mesi", "Roma" and "Riepilogo" say what they do and start unticked; "Roma" waits greyed
    // until "Festivi" is ticked, keeping its own tick meanwhile.
    void mesiRomaAndRiepilogoBoxes() {
        // One entry per box: its object name, its caption and its full tooltip, so all three boxes
        // can be checked in one loop.
        struct Box {
            const char* name;
            const char* caption;
            const char* tip;
        };
        const Box boxes[] = {
            {"CBMesi", "Mesi",
             "Il numero è di mesi: il termine scade nel giorno corrispondente (art. 155 c.p.c., 2° "
             "comma)"},
            {"CBRoma", "Roma",
             "Il 29 giugno è festivo (ufficio giudiziario di Roma, D.P.R. 792/1985)"},
            {"CBRiepilogoDate", "Riepilogo", "Scrive il calcolo della scadenza nei Riepiloghi"},
        };
        // Each box must have its caption and tooltip, start unticked, and sit on TabSheet6.
        for (const Box& b : boxes) {
            auto* box = Control<QCheckBox>(*window_, b.name);
            QCOMPARE(box->text(), QString::fromUtf8(b.caption));
            QCOMPARE(box->toolTip(), QString::fromUtf8(b.tip));
            QVERIFY(!box->isChecked());
            QCOMPARE(box->parentWidget(), Control<QWidget>(*window_, "TabSheet6"));
        }
        auto* festivi = Control<QCheckBox>(*window_, "CBFestivi");
        auto* roma = Control<QCheckBox>(*window_, "CBRoma");
        // Roma starts disabled because Festivi starts unticked.
        QVERIFY(!roma->isEnabled());
        festivi->click();
        QVERIFY(roma->isEnabled());
        // Roma is ticked while it is enabled. The two clicks after this show that disabling it
        // keeps its tick, and enabling it again keeps the tick too.
        roma->click();
        festivi->click();
        QVERIFY(!roma->isEnabled());
        QVERIFY(roma->isChecked());
        festivi->click();
        QVERIFY(roma->isEnabled() && roma->isChecked());
    }

    // Rows give the start date, the count, the boxes to tick, the dialog text, and the lines the
    // summaries must gain.
    void monthsRomaAndSummary_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("boxes");  // the boxes ticked besides "Riporta"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("summary");  // empty: "Riepilogo" unticked
        // 12 months from 10 July 2008 is 10 July 2009. Both summers are crossed, adding 46 days
        // twice, which gives 92 days and lands on Saturday 10 October 2009; Festivi moves that to
        // Monday 12 October.
        QTest::newRow("months with Ferie, extended twice, Festivi, Riepilogo")
            << QDate(2008, 7, 10) << "12"
            << QStringList{"CBMesi", "CheckBox1", "CBFestivi", "CBRiepilogoDate"}
            << "lunedì 12 ottobre 2009\n(prorogata da sabato 10 ottobre 2009: art. 155 c.p.c.)"
            << QStringList{
                   "",
                   "Calcolo scadenza: 12 mesi da giovedì 10 luglio 2008",
                   "Sospensione feriale dal 01/08/2008 al 15/09/2008: aggiunti 46 giorni (L. "
                   "742/1969)",
                   "Sospensione feriale dal 01/08/2009 al 15/09/2009: aggiunti 46 giorni (L. "
                   "742/1969)",
                   "Prorogata da sabato 10 ottobre 2009: art. 155 c.p.c.",
                   "Scadenza: lunedì 12 ottobre 2009"};
        // 31 August plus 6 months has no 31 February, so the deadline is the last day of that
        // month: 28 February 2018.
        QTest::newRow("months without Ferie, to the month's end")
            << QDate(2017, 8, 31) << "6" << QStringList{"CBMesi"} << "mercoledì 28 febbraio 2018"
            << QStringList{};
        // 29 May 2026 plus 31 days is 29 June. With Festivi and Roma, 29 June counts as a holiday,
        // so the deadline moves to Tuesday 30 June.
        QTest::newRow("Roma") << QDate(2026, 5, 29) << "31"
                              << QStringList{"CheckBox1", "CBFestivi", "CBRoma"}
                              << "martedì 30 giugno 2026\n(prorogata da lunedì 29 giugno 2026: "
                                 "art. 155 c.p.c.)"
                              << QStringList{};
        // CBRoma is ticked while greyed, and without Festivi it shifts nothing: the deadline stays
        // on Monday 29 June.
        QTest::newRow("Roma without Festivi counts nothing")
            << QDate(2026, 5, 29) << "31" << QStringList{"CheckBox1", "CBRoma"}
            << "lunedì 29 giugno 2026" << QStringList{};
        // A start that falls inside the suspension is moved to 1 September, counted as day 1, so
        // 30 days end on 30 September.
        QTest::newRow("days deferred, Riepilogo")
            << QDate(2016, 8, 10) << "30" << QStringList{"CheckBox1", "CBRiepilogoDate"}
            << "venerdì 30 settembre 2016"
            << QStringList{"", "Calcolo scadenza: 30 giorni da mercoledì 10 agosto 2016",
                           "Inizio differito al 01/09/2016, primo giorno dopo la sospensione "
                           "feriale (L. 742/1969)",
                           "Scadenza: venerdì 30 settembre 2016"};
        // Twenty days back from 21 September 2023 reach 1 September. The extra free day steps over
        // the suspension to Monday 31 July, not into August.
        QTest::newRow("free days back from a hearing never end in the suspension")
            << QDate(2023, 9, 21) << "20"
            << QStringList{"CheckBox1", "CheckBox2", "CBFestivi", "CBRitroso"}
            << "lunedì 31 luglio 2023" << QStringList{};
    }

    // Through the controls: the dialog, the picker carried on, and the summaries' block, which
    // one undo takes away whole.
    void monthsRomaAndSummary() {
        // Unlike deadline, this test resets the boxes first and ticks only the listed ones, so
        // each row fully decides the counting rules.
        QFETCH(QDate, start);
        QFETCH(QString, count);
        QFETCH(QStringList, boxes);
        QFETCH(QString, shown);
        QFETCH(QStringList, summary);
        BoxCatcher catcher(Control<QDateEdit>(*window_, "DTP3"));
        Control<QDateEdit>(*window_, "DTP3")->setDate(start);
        Control<QLineEdit>(*window_, "Edit1")->setText(count);
        // Every box on TabSheet6 is unticked except CheckBox3, which stays ticked, so the picker
        // is carried on to the deadline.
        for (QCheckBox* box : Control<QWidget>(*window_, "TabSheet6")->findChildren<QCheckBox*>())
            box->setChecked(box->objectName() == u"CheckBox3");
        // A greyed "Roma" keeps the tick it was given while "Festivi" was ticked.
        for (const QString& name : boxes) {
            auto* box = window_->findChild<QCheckBox*>(name);
            QVERIFY2(box, qPrintable(name));
            box->setChecked(true);
        }
        // The lines already present are kept, so only the block added by this computation is
        // compared.
        const QStringList before = main_window_test::SummaryLines();
        QTest::mouseClick(Control<QPushButton>(*window_, "Button1"), Qt::LeftButton);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes.front().text, shown);
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::NoIcon);
        // With CBRiepilogoDate unticked the summaries gain nothing; with it ticked they gain the
        // whole block, which starts with an empty line.
        QCOMPARE(main_window_test::SummaryLines(), before + summary);
        if (!summary.isEmpty()) {
            QVERIFY(summaries_->isVisible());
            // A single undo must remove the whole block, which shows that it was inserted as one
            // edit.
            summaries_->summaryEdit->undo();
            QCOMPARE(main_window_test::SummaryLines(), before);
        }
    }

    // Counting months backwards is rejected before anything is computed or logged.
    void monthsBackwardAreRefused() {
        BoxCatcher catcher(Control<QDateEdit>(*window_, "DTP3"));
        Control<QDateEdit>(*window_, "DTP3")->setDate(QDate(2024, 3, 1));
        Control<QLineEdit>(*window_, "Edit1")->setText(QStringLiteral("6"));
        // CBRiepilogoDate is ticked as well, so the empty summary at the end shows that the
        // refusal writes nothing.
        Control<QCheckBox>(*window_, "CBMesi")->setChecked(true);
        Control<QCheckBox>(*window_, "CBRitroso")->setChecked(true);
        Control<QCheckBox>(*window_, "CBRiepilogoDate")->setChecked(true);
        QTest::mouseClick(Control<QPushButton>(*window_, "Button1"), Qt::LeftButton);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
        QCOMPARE(catcher.boxes.front().text,
                 QStringLiteral("I termini a mesi si contano solo in avanti."));
        // The picker keeps its start date even though CheckBox3 is ticked from init.
        QCOMPARE(Control<QDateEdit>(*window_, "DTP3")->date(), QDate(2024, 3, 1));
        QVERIFY(main_window_test::SummaryLines().isEmpty());
    }

    // "Calendario…" asks for the file, offering the deadline's name, and writes one all-day
    // event with the block's lines and two reminders; a file that cannot be written is
    // reported, and nothing is left.
    void calendarFile() {
        // The calendar file is written into a temporary folder that is removed when the test ends.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Control<QDateEdit>(*window_, "DTP3")->setDate(QDate(2017, 3, 24));
        Control<QLineEdit>(*window_, "Edit1")->setText(QStringLiteral("6"));
        Control<QCheckBox>(*window_, "CBMesi")->setChecked(true);
        // Presses "Calendario…", gives the file dialog `path`, and records the name it offered
        // and, when one is expected, the error that follows.
        QString error;
        // The raw window pointer is captured by the lambdas, which can run later inside a modal
        // loop, instead of capturing the test object.
        QWidget* window = window_.get();
        // pressCalendario has to be called before Button1 is clicked. It sets up a chain of
        // handlers, each armed before the action that opens the next modal: the deadline box, then
        // the file dialog, then an optional error box.
        const auto pressCalendario = [window, &error](const QString& path, QString* offered,
                                                      bool failing) {
            // The nested lambdas copy path, offered and failing by value; error is shared by
            // reference so the outer test can read it.
            summaries_test::WhenModalOpens<QMessageBox>(window, [=, &error](QMessageBox* box) {
                summaries_test::WhenModalOpens<QFileDialog>(
                    window, [=, &error](QFileDialog* dialog) {
                        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
                        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("ics"));
                        // The offered name is read from the dialog's own file-name field, which is
                        // only found when the non-native dialog is used, so offered stays
                        // unchanged if it is missing.
                        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                        if (name) *offered = name->text();
                        dialog->selectFile(path);
                        // For the failing case, the watcher for the error box is armed before
                        // accept, because accepting is what leads to the write attempt and its
                        // error. Only a critical box is recorded.
                        if (failing) {
                            summaries_test::WhenModalOpens<QMessageBox>(
                                window, [&error](QMessageBox* shown) {
                                    if (shown->icon() == QMessageBox::Critical)
                                        error = shown->text();
                                });
                        }
                        static_cast<QDialog*>(dialog)->accept();
                    });
                // Clicking the "Calendario…" button inside the deadline box is what opens the file
                // dialog handled above.
                box->findChild<QAbstractButton*>(QStringLiteral("BCalendario"))->click();
            });
        };
        QString offered;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("appello.ics"));
        pressCalendario(path, &offered, false);
        // 24 March 2017 plus 6 months is 24 September. The 2017 suspension runs from 1 to 31
        // August and adds 31 days, so the deadline is 25 October 2017.
        QTest::mouseClick(Control<QPushButton>(*window_, "Button1"), Qt::LeftButton);
        // The file is written after the dialogs close, so the test waits until it appears.
        QTRY_VERIFY(QFile::exists(path));
        // The offered file name is built from the deadline date in year-month-day order.
        QCOMPARE(offered, QStringLiteral("scadenza-2017-10-25.ics"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Long lines are folded: a line break and a blank continue them.
        const QString text = QString::fromUtf8(file.readAll()).remove(QStringLiteral("\r\n "));
        // The event is an all-day date with no time, and its date matches the offered file name.
        QVERIFY2(text.contains(QStringLiteral("DTSTART;VALUE=DATE:20171025\r\n")),
                 qPrintable(text));
        QVERIFY2(
            text.contains(QStringLiteral("SUMMARY:Scadenza: 6 mesi da venerdì 24 marzo 2017\r\n")),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Sospensione feriale dal 01/08/2017 al 31/08/2017: "
                                              "aggiunti 31 giorni (L. 742/1969)")),
                 qPrintable(text));
        // Exactly two reminders are written for the event.
        QCOMPARE(text.count(QStringLiteral("BEGIN:VALARM")), 2);
        // "Riporta" carried the deadline into the picker, and the summaries stay as they were.
        QCOMPARE(Control<QDateEdit>(*window_, "DTP3")->date(), QDate(2017, 10, 25));
        // CBRiepilogoDate is unticked, so writing the calendar adds nothing to the summaries.
        QVERIFY(main_window_test::SummaryLines().isEmpty());

        QVERIFY(error.isEmpty());

        // A folder that does not exist: the error, no file. The dialog offers the folder chosen
        // last and the new deadline's name.
        const QString missing = QDir(folder.path()).filePath(QStringLiteral("manca/scadenza.ics"));
        // The second run starts from the carried date, 25 October 2017, so 6 months give 25 April
        // 2018 with no summer in between.
        pressCalendario(missing, &offered, true);
        QTest::mouseClick(Control<QPushButton>(*window_, "Button1"), Qt::LeftButton);
        QTRY_VERIFY(!error.isEmpty());
        // The error names the full path that could not be written.
        QCOMPARE(error, QStringLiteral("Impossibile scrivere il file %1.").arg(missing));
        QCOMPARE(offered, QStringLiteral("scadenza-2018-04-25.ics"));
        QVERIFY(!QFile::exists(missing));
        // The listing includes hidden files and must hold only the first file, so the failed write
        // leaves no partial or hidden file behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("appello.ics")});
    }

    // With CheckBox3 unticked the picker keeps its date, so a second computation counts from the
    // same start again.
    void withoutRiportaThePickerStays() {
        BoxCatcher catcher(Control<QDateEdit>(*window_, "DTP3"));
        Control<QDateEdit>(*window_, "DTP3")->setDate(QDate(2008, 2, 28));
        Control<QLineEdit>(*window_, "Edit1")->setText(QStringLiteral("1"));
        Control<QCheckBox>(*window_, "CheckBox3")->setChecked(false);
        // ComputeDeadline is called directly, twice, without the button.
        TabOf<ui::DeadlineTab>(*window_).ComputeDeadline();
        TabOf<ui::DeadlineTab>(*window_).ComputeDeadline();
        QCOMPARE(catcher.boxes.size(), 2);
        // 2008 is a leap year, so 28 February plus one day is 29 February, both times.
        QCOMPARE(catcher.boxes[1].text, QStringLiteral("venerdì 29 febbraio 2008"));
        QCOMPARE(Control<QDateEdit>(*window_, "DTP3")->date(), QDate(2008, 2, 28));
    }

    // A typed day that does not exist is refused by "Calcola" with the date fields' error; the
    // deadline is never counted from the date the picker showed before.
    void typedDayThatDoesNotExistIsRefused() {
        // The window is activated and must become active, because typing into the picker's
        // sections needs keyboard focus.
        BoxCatcher catcher(Control<QDateEdit>(*window_, "DTP3"));
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QDateEdit* picker = Control<QDateEdit>(*window_, "DTP3");
        picker->setDate(QDate(2025, 1, 10));
        Control<QLineEdit>(*window_, "Edit1")->setText(QStringLiteral("1"));
        picker->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(picker->hasFocus());
        // Section 0 is selected, so the typed characters overwrite the date from its first
        // section.
        picker->setCurrentSectionIndex(0);
        // The picker shows a day that does not exist while its last valid date is still 10
        // January.
        QTest::keyClicks(picker, QStringLiteral("31/02/2025"));
        QTest::mouseClick(Control<QPushButton>(*window_, "Button1"), Qt::LeftButton);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(catcher.boxes[0].text, QStringLiteral("'31/02/2025' is not a valid date."));
        // The invalid text is left in the picker, so the user can correct it.
        QCOMPARE(picker->text(), QStringLiteral("31/02/2025"));

        // Once a real day is typed, "Calcola" counts from it.
        picker->setFocus(Qt::MouseFocusReason);
        picker->setCurrentSectionIndex(0);
        // 28 February 2025 plus one day is Saturday 1 March. No Festivi shift applies because
        // CBFestivi is unticked.
        QTest::keyClicks(picker, QStringLiteral("28/02/2025"));
        QTest::mouseClick(Control<QPushButton>(*window_, "Button1"), Qt::LeftButton);
        QCOMPARE(catcher.boxes.size(), 2);
        QCOMPARE(catcher.boxes[1].text, QStringLiteral("sabato 1 marzo 2025"));
    }

    // Rows give the start date, the days text, whether counting runs backwards, and the error text
    // expected.
    void deadlineErrors_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("days");
        QTest::addColumn<bool>("ritroso");
        QTest::addColumn<QString>("shown");
        // The days field takes only whole numbers: a decimal comma, an empty field or a trailing
        // space is rejected with the same message pattern.
        QTest::newRow("decimal comma")
            << QDate(2008, 6, 1) << "5,5" << false << "'5,5' is not a valid integer value.";
        QTest::newRow("empty") << QDate(2008, 6, 1) << "" << false
                               << "'' is not a valid integer value.";
        QTest::newRow("trailing space")
            << QDate(2008, 6, 1) << "12 " << false << "'12 ' is not a valid integer value.";
        QTest::newRow("negative") << QDate(2008, 6, 1) << "-3" << false
                                  << "Il numero di giorni non può essere negativo.";
        // The all-ones hexadecimal value is refused with the same message as -3.
        QTest::newRow("negative hexadecimal") << QDate(2008, 6, 1) << "$FFFFFFFF" << false
                                              << "Il numero di giorni non può essere negativo.";
        // One day after 31 December 9999 would leave the range the dates can hold.
        QTest::newRow("after 9999")
            << QDate(9999, 12, 31) << "1" << false << "La scadenza cade oltre il 31/12/9999.";
        // Two days back from 2 January of year 1 would fall before 1 January of year 1.
        QTest::newRow("before 0001")
            << QDate(1, 1, 2) << "2" << true << "La scadenza cade prima del 01/01/0001.";
    }

    // The error box only: no deadline dialog, the picker unchanged.
    void deadlineErrors() {
        QFETCH(QDate, start);
        QFETCH(QString, days);
        QFETCH(bool, ritroso);
        QFETCH(QString, shown);
        BoxCatcher catcher(Control<QDateEdit>(*window_, "DTP3"));
        Control<QDateEdit>(*window_, "DTP3")->setDate(start);
        Control<QLineEdit>(*window_, "Edit1")->setText(days);
        Control<QCheckBox>(*window_, "CBRitroso")->setChecked(ritroso);
        QTest::mouseClick(Control<QPushButton>(*window_, "Button1"), Qt::LeftButton);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
        QCOMPARE(catcher.boxes.front().text, shown);
        // After an error the picker keeps the start date, even though CheckBox3 is ticked from
        // init.
        QCOMPARE(Control<QDateEdit>(*window_, "DTP3")->date(), start);
    }

  private:
    // Created in init and destroyed in cleanup, so it is null outside a test.
    std::unique_ptr<ui::MainWindow> window_;
    // The summaries window shares its lifetime with window_; conversions and computations with
    // CBRiepilogoDate ticked write into it.
    std::unique_ptr<ui::SummariesWindow> summaries_;
};

CALCOLINA_TEST_MAIN(TestHandlersCambioDate)

#include "test_handlers_cambio_date.moc"
