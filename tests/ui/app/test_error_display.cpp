// The application's error display: what an error escaping an event handler shows, and the
// plain message dialog.
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>

#include "calcolina_test_main.h"
#include "core/errors.h"
#include "message_box_catcher.h"
#include "ui/app/calcolina_application.h"
#include "ui/app/handler_errors.h"
#include "ui/app/message_box.h"
#include "ui/app/ui_errors.h"

namespace {

// An object whose event handler runs the given action.
class Handler : public QObject {
  public:
    explicit Handler(std::function<void()> action) : action_(std::move(action)) {}

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        action_();
        return true;
    }

  private:
    std::function<void()> action_;
};

}  // namespace

class TestErrorDisplay : public QObject {
    Q_OBJECT

  private slots:
    void errorText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "'' is not a valid floating point value"
                                << "'' is not a valid floating point value.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("two spaces inside")
            << "Invalid input value.  Use escape key to abandon changes"
            << "Invalid input value.  Use escape key to abandon changes.";
        QTest::newRow("digit") << "Error 5"
                               << "Error 5.";
        QTest::newRow("slash, just above the full stop") << "a/"
                                                         << "a/.";
        QTest::newRow("hyphen, just below the full stop") << "a-"
                                                          << "a-";
        QTest::newRow("closing bracket") << "(x)"
                                         << "(x)";
        QTest::newRow("apostrophe") << "'x'"
                                    << "'x'";
        QTest::newRow("accented letter") << "non può"
                                         << "non può.";
        QTest::newRow("empty") << ""
                               << "";
    }

    void errorText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ui::CalcolinaApplication::ErrorText(message), shown);
    }

    void showError() {
        BoxCatcher catcher;
        ui::CalcolinaApplication::ShowError(QStringLiteral("'31/02/2008' is not a valid date"));
        QCOMPARE(catcher.boxes.size(), 1);
        const BoxCatcher::Box& box = catcher.boxes.front();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(!QCoreApplication::applicationName().isEmpty());
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.text, QStringLiteral("'31/02/2008' is not a valid date."));
        QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.buttons, QStringList{"OK"});
    }

    void errorsEscapingHandlers_data() {
        QTest::addColumn<std::function<void()>>("raise");
        QTest::addColumn<QString>("shown");
        QTest::newRow("conversion error") << std::function<void()>([] {
            throw core::ConversionError("'1,2,3' is not a valid floating point value");
        }) << "'1,2,3' is not a valid floating point value.";
        QTest::newRow("arithmetic error")
            << std::function<void()>([] { throw core::MathError("Floating point overflow"); })
            << "Floating point overflow.";
        QTest::newRow("file error")
            << std::function<void()>([] { throw ui::FileError("Cannot open file /tmp/x.rtf"); })
            << "Cannot open file /tmp/x.rtf.";
        QTest::newRow("printer error")
            << std::function<void()>([] { throw ui::PrinterError("Printing failed"); })
            << "Printing failed.";
        QTest::newRow("date field error") << std::function<void()>([] {
            throw ui::DateFieldError("Invalid input value.  Use escape key to abandon changes");
        }) << "Invalid input value.  Use escape key to abandon changes.";
        QTest::newRow("any standard exception")
            << std::function<void()>([] { throw std::runtime_error("Cannot create file x.rtf"); })
            << "Cannot create file x.rtf.";
    }

    void errorsEscapingHandlers() {
        QFETCH(std::function<void()>, raise);
        QFETCH(QString, shown);
        BoxCatcher catcher;
        Handler handler(raise);
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&handler, &event);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
        QCOMPARE(catcher.boxes.front().text, shown);
    }

    void clickHandlerErrorEndsOnlyThatClick() {
        BoxCatcher catcher;
        QPushButton button(QStringLiteral("Calcola"));
        int clicks = 0;
        ui::ConnectHandler(&button, &QPushButton::clicked, &button, [&] {
            ++clicks;
            throw ui::SummaryLineError("RichEdit line insertion error");
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes.front().text, QStringLiteral("RichEdit line insertion error."));
        // The program carries on: the next click runs the handler again.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(catcher.boxes.size(), 2);
        QVERIFY(!button.isDown());
    }

    void showMessage() {
        BoxCatcher catcher;
        ui::CalcolinaApplication::ShowMessage(QStringLiteral("mercoledì 24 settembre 2008"));
        QCOMPARE(catcher.boxes.size(), 1);
        const BoxCatcher::Box& box = catcher.boxes.front();
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.text, QStringLiteral("mercoledì 24 settembre 2008"));
        QCOMPARE(box.buttons, QStringList{"OK"});
        // Wide enough for the window manager to write the caption whole beside its buttons.
        QFont captionFont = QApplication::font();
        captionFont.setBold(true);
        captionFont.setPointSizeF(std::max<qreal>(captionFont.pointSizeF(), 10.0));
        QVERIFY2(box.geometry.width() >=
                     ui::kCaptionAllowance + QFontMetrics(captionFont).horizontalAdvance(box.title),
                 qPrintable(QString::number(box.geometry.width())));
        // Centred on the screen, not on a window.
        QVERIFY(!box.hasParent);
        const QPoint offset =
            box.geometry.center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }

    // The text can be copied: Ctrl+C takes the selection, or the whole text when none.
    void messageTextCopies() {
        const QString text = QStringLiteral("mercoledì 1 marzo 2017\n(prorogata da ...)");
        QStringList copied;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            copied << QGuiApplication::clipboard()->text();
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            QVERIFY(label->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
            label->setSelection(0, 9);
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            copied << QGuiApplication::clipboard()->text();
            box->button(QMessageBox::Ok)->click();
        });
        ui::CalcolinaApplication::ShowMessage(text);
        QCOMPARE(copied, (QStringList{text, QStringLiteral("mercoledì")}));
    }

    // More buttons after OK: the index of the one pressed, -1 for OK and Escape.
    void extraButtons_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("extra") << "BCalendario" << 0;
        QTest::newRow("ok") << "" << -1;
        QTest::newRow("escape") << "Escape" << -1;
    }
    void extraButtons() {
        QFETCH(QString, press);
        QFETCH(int, result);
        QStringList captions;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (const QAbstractButton* button : box->buttons()) captions << button->text();
            if (press == u"Escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (press.isEmpty())
                QTest::keyClick(box, Qt::Key_Return);
            else
                box->findChild<QAbstractButton*>(press)->click();
        });
        const int pressed =
            ui::ShowMessageBox(QMessageBox::NoIcon, QStringLiteral("venerdì 30 settembre 2016"),
                               {{QStringLiteral("Calendario…"), QStringLiteral("BCalendario")}});
        QCOMPARE(pressed, result);
        QCOMPARE(captions.size(), 2);
        QVERIFY(captions.contains(QStringLiteral("Calendario…")));
    }

    // However long the message, the box stays on the screen and shows the text whole: long
    // lines wrap, even inside a word wider than the box, and a text taller than the screen
    // scrolls.
    void longMessagesStayOnTheScreen_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("one long word") << QString(3000, u'x') << false;
        QString lines;
        for (int i = 1; i <= 300; ++i) lines += QStringLiteral("Riga %1 del messaggio\n").arg(i);
        QTest::newRow("many lines") << lines << true;
        QTest::newRow("a long path in a sentence")
            << QStringLiteral("Cannot create file /home/studio/") + QString(400, u'p') +
                   QStringLiteral("/Calcoli.doc")
            << false;
        QTest::newRow("long words on many lines") << QString(40000, u'w') << true;
    }

    void longMessagesStayOnTheScreen() {
        QFETCH(QString, message);
        QFETCH(bool, scrolls);
        struct Seen {
            QRect frame;
            QString text;
            int labelWidth = 0;
            int labelHeight = 0;
            int lineSpacing = 0;
            int scrollRange = 0;
        };
        std::optional<Seen> seen;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || seen) return;
            Seen what;
            what.frame = box->frameGeometry();
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                if (!label->isVisibleTo(box) || label->text().isEmpty()) continue;
                what.text += label->text();
                what.labelWidth = label->width();
                what.labelHeight = label->height();
                what.lineSpacing = label->fontMetrics().lineSpacing();
            }
            for (const QScrollArea* area : box->findChildren<QScrollArea*>())
                what.scrollRange = std::max(what.scrollRange, area->verticalScrollBar()->maximum());
            seen = what;
            box->button(QMessageBox::Ok)->click();
        });
        timer.start(0);
        ui::CalcolinaApplication::ShowError(message);
        QVERIFY(seen);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(seen->frame), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                              .arg(seen->frame.width())
                                                              .arg(seen->frame.height())
                                                              .arg(seen->frame.x())
                                                              .arg(seen->frame.y())));
        QCOMPARE(seen->text, ui::CalcolinaApplication::ErrorText(message));
        QVERIFY(seen->labelWidth < seen->frame.width());
        // Wrapped: no line is as long as the message.
        QVERIFY(seen->labelHeight > 3 * seen->lineSpacing);
        QCOMPARE(seen->scrollRange > 0, scrolls);
    }

    void italianSettings() {
        QCOMPARE(QLocale().language(), QLocale::Italian);
        QCOMPARE(QLocale().territory(), QLocale::Italy);
        // Qt's own dialogs speak Italian.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Annulla"));
        QCOMPARE(QApplication::font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QApplication::font().pixelSize(), 11);
    }
};

CALCOLINA_TEST_MAIN(TestErrorDisplay)

#include "test_error_display.moc"
