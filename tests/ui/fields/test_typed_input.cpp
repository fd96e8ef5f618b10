// Input that must never silently become another value: dates typed into the date picker and
// pastes into the amount fields that the field would cut.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <optional>

#include "beep_counter.h"
#include "calcolina_test_main.h"
#include "main_window_test_support.h"
#include "paste_ways.h"
#include "ui/fields/date_picker.h"
#include "ui/fields/edit_menu.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_window.h"

using main_window_test::Control;

// Qt Test fixture for the date picker and the amount fields. Each test slot runs between init and
// cleanup. The beep counter is rebuilt for every run, so each expected beep count starts from
// zero. The main and summaries windows exist only for the tests that create them, and cleanup
// always tears them down.
class TestTypedInput : public QObject {
    Q_OBJECT

  private slots:
    // A fresh counter here is what lets every row compare an absolute beep count rather than a
    // difference.
    void init() { beeps_.emplace(); }

    // The windows go first and the counter last, so after cleanup the optional stays empty until
    // the next init.
    void cleanup() {
        main_window_test::DestroyWindows(window_, summaries_);
        beeps_.reset();
    }

    // Keys typed into the picker, which shows 01/01/2000, after a click on one of its parts.
    void pickerTyping_data() {
        // Section index 0 is the day, 1 the month and 2 the year, matching the names array below.
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<int>("beeps");
        const char* const sections[] = {"day", "month", "year"};
        // Every full date, in each of four spellings, is typed from each of the three sections: 12
        // rows that must all give the same date without a beep, wherever the caret started.
        for (int section = 0; section < 3; ++section) {
            for (const char* whole : {"20/07/2008", "5/7/2008", "05.07.2008", "20072008"}) {
                // Spellings that start with '5' or '0' ("5/7/2008", "05.07.2008") mean 5 July; the
                // others ("20/07/2008", "20072008") mean 20 July.
                const QDate date = QString::fromLatin1(whole).startsWith(u'5') ||
                                           QString::fromLatin1(whole).startsWith(u'0')
                                       ? QDate(2008, 7, 5)
                                       : QDate(2008, 7, 20);
                QTest::addRow("%s from the %s", whole, sections[section])
                    << section << whole << date << 0;
            }
        }
        // Only the typed part changes: starting from 01/01/2000, "15" gives 15 January 2000.
        QTest::newRow("day alone") << 0 << "15" << QDate(2000, 1, 15) << 0;
        QTest::newRow("one-digit day, then a separator and the month")
            << 0 << "9/3" << QDate(2000, 3, 9) << 0;
        // A separator with no digits before it leaves the day at 01 and moves on, so "3" becomes
        // the month: 1 March 2000.
        QTest::newRow("a separator moves to the month") << 0 << "/3" << QDate(2000, 3, 1) << 0;
        QTest::newRow("month and year") << 1 << "7/2008" << QDate(2008, 7, 1) << 0;
        QTest::newRow("year alone, never shifted") << 2 << "2009" << QDate(2009, 1, 1) << 0;
        // 31 February does not exist, so the shown 01/01/2000 stays as the date and one beep
        // sounds.
        QTest::newRow("no such day: the date stays") << 0 << "31022008" << QDate(2000, 1, 1) << 1;
        QTest::newRow("no such day from the year") << 2 << "31/02/2008" << QDate(2000, 1, 1) << 1;
        QTest::newRow("no such month") << 0 << "01/13" << QDate(2000, 1, 1) << 1;
    }

    void pickerTyping() {
        QFETCH(int, section);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        QFETCH(int, beeps);
        ui::DatePicker picker;
        picker.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The full range keeps years like 2009 or 202 from being clamped.
        picker.setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
        picker.setDate(QDate(2000, 1, 1));
        picker.show();
        picker.activateWindow();
        // Key events reach the picker only once its window is active.
        QVERIFY(QTest::qWaitForWindowActive(&picker));
        picker.setFocus(Qt::MouseFocusReason);
        // Setting and selecting the section copies what a click on that part does, so the first
        // key replaces the selected part.
        picker.setCurrentSectionIndex(section);
        picker.setSelectedSection(picker.sectionAt(section));
        QTest::keyClicks(&picker, typed);
        QCOMPARE(picker.date(), expected);
        QCOMPARE(beeps_->count(), beeps);
    }

