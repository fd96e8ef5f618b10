// The key filter of the numeric fields: what typed characters become and when it beeps.
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>
#include <memory>
#include <optional>
#include <tuple>

#include "beep_counter.h"
#include "calcolina_test_main.h"
#include "main_window_test_support.h"
#include "message_box_catcher.h"
#include "ui/fields/key_filter.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_window.h"

namespace {

using main_window_test::Control;
// Types each character as its own key press, the way a keyboard does; characters outside ASCII
// come with no key code of their own.
void Type(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        // Qt's key codes for ASCII letters match the upper-case character, so 'a' becomes Key_A. A
        // character from 0x80 upward is sent as Key_unknown, carrying only its text.
        const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        // The character also goes in the event's text, which is what the filter reads.
        QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
    }
}

}  // namespace

// These declarations let QTest data columns and QFETCH carry key and modifier values.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestKeyFilter : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        beeps_.emplace();
        // These windows are not shown; the keys go straight to the widgets.
        main_window_test::CreateWindows(window_, summaries_);
    }

    void cleanup() {
        main_window_test::DestroyWindows(window_, summaries_);
        beeps_.reset();
    }

    // Tries all 256 byte values. The rule returns true and leaves the byte unchanged only for
    // backspace (8), carriage return (13), comma, point and the digits; every other byte is
    // refused and zeroed, for example 'a' gives false and 0.
    void numericRuleOnEveryByte() {
        for (int code = 0; code < 256; ++code) {
            // On platforms where char is signed, codes 128 to 255 become negative here; the
            // expected result goes through the same cast, so the comparison still holds.
            char key = static_cast<char>(code);
            const bool passes = ui::ApplyNumericKeyRule(key);
            const bool expected = code == 8 || code == 13 || code == ',' || code == '.' ||
                                  (code >= '0' && code <= '9');
            QCOMPARE(passes, expected);
            const char result = expected ? static_cast<char>(code) : 0;
            QCOMPARE(key, result);
        }
    }

    void typedCharacter_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        // Other values are the byte the filter would see, compared as an unsigned byte.
        QTest::addColumn<int>("expected");  // -1: the filter does not see the key

        const Qt::KeyboardModifiers none = Qt::NoModifier;
        // A plain digit passes through as itself.
        QTest::newRow("digit") << Qt::Key_7 << none << "7" << int('7');
        QTest::newRow("point") << Qt::Key_Period << none << "." << int('.');
        // The keypad's decimal key is the decimal comma, whichever character the layout gives.
        QTest::newRow("keypad point")
            << Qt::Key_Period << Qt::KeyboardModifiers(Qt::KeypadModifier) << "." << int(',');
        QTest::newRow("keypad comma")
            << Qt::Key_Comma << Qt::KeyboardModifiers(Qt::KeypadModifier) << "," << int(',');
        // Backspace and Return map to their control bytes 8 and 13, which the numeric rule
        // accepts.
        QTest::newRow("backspace") << Qt::Key_Backspace << none << "\b" << 8;
        QTest::newRow("return") << Qt::Key_Return << none << "\r" << 13;
        QTest::newRow("keypad enter")
            << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r" << 13;
        QTest::newRow("escape") << Qt::Key_Escape << none << "\x1b" << 27;
        // Some platforms attach the control code as text, others the letter; the editing
        // commands are the field's, the other control letters are characters.
        QTest::newRow("ctrl+b as letter")
            << Qt::Key_B << Qt::KeyboardModifiers(Qt::ControlModifier) << "b" << 2;
        QTest::newRow("ctrl+q as code")
            << Qt::Key_Q << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x11" << 17;
        // With no text at all, the byte is derived from the key: W gives 23.
        QTest::newRow("ctrl+w without text")
            << Qt::Key_W << Qt::KeyboardModifiers(Qt::ControlModifier) << "" << 23;
        // Select all, copy, paste, cut and undo are left to the line edit, so the filter never
        // sees them, whatever their text.
        for (const auto& [name, key, code] :
             {std::tuple{"ctrl+a", Qt::Key_A, "\x01"}, std::tuple{"ctrl+c", Qt::Key_C, "\x03"},
              std::tuple{"ctrl+v", Qt::Key_V, "\x16"}, std::tuple{"ctrl+x", Qt::Key_X, "\x18"},
              std::tuple{"ctrl+z", Qt::Key_Z, "\x1a"}})
            QTest::newRow(name) << key << Qt::KeyboardModifiers(Qt::ControlModifier) << code << -1;
        // A Latin-1 character arrives as its own byte.
        QTest::newRow("latin-1 letter") << Qt::Key_unknown << none << "\u00e8" << 0xE8;
        // A character beyond Latin-1 and text of several characters both become '?'.
        QTest::newRow("beyond latin-1") << Qt::Key_unknown << none << "\u20ac" << int('?');
        QTest::newRow("several characters") << Qt::Key_unknown << none << "ab" << int('?');
        // Tab, Delete, arrow keys, a lone modifier and Alt combinations never reach the filter.
        QTest::newRow("tab") << Qt::Key_Tab << none << "\t" << -1;
        QTest::newRow("delete") << Qt::Key_Delete << none << "\x7f" << -1;
        QTest::newRow("left") << Qt::Key_Left << none << "" << -1;
        QTest::newRow("shift alone")
            << Qt::Key_Shift << Qt::KeyboardModifiers(Qt::ShiftModifier) << "" << -1;
        QTest::newRow("alt+a") << Qt::Key_A << Qt::KeyboardModifiers(Qt::AltModifier) << "a" << -1;
        // Ctrl together with Alt is not read as a control key: the typed '@' passes as a
        // character.
        QTest::newRow("altgr as ctrl+alt")
            << Qt::Key_At << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << "@"
            << int('@');
    }

    void typedCharacter() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(int, expected);
        // The event is built by hand, so no widget or window is needed.
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        const std::optional<char> typed = ui::TypedCharacter(event);
        QCOMPARE(typed.has_value(), expected >= 0);
        // The cast keeps bytes such as 0xE8 positive for the comparison with the expected int.
        if (typed) QCOMPARE(static_cast<unsigned char>(*typed), expected);
    }

    void typing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");

        QTest::newRow("digits") << "ECapitale"
                                << "1234567890"
                                << "1234567890" << 0;
        QTest::newRow("point stays a point") << "ECapitale"
                                             << "1.5"
                                             << "1.5" << 0;
        // Several commas are all kept as typed; the filter does not limit how many a field holds.
        QTest::newRow("commas are not counted") << "ECapitale"
                                                << "1,2,3"
                                                << "1,2,3" << 0;
        QTest::newRow("grouping points typed") << "ECapitale"
                                               << "1.234,56"
                                               << "1.234,56" << 0;
        // All five characters are refused, with one beep each, and the field stays empty.
        QTest::newRow("one beep per rejected character") << "ECapitale"
                                                         << "a-/ x"
                                                         << "" << 5;
        // Only the 'e' is dropped, so the digits close up to "123".
        QTest::newRow("no exponent typed") << "ECapitale"
                                           << "12e3"
                                           << "123" << 1;
        // Both characters are refused: the Latin-1 one maps to a byte the numeric rule does not
        // accept.
        QTest::newRow("above 127") << "ECapitale"
                                   << "\u00e8\u20ac"
                                   << "" << 2;
        // The other input fields follow the numeric rule with its beep.
        QTest::newRow("days") << "Edit1"
                              << "5,5-"
                              << "5,5" << 1;
        QTest::newRow("fees") << "ECompetenze"
                              << "9x"
                              << "9" << 1;
        QTest::newRow("exempt expenses") << "EspeseE"
                                         << "9x"
                                         << "9" << 1;
        QTest::newRow("taxable expenses") << "EspeseI"
                                          << "9x"
                                          << "9" << 1;
        QTest::newRow("inverse total") << "ETotaleInv"
                                       << "9x"
                                       << "9" << 1;
        // The conversion fields apply the same rule silently.
        QTest::newRow("lire") << "Edit2"
                              << "1.500x-"
                              << "1.500" << 0;
        QTest::newRow("euro") << "Edit3"
                              << "2a"
                              << "2" << 0;
        // The result fields are not filtered.
        QTest::newRow("interest") << "EInteressi"
                                  << "1a-"
                                  << "1a-" << 0;
        QTest::newRow("total") << "Etotale"
                               << "x.y"
                               << "x.y" << 0;
    }

    void typing() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        // The field is looked up by its object name and cleared, so the typed text is all it
        // holds.
        auto* edit = window_->findChild<QLineEdit*>(field);
        edit->clear();
        Type(edit, typed);
        QCOMPARE(edit->text(), text);
        QCOMPARE(beeps_->count(), beeps);
    }

    // Keys pressed in capitalField holding "12" with the caret between the two digits.
    void keys_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");

        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        // The caret sits between the digits, so Backspace removes the "1" and Delete removes the
        // "2".
        QTest::newRow("backspace") << Qt::Key_Backspace << none << false << "2" << 0;
        QTest::newRow("enter") << Qt::Key_Return << none << false << "12" << 0;
        // In this field Escape changes nothing and beeps.
        QTest::newRow("escape") << Qt::Key_Escape << none << false << "12" << 1;
        QTest::newRow("delete") << Qt::Key_Delete << none << false << "1" << 0;
        QTest::newRow("left") << Qt::Key_Left << none << false << "12" << 0;
        QTest::newRow("alt+a") << Qt::Key_A << Qt::KeyboardModifiers(Qt::AltModifier) << false
                               << "12" << 0;
        // The editing commands reach the field; other control letters are refused.
        QTest::newRow("ctrl+c") << Qt::Key_C << ctrl << true << "12" << 0;
        QTest::newRow("ctrl+v") << Qt::Key_V << ctrl << true << "99" << 0;
        QTest::newRow("ctrl+x") << Qt::Key_X << ctrl << true << "" << 0;
        QTest::newRow("ctrl+a") << Qt::Key_A << ctrl << false << "12" << 0;
        QTest::newRow("ctrl+b") << Qt::Key_B << ctrl << false << "12" << 1;
        // The keypad decimal key inserts a comma at the caret.
        QTest::newRow("keypad decimal key")
            << Qt::Key_Period << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << "1,2" << 0;
    }

    void keys() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, selectAll);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        // Enter computes the tab, whose empty dates the error box reports.
        const BoxCatcher catcher;
        // The clipboard is preset, so only a copy or cut shows up as "12" in the last comparison.
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        QLineEdit* edit = Control<QLineEdit>(*window_, "ECapitale");
        // Every row starts from "12" with the caret after the "1", as the table's texts assume.
        edit->setText(QStringLiteral("12"));
        edit->setCursorPosition(1);
        if (selectAll) edit->selectAll();
        QTest::keyClick(edit, key, modifiers);
        QCOMPARE(edit->text(), text);
        QCOMPARE(beeps_->count(), beeps);
        // Only cut and copy change the clipboard; every other key must leave "99" there.
        const bool copies = key == Qt::Key_X || key == Qt::Key_C;
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 copies ? QStringLiteral("12") : QStringLiteral("99"));
    }

    // The editing keys in every kind of filtered field, as a user strings them together: "^A"
    // Ctrl+A, "^C", "^X", "^V", "^Z", any other character typed.
    void editingKeys_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");

        // For each field kind: the starting text, the characters typed over a full selection, and
        // the text they should produce.
        const struct {
            const char* field;
            const char* start;
            const char* retyped;  // typed over everything
            const char* result;
        } kinds[] = {
            {"ECapitale", "20", "30", "30"},
            {"Edit1", "20", "30", "30"},
            {"EInizio", "01/01/2024", "02022025", "02/02/2025"},
            {"Edit2", "1.000", "5", "5"},
        };
        for (const auto& kind : kinds) {
            const QString field = QString::fromLatin1(kind.field);
            const QString start = QString::fromLatin1(kind.start);
            // The retype sequence selects everything first, then types each character of the
            // retyped text as its own press.
            QStringList retype{QStringLiteral("^A")};
            for (const QChar c : QString::fromLatin1(kind.retyped)) retype << QString(c);
            const struct {
                const char* name;
                QStringList keys;
                QString text;
            } rows[] = {
                {"select all and retype", retype, QString::fromLatin1(kind.result)},
                {"cut then paste back",
                 {QStringLiteral("^A"), QStringLiteral("^X"), QStringLiteral("^V")},
                 start},
                {"copy then paste over",
                 {QStringLiteral("^A"), QStringLiteral("^C"), QStringLiteral("^V")},
                 start},
                {"undo a retype", retype + QStringList{QStringLiteral("^Z")}, start},
            };
            // Row names combine the field and the sequence, for example "Edit2 undo a retype".
            for (const auto& row : rows)
                QTest::addRow("%s %s", kind.field, row.name)
                    << field << start << row.keys << row.text;
        }
    }

    void editingKeys() {
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        auto* edit = window_->findChild<QLineEdit*>(field);
        // The date field needs SetMaskedText and MaskedText; the other fields use plain text.
        auto* date = qobject_cast<ui::MaskedDateEdit*>(edit);
        if (date)
            date->SetMaskedText(start);
        else
            edit->setText(start);
        // The caret starts at the end so the starting text is not disturbed before Ctrl+A.
        edit->setCursorPosition(edit->text().size());
        for (const QString& key : keys) {
            // "^A" becomes Ctrl plus Key_A, because the upper-case letter's code equals Qt's key
            // code.
            if (key.startsWith(u'^'))
                QTest::keyClick(edit, Qt::Key(key[1].unicode()), Qt::ControlModifier);
            else
                Type(edit, key);
        }
        QCOMPARE(date ? date->MaskedText() : edit->text(), text);
        // None of these editing sequences may beep in any field kind.
        QCOMPARE(beeps_->count(), 0);
    }

    // A paste by Ctrl+V follows the field's paste rules: an amount as meant, anything else
    // refused with the beep.
    void pasteKeyFollowsThePasteRules() {
        QLineEdit* capital = window_->findChild<QLineEdit*>(QStringLiteral("ECapitale"));
        capital->clear();
        // The comma is read as grouping and the point as the decimal, so the field holds "1234,56"
        // in its own notation.
        QGuiApplication::clipboard()->setText(QStringLiteral("1,234.56"));
        QTest::keyClick(capital, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(capital->text(), QStringLiteral("1234,56"));
        QGuiApplication::clipboard()->setText(QStringLiteral("Rossi"));
        // The text pasted now is no amount: it is refused with one beep, and the field keeps its
        // value.
        QTest::keyClick(capital, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(capital->text(), QStringLiteral("1234,56"));
        QCOMPARE(beeps_->count(), 1);
        auto* start = window_->findChild<ui::MaskedDateEdit*>(QStringLiteral("EInizio"));
        QGuiApplication::clipboard()->setText(QStringLiteral("2025-03-31"));
        // Ctrl+V in the date field uses the date paste rules, so the year-first date is rewritten
        // as dd/mm/yyyy.
        QTest::keyClick(start, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(start->MaskedText(), QStringLiteral("31/03/2025"));
    }

  private:
    // These are per-row fixtures like the date test's: the counter is rebuilt in init, and the
    // windows are built and destroyed around each row.
    std::optional<BeepCounter> beeps_;
    std::unique_ptr<ui::MainWindow> window_;
    std::unique_ptr<ui::SummariesWindow> summaries_;
};

CALCOLINA_TEST_MAIN(TestKeyFilter)
#include "test_key_filter.moc"
