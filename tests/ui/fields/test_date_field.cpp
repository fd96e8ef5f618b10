// The masked date fields startDateField and endDateField: typing into the mask, the text the
// handlers read, and the year check when the user leaves the field or presses Enter.
#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>

#include "beep_counter.h"
#include "calcolina_test_main.h"
#include "main_window_test_support.h"
#include "message_box_catcher.h"
#include "paste_ways.h"
#include "ui/fields/edit_menu.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_window.h"

namespace {

using main_window_test::Control;
const QString kCheckMessage =
    QStringLiteral("Invalid input value.  Use escape key to abandon changes.");

// Key presses as the user makes them: each character its own press.
void Type(QWidget* field, const QString& text) {
    for (const QChar c : text) QTest::keyClick(field, c.toLatin1());
}

}  // namespace

// Each row runs against a freshly built main window, with EInizio holding Tab focus and its caret
// at 0 on TabSheet1. It checks four things: the masked text, the display text, the caret, and what
// the beep counter and a BoxCatcher saw.
class TestDateField : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls this before each row, so every row starts from blank fields, a zero beep count
    // and the same focus and caret. The data tables below rely on that starting point.
    void init() {
        // emplace on the optional destroys any previous counter and builds a new one, so the
        // counts each row compares start from zero.
        beeps_.emplace();
        main_window_test::CreateWindows(window_, summaries_);
        // The rows assume TabSheet1 is current. switchingTabsBringsTheFieldBack and
        // escapeAfterTheCheckLetsTheUserLeave only see a refused switch because TabSheet2 starts
        // out not current.
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet1"));
        window_->show();
        window_->activateWindow();
        // The row fails here if the window never becomes active, rather than sending key presses
        // to an inactive window.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        Control<ui::MaskedDateEdit>(*window_, "EInizio")->setFocus(Qt::TabFocusReason);
        // Focus arrives through events, so the condition is polled until it holds or times out
        // instead of being read once.
        QTRY_VERIFY(Control<ui::MaskedDateEdit>(*window_, "EInizio")->hasFocus());
        // Caret 0 is the origin of every caret the typing table expects: for example "12" ends at
        // 3, counted from here.
        Control<ui::MaskedDateEdit>(*window_, "EInizio")->setCursorPosition(0);
    }

    void cleanup() {
        // The windows are destroyed before the beep counter is reset, so the counter still exists
        // while the windows are torn down.
        main_window_test::DestroyWindows(window_, summaries_);
        beeps_.reset();
    }

    void untouched() {
        // Both date fields start from the same untouched state.
        for (const ui::MaskedDateEdit* field : {Control<ui::MaskedDateEdit>(*window_, "EInizio"),
                                                Control<ui::MaskedDateEdit>(*window_, "EFine")}) {
            // MaskedText writes a blank position as a space, while text() writes it as an
            // underscore. These are the same ten positions in two notations, and several rows
            // convert one into the other.
            QCOMPARE(field->MaskedText(), QStringLiteral("  /  /    "));
            QCOMPARE(field->text(), QStringLiteral("__/__/____"));
            // Ten is the length of dd/mm/yyyy: eight digit positions plus two slashes at positions
            // 2 and 5.
            QCOMPARE(field->maxLength(), 10);
            // A field nobody has typed into reports no user change; the year check elsewhere
            // depends on this flag.
            QVERIFY(!field->UserChanged());
        }
    }

    // Keys typed into startDateField from its start, through the key filter.
    void typing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("masked");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("beeps");

        // Eight digits fill every digit position; the slashes are stepped over, and the caret ends
        // at 10, just past the last position.
        QTest::newRow("whole date") << "01012008"
                                    << "01/01/2008" << 10 << 0;
        QTest::newRow("one digit") << "1"
                                   << "1 /  /    " << 1 << 0;
        // The second digit lands at position 1, and the caret then moves past the slash at 2 to 3.
        QTest::newRow("caret skips the separator") << "12"
                                                   << "12/  /    " << 3 << 0;
        QTest::newRow("day and month") << "0101"
                                       << "01/01/    " << 6 << 0;
        // The ninth digit has no position left: it is dropped, and that single drop is the one
        // beep.
        QTest::newRow("beyond the last position") << "010120089"
                                                  << "01/01/2008" << 10 << 1;
        // The filter drops these before the mask sees them.
        QTest::newRow("slash") << "/"
                               << "  /  /    " << 0 << 1;
        // The digit is placed and the letter is refused, so the caret stays at 1 and there is one
        // beep.
        QTest::newRow("letter") << "1a"
                                << "1 /  /    " << 1 << 1;
        // A point arrives as a comma, which the mask does not take.
        QTest::newRow("point") << "1."
                               << "1 /  /    " << 1 << 1;
    }

    void typing() {
        QFETCH(QString, typed);
        QFETCH(QString, masked);
        QFETCH(int, caret);
        QFETCH(int, beeps);
        // The field starts blank with its caret at 0, as set by init.
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EInizio");
        Type(field, typed);
        QCOMPARE(field->MaskedText(), masked);
        // The expected display text is derived from the masked column: "1 /  /    " becomes
        // "1_/__/____".
        QCOMPARE(field->text(), QString(masked).replace(u' ', u'_'));
        QCOMPARE(field->cursorPosition(), caret);
        // The count covers every beep since init, so each refused key in the row adds exactly one.
        QCOMPARE(beeps_->count(), beeps);
    }

    // Escape gives back the text the field had when the user entered it, as unchanged.
    void escapeGivesBackTheTextAtEntry() {
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EInizio");
        // Four digits leave the year blank; Escape must then undo them all, not just the last one.
        Type(field, QStringLiteral("0101"));
        QTest::keyClick(field, Qt::Key_Escape);
        // The text at entry was all blanks, and Escape also clears the change flag, so the field
        // counts as untouched again.
        QCOMPARE(field->MaskedText(), QStringLiteral("  /  /    "));
        QVERIFY(!field->UserChanged());
        QCOMPARE(beeps_->count(), 0);
        // A whole date is typed, then focus leaves for EFine and comes back. Re-entering the field
        // records "01/01/2001" as the new text at entry.
        Type(field, QStringLiteral("01012001"));
        Control<ui::MaskedDateEdit>(*window_, "EFine")->setFocus(Qt::TabFocusReason);
        field->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(field->hasFocus());
        field->setCursorPosition(0);
        // "02" overwrites the day. Escape then returns the date recorded at the second entry, not
        // the blank text of the first, so the entry text is taken each time focus comes in.
        Type(field, QStringLiteral("02"));
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(field->MaskedText(), QStringLiteral("01/01/2001"));
    }

    void backspaceClearsPositions() {
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EInizio");
        // After "0102" the caret sits at 6, just past the slash at 5.
        Type(field, QStringLiteral("0102"));
        // From caret 6 the backspace crosses the slash and blanks position 4, so the caret lands
        // on 4. The positions after it do not shift left.
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->MaskedText(), QStringLiteral("01/0 /    "));
        QCOMPARE(field->cursorPosition(), 4);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);  // jumps over the separator
        // Two more backspaces blank position 3, then step over the slash at 2 and blank position
        // 1, so the caret ends at 1 and no beep is heard.
        QCOMPARE(field->MaskedText(), QStringLiteral("0 /  /    "));
        QCOMPARE(field->cursorPosition(), 1);
        QCOMPARE(beeps_->count(), 0);
    }

    void typingOverwritesAndReplacesTheSelection() {
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EInizio");
        Type(field, QStringLiteral("01012008"));
        // Caret 3 is the first month position. Typing there overwrites positions 3 and 4 rather
        // than inserting, so the year stays where it was.
        field->setCursorPosition(3);
        Type(field, QStringLiteral("12"));
        QCOMPARE(field->MaskedText(), QStringLiteral("01/12/2008"));
        // Positions 0 to 4 ("01/12") are selected.
        field->setSelection(0, 5);
        // The typed digit blanks the whole selection and takes the first position. The slashes
        // stay, and the year is untouched.
        Type(field, QStringLiteral("3"));
        QCOMPARE(field->MaskedText(), QStringLiteral("3 /  /2008"));
        // The field never grows or shrinks: it stays at ten positions.
        QCOMPARE(field->MaskedText().size(), 10);
    }

    // A paste takes a whole date in a common shape and writes it dd/mm/yyyy; anything else is
    // refused with the beep and the field keeps its text.
    void pastedShapes_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("masked");  // empty: refused
        QTest::newRow("dd/mm/yyyy") << "15/03/2001"
                                    << "15/03/2001";
        // A blank before a one-digit day or month is read as a leading zero.
        QTest::newRow("blanks before one-digit day and month") << " 5/ 3/2001"
                                                               << "05/03/2001";
        QTest::newRow("one-digit day and month") << "5/3/2001"
                                                 << "05/03/2001";
        // Underscores are accepted where the field itself would show blanks.
        QTest::newRow("the field's own blanks") << "5_/3_/2001"
                                                << "05/03/2001";
        QTest::newRow("d.m.yyyy") << "5.3.2001"
                                  << "05/03/2001";
        QTest::newRow("yyyy-mm-dd") << "2001-03-15"
                                    << "15/03/2001";
        // Surrounding whitespace and a trailing line break are ignored before the shape is
        // recognised.
        QTest::newRow("blanks and a line break around") << "  2001-03-15\n"
                                                        << "15/03/2001";
        // The shape is right but the calendar has no such day, so the paste is refused.
        QTest::newRow("no real day") << "31/02/2001"
                                     << "";
        QTest::newRow("two-digit year") << "15/03/01"
                                        << "";
        // Eight digits would fit the positions if typed, but a paste is not treated as typing and
        // the digits are not spread over the mask.
        QTest::newRow("digits only") << "15032001"
                                     << "";
        QTest::newRow("year first with slashes") << "2001/03/15"
                                                 << "";
        QTest::newRow("a digit among letters") << "x2"
                                               << "";
        QTest::newRow("empty") << ""
                               << "";
        // The date must be the whole clipboard text, apart from surrounding whitespace.
        QTest::newRow("a date inside a sentence") << "il 15/03/2001"
                                                  << "";
    }

    void pastedShapes() {
        QFETCH(QString, clipboard);
        QFETCH(QString, masked);
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EInizio");
        // The start date makes a refusal visible: the text stays "01/01/2000".
        field->SetMaskedText(QStringLiteral("01/01/2000"));
        // The caret is in the middle, yet an accepted paste replaces the whole date and does not
        // start at position 3.
        field->setCursorPosition(3);
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        // An empty masked column marks a refused paste.
        const bool refused = masked.isEmpty();
        QCOMPARE(field->MaskedText(), refused ? QStringLiteral("01/01/2000") : masked);
        QCOMPARE(beeps_->count(), refused ? 1 : 0);
        // Only an accepted paste marks the field as changed by the user; SetMaskedText above does
        // not.
        QCOMPARE(field->UserChanged(), !refused);
    }

    // Every way of pasting follows the same rule.
    void pasteWays_data() {
        QTest::addColumn<QString>("way");
        for (const char* way :
             {"Shift+Insert", "Ctrl+Shift+V", "context menu", "assistive technology sets the text",
              "assistive technology inserts text"})
            QTest::newRow(way) << way;
    }

    void pasteWays() {
        QFETCH(QString, way);
        // EFine is used here, given focus by mouse.
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EFine");
        field->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(field->hasFocus());
        // The clipboard is set for every way. The assistive ways ignore it and set the Value text
        // straight through the accessibility interface, bypassing the key filter.
        const auto paste = [&](const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
            if (way.startsWith(u"assistive")) {
                accessible->setText(QAccessible::Value, text);
            } else {
                paste_ways::Paste(field, way);
            }
        };
        // The year-first shape is rewritten as dd/mm/yyyy, and both notations agree because no
        // position is blank.
        paste(QStringLiteral("2001-03-15"));
        QCOMPARE(field->MaskedText(), QStringLiteral("15/03/2001"));
        QCOMPARE(field->text(), QStringLiteral("15/03/2001"));
        QCOMPARE(beeps_->count(), 0);
        // "x2" is refused whichever way it arrives: the earlier date stays, and the beep count
        // goes from 0 to 1.
        paste(QStringLiteral("x2"));
        QCOMPARE(field->MaskedText(), QStringLiteral("15/03/2001"));
        QCOMPARE(field->text(), QStringLiteral("15/03/2001"));
        QCOMPARE(beeps_->count(), 1);
    }

    // The context menu's "Delete" clears the selected positions; the others keep their place.
    void contextMenuDeleteClearsPositions() {
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EInizio");
        // The selection covers "01/", including the first slash.
        field->SetMaskedText(QStringLiteral("01/02/2008"));
        field->setSelection(0, 3);
        paste_ways::TriggerMenuAction(field, ui::EditAction::kDelete);
        // The slash survives and only the digit positions are blanked. The month and year keep
        // their positions instead of moving left.
        QCOMPARE(field->MaskedText(), QStringLiteral("  /02/2008"));
    }

    // Text set behind the mask's back, as assistive technology does, keeps the ten positions.
    void foreignTextIsFoldedIntoTheMask_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::newRow("whole date") << "31/12/1999"
                                    << "31/12/1999";
        // Setting empty text blanks all ten positions; this counts as a user change, since the
        // text differs from the start date.
        QTest::newRow("empty") << ""
                               << "  /  /    ";
        // Nine characters where ten are expected: the digits fill the digit positions in order,
        // and the last year position is left blank.
        QTest::newRow("text taken away: the digits left fill the positions in order")
            << "01/01/200"
            << "01/01/200 ";
        // Text already in the field's ten-position shape is taken position by position, with the
        // underscores becoming blanks.
        QTest::newRow("same shape, in place") << "1_/02/20_8"
                                              << "1 /02/20 8";
        // Six bare digits are refused, so the expected value equals the start date the test sets.
        QTest::newRow("digits that are no date are refused") << "311219"
                                                             << "01/01/2000";
    }

    void foreignTextIsFoldedIntoTheMask() {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EInizio");
        // Every row starts from this date, and the last two comparisons use it to tell a refusal
        // from an accepted change.
        field->SetMaskedText(QStringLiteral("01/01/2000"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        QVERIFY(accessible);
        // This goes around the key filter and the paste path, so the field must fold the raw text
        // into its mask on its own.
        accessible->setText(QAccessible::Value, text);
        QCOMPARE(field->MaskedText(), masked);
        QCOMPARE(field->text(), QString(masked).replace(u' ', u'_'));
        // A result equal to the start date means the text was refused: no user change and one
        // beep. Any other result is a change with no beep.
        QCOMPARE(field->UserChanged(), masked != u"01/01/2000");
        QCOMPARE(beeps_->count(), masked == u"01/01/2000" ? 1 : 0);
    }

    void setMaskedTextIsNotAUserChange() {
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EFine");
        // The letter position becomes a blank, and the short year is padded with blanks up to ten
        // positions. Text set from code never counts as the user's change.
        field->SetMaskedText(QStringLiteral("1a/02/3"));
        QCOMPARE(field->MaskedText(), QStringLiteral("1 /02/3   "));
        QVERIFY(!field->UserChanged());
    }

    // Leaving the field with Tab or pressing Enter in it, with typed digits and an unfilled year
    // position: one beep, the error box once, the focus and caret back on the year.
    void yearCheck_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("caret");
        // The caret column is the first unfilled year position: with "0101" typed that is 6, the
        // first year digit.
        QTest::newRow("no year, Tab") << "0101" << Qt::Key_Tab << 6;
        // With two year digits typed, the first blank year position is 8.
        QTest::newRow("half a year, Tab") << "010120" << Qt::Key_Tab << 8;
        // Backtab, leaving the field backwards, triggers the same check.
        QTest::newRow("no year, Shift+Tab") << "0101" << Qt::Key_Backtab << 6;
        // Enter triggers the check too; three year digits leave position 9 as the first blank.
        QTest::newRow("three year digits, Enter") << "0101200" << Qt::Key_Return << 9;
    }

    void yearCheck() {
        QFETCH(QString, typed);
        QFETCH(Qt::Key, key);
        QFETCH(int, caret);
        // The catcher must exist before the key is sent so that it records the box.
        BoxCatcher catcher;
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EInizio");
        Type(field, typed);
        QTest::keyClick(field, key);
        // The box may come up only after further events, so its appearance is polled.
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
        QCOMPARE(catcher.boxes.front().text, kCheckMessage);
        QCOMPARE(beeps_->count(), 1);
        // The check keeps the focus in the field.
        QCOMPARE(window_->focusWidget(), field);
        QCOMPARE(field->cursorPosition(), caret);
        // The box's own coming and going moves the focus; that is no second check.
        QCoreApplication::processEvents();
        // After the pending events have run, there is still only one box.
        QCOMPARE(catcher.boxes.size(), 1);
    }

    void yearOnlyPasses() {
        BoxCatcher catcher;
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EInizio");
        // Caret 6 is the first year position, so only the year is typed and the day and month stay
        // blank.
        field->setCursorPosition(6);
        Type(field, QStringLiteral("2008"));
        QTest::keyClick(field, Qt::Key_Tab);
        // A full year with blank day and month passes: Tab moves on to EFine as usual, and no box
        // appears.
        QTRY_VERIFY(Control<ui::MaskedDateEdit>(*window_, "EFine")->hasFocus());
        QCoreApplication::processEvents();
        QVERIFY(catcher.boxes.isEmpty());
        QCOMPARE(field->MaskedText(), QStringLiteral("  /  /2008"));
        QCOMPARE(beeps_->count(), 0);
    }

    void untouchedFieldsAreNotChecked() {
        BoxCatcher catcher;
        // Erasing blanks leaves the text as it was: still untouched.
        QTest::keyClick(Control<ui::MaskedDateEdit>(*window_, "EInizio"), Qt::Key_Delete);
        QTest::keyClick(Control<ui::MaskedDateEdit>(*window_, "EInizio"), Qt::Key_Backspace);
        // Tab from the still untouched EInizio reaches EFine with no box.
        QTest::keyClick(Control<ui::MaskedDateEdit>(*window_, "EInizio"), Qt::Key_Tab);
        QTRY_VERIFY(Control<ui::MaskedDateEdit>(*window_, "EFine")->hasFocus());
        // (Enter computes the tab now: the keys that move without typing stand for it.)
        QTest::keyClick(Control<ui::MaskedDateEdit>(*window_, "EFine"), Qt::Key_End);
        QTest::keyClick(Control<ui::MaskedDateEdit>(*window_, "EFine"), Qt::Key_Home);
        QTest::keyClick(Control<ui::MaskedDateEdit>(*window_, "EFine"), Qt::Key_Tab);
        // EInteressi follows EFine in tab order, and leaving untouched EFine raises no check
        // either.
        QTRY_VERIFY(Control<QLineEdit>(*window_, "EInteressi")->hasFocus());
        QCoreApplication::processEvents();
        QVERIFY(catcher.boxes.isEmpty());
        // Neither field raised a box or a beep.
        QCOMPARE(beeps_->count(), 0);
    }

    void completingTheYearEndsTheCheck() {
        BoxCatcher catcher;
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EInizio");
        Type(field, QStringLiteral("0101"));
        QTest::keyClick(field, Qt::Key_Tab);
        // The year is blank, so the first Tab raises the box and keeps the focus in the field.
        QTRY_COMPARE(catcher.boxes.size(), 1);
        // The window is made active again before more keys go to the field.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // The caret was put back on the first year position, so "2008" fills the year.
        Type(field, QStringLiteral("2008"));
        QTest::keyClick(field, Qt::Key_Tab);
        QTRY_VERIFY(Control<ui::MaskedDateEdit>(*window_, "EFine")->hasFocus());
        QCoreApplication::processEvents();
        // The box count is still one: the second Tab passed the check and moved on.
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(field->MaskedText(), QStringLiteral("01/01/2008"));
    }

    void switchingTabsBringsTheFieldBack() {
        BoxCatcher catcher;
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EFine");
        field->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(field->hasFocus());
        field->setCursorPosition(0);
        // Day and month are typed with no year, caret starting at 0.
        Type(field, QStringLiteral("3112"));
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet2"));
        // Switching tabs takes the focus away from the field, which raises the same check as Tab.
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes.front().text, kCheckMessage);
        // The check returns the tab control to TabSheet1, so the switch does not stick.
        QCOMPARE(Control<QTabWidget>(*window_, "PageControl1")->currentWidget(),
                 Control<QWidget>(*window_, "TabSheet1"));
        QCOMPARE(window_->focusWidget(), field);
        // The caret goes to 6, the first blank year position.
        QCOMPARE(field->cursorPosition(), 6);
    }

    // The trap: one digit typed and erased, another tab clicked, the check's message; Escape
    // then lets the user go.
    void escapeAfterTheCheckLetsTheUserLeave() {
        BoxCatcher catcher;
        ui::MaskedDateEdit* field = Control<ui::MaskedDateEdit>(*window_, "EFine");
        field->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(field->hasFocus());
        field->setCursorPosition(0);
        Type(field, QStringLiteral("1"));
        // The field is blank again, yet the check still fires below. Compare
        // untouchedFieldsAreNotChecked, where Delete and Backspace on blanks leave the field
        // untouched.
        QTest::keyClick(field, Qt::Key_Backspace);
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet2"));
        QTRY_COMPARE(catcher.boxes.size(), 1);
        // Focus returns to the field through events after the box, so this is polled.
        QTRY_COMPARE(window_->focusWidget(), field);
        QTest::keyClick(field, Qt::Key_Escape);
        // Escape restores the text at entry (here all blanks) and ends the check's hold on the
        // field.
        QCOMPARE(field->MaskedText(), QStringLiteral("  /  /    "));
        Control<QTabWidget>(*window_, "PageControl1")
            ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet2"));
        QCoreApplication::processEvents();
        // The second switch sticks, and no further box appears.
        QCOMPARE(Control<QTabWidget>(*window_, "PageControl1")->currentWidget(),
                 Control<QWidget>(*window_, "TabSheet2"));
        QCOMPARE(catcher.boxes.size(), 1);
    }

    void clickingAButtonDoesNotClickIt() {
        BoxCatcher catcher;
        int clicks = 0;
        connect(Control<QPushButton>(*window_, "BCalcola"), &QPushButton::clicked, this,
                [&] { ++clicks; });
        // A blank year is left in EInizio, so moving focus away will raise the check.
        Type(Control<ui::MaskedDateEdit>(*window_, "EInizio"), QStringLiteral("0101"));
        // A real click is a press, then some time later a release.
        QTest::mousePress(Control<QPushButton>(*window_, "BCalcola"), Qt::LeftButton);
        // The press alone moves focus toward the button and raises the check before any release.
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QTest::mouseRelease(Control<QPushButton>(*window_, "BCalcola"), Qt::LeftButton);
        // The release after the box does not complete a click, so the clicked signal never fires
        // and the focus stays in the date field.
        QCOMPARE(clicks, 0);
        QCOMPARE(window_->focusWidget(), Control<ui::MaskedDateEdit>(*window_, "EInizio"));
    }

  private:
    // Held in an optional so that init can build a new counter for each row and cleanup can drop
    // it.
    std::optional<BeepCounter> beeps_;
    // Both windows are filled in by CreateWindows in init and handed to DestroyWindows in cleanup.
    std::unique_ptr<ui::MainWindow> window_;
    std::unique_ptr<ui::SummariesWindow> summaries_;
};

CALCOLINA_TEST_MAIN(TestDateField)

#include "test_date_field.moc"