    // What the picker shows after the keys, and keeps when the focus leaves and the tab is
    // hidden and shown again: a two-digit year in today's century, a day that does not exist
    // as typed (with a beep), never the date it showed before.
    void pickerShowsWhatWasTyped_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // Integer division keeps the century: in 2025, 2025 / 100 * 100 = 2000, so "25" means
        // 2025.
        const int century = QDate::currentDate().year() / 100 * 100;
        const QDate year25(century + 25, 1, 1);
        const QString shown25 = year25.toString(QStringLiteral("dd/MM/yyyy"));
        QTest::newRow("d/m/yy") << 0 << "1/1/25" << year25 << shown25 << 0;
        QTest::newRow("ddmmyy") << 0 << "010125" << year25 << shown25 << 0;
        QTest::newRow("two-digit year alone") << 2 << "25" << year25 << shown25 << 0;
        QTest::newRow("d/m/yyyy") << 0 << "1/1/2025" << QDate(2025, 1, 1) << "01/01/2025" << 0;
        // A three-digit year is not expanded: "202" stays year 202 and is shown zero-padded as
        // 0202.
        QTest::newRow("three-digit year as written")
            << 0 << "1/1/202" << QDate(202, 1, 1) << "01/01/0202" << 0;
        // The date keeps its old value, but the text keeps what was typed, beep included.
        QTest::newRow("no such day") << 0 << "31/02/2025" << QDate(2000, 1, 1) << "31/02/2025" << 1;
        // Even for a day that does not exist, the two-digit year is shown expanded into the
        // current century.
        QTest::newRow("no such day, two-digit year")
            << 0 << "31/02/25" << QDate(2000, 1, 1) << QStringLiteral("31/02/%1").arg(century + 25)
            << 1;
    }
    void pickerShowsWhatWasTyped() {
        QFETCH(int, section);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        // The host owns both widgets and deletes them. The second field gives the focus somewhere
        // to go, and it is moved to y 40 so it does not cover the picker.
        QWidget host;
        auto* picker = new ui::DatePicker(&host);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        picker->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
        picker->setDate(QDate(2000, 1, 1));
        auto* other = new QLineEdit(&host);
        other->move(0, 40);
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        picker->setFocus(Qt::MouseFocusReason);
        picker->setCurrentSectionIndex(section);
        picker->setSelectedSection(picker->sectionAt(section));
        QTest::keyClicks(picker, typed);
        QCOMPARE(picker->date(), date);
        QCOMPARE(picker->text(), shown);
        QCOMPARE(beeps_->count(), beeps);

        // Losing focus, then being hidden and shown, must not replace the typed text with the
        // stored date.
        other->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(other->hasFocus());
        picker->hide();
        picker->show();
        QCOMPARE(picker->text(), shown);
        QCOMPARE(picker->date(), date);

        // The next date chosen replaces what was typed.
        picker->setDate(QDate(2008, 7, 20));
        QCOMPARE(picker->text(), QStringLiteral("20/07/2008"));
    }

    // A change by the program between two typed keys starts the typing afresh.
    void programChangeEndsTheTyping() {
        // Typing "20" into the year and then calling setDate must discard that half-typed year.
        // The "1" typed into the day then applies to 24/09/2008 and gives 1 September 2008, not a
        // date built from "20".
        ui::DatePicker picker;
        picker.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        picker.setDate(QDate(2000, 1, 1));
        picker.show();
        picker.setFocus(Qt::MouseFocusReason);
        picker.setCurrentSectionIndex(2);
        QTest::keyClicks(&picker, QStringLiteral("20"));
        picker.setDate(QDate(2008, 9, 24));
        picker.setCurrentSectionIndex(0);
        QTest::keyClicks(&picker, QStringLiteral("1"));
        QCOMPARE(picker.date(), QDate(2008, 9, 1));
    }

    // A paste that an amount field would cut is refused whole, by every way of pasting.
    void longPasteIntoAmountField_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("pasted");
        QTest::addColumn<bool>("taken");
        // One set of rows for each paste way listed in paste_ways::kKeysAndMenu.
        for (const char* way : paste_ways::kKeysAndMenu) {
            // Two characters are in the field already.
            QTest::addRow("%s, fits exactly", way) << way << 32765 << true;
            // The limit falls between 32767 and 32768 characters in all: 32765 pasted plus the two
            // already there gives 32767, which is taken, and 32766 gives 32768, which is refused.
            QTest::addRow("%s, one too many", way) << way << 32766 << false;
            QTest::addRow("%s, a megabyte", way) << way << (1 << 20) << false;
        }
    }

    void longPasteIntoAmountField() {
        QFETCH(QString, way);
        QFETCH(int, pasted);
        QFETCH(bool, taken);
        main_window_test::CreateWindows(window_, summaries_);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QLineEdit* field = Control<QLineEdit>(*window_, "ECompetenze");
        field->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(field->hasFocus());
        // The caret goes between '1' and '2', so an accepted paste lands in the middle and gives
        // "1" + pasted + "2".
        field->setText(QStringLiteral("12"));
        field->setCursorPosition(1);
        const QString text(pasted, u'9');
        QGuiApplication::clipboard()->setText(text);
        paste_ways::Paste(field, way);
        // A refused paste leaves "12" exactly as it was and beeps once; a cut-down paste would
        // fail this check.
        QCOMPARE(field->text(), taken ? u'1' + text + u'2' : QStringLiteral("12"));
        QCOMPARE(beeps_->count(), taken ? 0 : 1);
    }

    // A pasted amount goes in as it was meant, in Italian or English notation; a text that is
    // no amount is refused with the beep. Every way of pasting.
    void pastedAmountReadAsMeant_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("field");  // empty: refused
        for (const char* way : paste_ways::kKeysAndMenu) {
            // Italian text is kept as it is. In English text the point is read as the decimal mark
            // and becomes a comma, and grouping commas are dropped: "10,000.00" becomes
            // "10000,00".
            QTest::addRow("%s, Italian", way) << way << "1.234,56"
                                              << "1.234,56";
            QTest::addRow("%s, English decimals", way) << way << "12345.67"
                                                       << "12345,67";
            QTest::addRow("%s, English grouping", way) << way << "10,000.00"
                                                       << "10000,00";
            QTest::addRow("%s, no amount", way) << way << "dieci euro"
                                                << "";
        }
    }
    void pastedAmountReadAsMeant() {
        QFETCH(QString, way);
        QFETCH(QString, clipboard);
        QFETCH(QString, field);
        main_window_test::CreateWindows(window_, summaries_);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QLineEdit* competenze = Control<QLineEdit>(*window_, "ECompetenze");
        competenze->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(competenze->hasFocus());
        // Clearing first means a refused paste leaves empty text, which is what an empty expected
        // value tests for.
        competenze->clear();
        QGuiApplication::clipboard()->setText(clipboard);
        paste_ways::Paste(competenze, way);
        QCOMPARE(competenze->text(), field);
        QCOMPARE(beeps_->count(), field.isEmpty() ? 1 : 0);
    }

    // The point typed on the main keyboard groups thousands, as Italians write amounts; the
    // keypad's decimal key is the comma.
    void typedAmountsReadAsWritten_data() {
        QTest::addColumn<QStringList>("keys");  // "KP" the keypad's decimal key
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("interest");
        // The three interests stand in proportion to 25000, 1234.56 and 25.5: 626,71 / 25000 and
        // 30,95 / 1234,56 are both about 0.0251, and 0,64 / 25,5 is about the same. This shows
        // "25.000" was read as twenty-five thousand and the keypad key as a decimal comma.
        QTest::newRow("thousands") << QStringList{QStringLiteral("25.000")}
                                   << QStringLiteral("25.000") << QStringLiteral("626,71");
        QTest::newRow("thousands and cents")
            << QStringList{QStringLiteral("1.234,56")} << QStringLiteral("1.234,56")
            << QStringLiteral("30,95");
        QTest::newRow("keypad decimal")
            << QStringList{QStringLiteral("25"), QStringLiteral("KP"), QStringLiteral("5")}
            << QStringLiteral("25,5") << QStringLiteral("0,64");
    }
    void typedAmountsReadAsWritten() {
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        QFETCH(QString, interest);
        main_window_test::CreateWindows(window_, summaries_);
        // The window is never shown; the keys go straight to the field's event handling.
        auto* capital = window_->findChild<QLineEdit*>(QStringLiteral("ECapitale"));
        capital->clear();
        for (const QString& key : keys) {
            // "KP" is sent as the keypad's period key, which the field must show as a comma.
            if (key == u"KP")
                QTest::keyClick(capital, Qt::Key_Period, Qt::KeypadModifier);
            else
                QTest::keyClicks(capital, key);
        }
        QCOMPARE(capital->text(), shown);
        // A period of exactly one year, from 1 January 2024 to 1 January 2025, for the
        // calculation.
        window_->findChild<ui::MaskedDateEdit*>(QStringLiteral("EInizio"))
            ->SetMaskedText(QStringLiteral("01/01/2024"));
        window_->findChild<ui::MaskedDateEdit*>(QStringLiteral("EFine"))
            ->SetMaskedText(QStringLiteral("01/01/2025"));
        // The click on BCalcola fills EInteressi from the capital as the field read it.
        QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("BCalcola")),
                          Qt::LeftButton);
        QCOMPARE(window_->findChild<QLineEdit*>(QStringLiteral("EInteressi"))->text(), interest);
        // None of the keys, including the keypad decimal, may be refused.
        QCOMPARE(beeps_->count(), 0);
    }

  private:
    // Held in an optional so that init and cleanup can create and drop it for each test.
    std::optional<BeepCounter> beeps_;
    // Filled by main_window_test::CreateWindows and freed by DestroyWindows in cleanup.
    std::unique_ptr<ui::MainWindow> window_;
    std::unique_ptr<ui::SummariesWindow> summaries_;
};

CALCOLINA_TEST_MAIN(TestTypedInput)

#include "test_typed_input.moc"
