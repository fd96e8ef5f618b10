// The key filter of the numeric fields: what typed characters become and when it beeps.
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>
#include <memory>
#include <optional>

#include "beep_counter.h"
#include "calcolina_test_main.h"
#include "main_window_test_support.h"
#include "message_box_catcher.h"
#include "ui/fields/key_filter.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_window.h"

namespace {

using main_window_test::Control;
// Types each character as its own key press, the way a keyboard does; characters outside ASCII
// come with no key code of their own.
void Type(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
    }
}

}  // namespace

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestKeyFilter : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        beeps_.emplace();
        main_window_test::CreateWindows(window_, summaries_);
    }

    void cleanup() {
        main_window_test::DestroyWindows(window_, summaries_);
        beeps_.reset();
    }

    void numericRuleOnEveryByte() {
        for (int code = 0; code < 256; ++code) {
            char key = static_cast<char>(code);
            const bool passes = ui::ApplyNumericKeyRule(key);
            const bool expected = code == 8 || code == 13 || code == ',' || code == '.' ||
                                  (code >= '0' && code <= '9');
            QCOMPARE(passes, expected);
            const char result = code == '.' ? ',' : expected ? static_cast<char>(code) : 0;
            QCOMPARE(key, result);
        }
    }

    void typedCharacter_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");  // -1: the filter does not see the key

        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("digit") << Qt::Key_7 << none << "7" << int('7');
        QTest::newRow("point") << Qt::Key_Period << none << "." << int('.');
        QTest::newRow("keypad point")
            << Qt::Key_Period << Qt::KeyboardModifiers(Qt::KeypadModifier) << "." << int('.');
        QTest::newRow("backspace") << Qt::Key_Backspace << none << "\b" << 8;
        QTest::newRow("return") << Qt::Key_Return << none << "\r" << 13;
        QTest::newRow("keypad enter")
            << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r" << 13;
        QTest::newRow("escape") << Qt::Key_Escape << none << "\x1b" << 27;
        // Some platforms attach the control code as text, others the letter.
        QTest::newRow("ctrl+c as letter")
            << Qt::Key_C << Qt::KeyboardModifiers(Qt::ControlModifier) << "c" << 3;
        QTest::newRow("ctrl+v as code")
            << Qt::Key_V << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x16" << 22;
        QTest::newRow("ctrl+x without text")
            << Qt::Key_X << Qt::KeyboardModifiers(Qt::ControlModifier) << "" << 24;
        QTest::newRow("latin-1 letter") << Qt::Key_unknown << none << "\u00e8" << 0xE8;
        QTest::newRow("beyond latin-1") << Qt::Key_unknown << none << "\u20ac" << int('?');
        QTest::newRow("several characters") << Qt::Key_unknown << none << "ab" << int('?');
        QTest::newRow("tab") << Qt::Key_Tab << none << "\t" << -1;
        QTest::newRow("delete") << Qt::Key_Delete << none << "\x7f" << -1;
        QTest::newRow("left") << Qt::Key_Left << none << "" << -1;
        QTest::newRow("shift alone")
            << Qt::Key_Shift << Qt::KeyboardModifiers(Qt::ShiftModifier) << "" << -1;
        QTest::newRow("alt+a") << Qt::Key_A << Qt::KeyboardModifiers(Qt::AltModifier) << "a" << -1;
        QTest::newRow("altgr as ctrl+alt")
            << Qt::Key_At << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << "@"
            << int('@');
    }

    void typedCharacter() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(int, expected);
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        const std::optional<char> typed = ui::TypedCharacter(event);
        QCOMPARE(typed.has_value(), expected >= 0);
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
        QTest::newRow("point becomes comma") << "ECapitale"
                                             << "1.5"
                                             << "1,5" << 0;
        QTest::newRow("commas are not counted") << "ECapitale"
                                                << "1,2,3"
                                                << "1,2,3" << 0;
        QTest::newRow("grouping points typed") << "ECapitale"
                                               << "1.000.000"
                                               << "1,000,000" << 0;
        QTest::newRow("one beep per rejected character") << "ECapitale"
                                                         << "a-/ x"
                                                         << "" << 5;
        QTest::newRow("no exponent typed") << "ECapitale"
                                           << "12e3"
                                           << "123" << 1;
        QTest::newRow("above 127") << "ECapitale"
                                   << "\u00e8\u20ac"
                                   << "" << 2;
        QTest::newRow("days") << "Edit1"
                              << "5.5-"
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
                              << "1.5x-"
                              << "1,5" << 0;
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
        QTest::newRow("backspace") << Qt::Key_Backspace << none << false << "2" << 0;
        QTest::newRow("enter") << Qt::Key_Return << none << false << "12" << 0;
        QTest::newRow("escape") << Qt::Key_Escape << none << false << "12" << 1;
        QTest::newRow("delete") << Qt::Key_Delete << none << false << "1" << 0;
        QTest::newRow("left") << Qt::Key_Left << none << false << "12" << 0;
        QTest::newRow("alt+a") << Qt::Key_A << Qt::KeyboardModifiers(Qt::AltModifier) << false
                               << "12" << 0;
        // The clipboard shortcuts are control characters to the filter.
        QTest::newRow("ctrl+c") << Qt::Key_C << ctrl << true << "12" << 1;
        QTest::newRow("ctrl+v") << Qt::Key_V << ctrl << true << "12" << 1;
        QTest::newRow("ctrl+x") << Qt::Key_X << ctrl << true << "12" << 1;
        QTest::newRow("ctrl+a") << Qt::Key_A << ctrl << false << "12" << 1;
    }

    void keys() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, selectAll);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        // Enter computes the tab, whose empty dates the error box reports.
        const BoxCatcher catcher;
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        QLineEdit* edit = Control<QLineEdit>(*window_, "ECapitale");
        edit->setText(QStringLiteral("12"));
        edit->setCursorPosition(1);
        if (selectAll) edit->selectAll();
        QTest::keyClick(edit, key, modifiers);
        QCOMPARE(edit->text(), text);
        QCOMPARE(beeps_->count(), beeps);
        if (key == Qt::Key_X) QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("99"));
    }

  private:
    std::optional<BeepCounter> beeps_;
    std::unique_ptr<ui::MainWindow> window_;
    std::unique_ptr<SummariesWindow> summaries_;
};

CALCOLINA_TEST_MAIN(TestKeyFilter)
#include "test_key_filter.moc"
