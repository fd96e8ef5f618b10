// The summaries window: layout, appending lines, files, clipboard and the editor's keys.
#include <sys/stat.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <chrono>
#include <memory>
#include <semaphore>

#include "calcolina_test_main.h"
#include "core/errors.h"
#include "paste_ways.h"
#include "rtf/rtf_reader.h"
#include "summaries_test_support.h"
#include "ui/app/ui_errors.h"
#include "ui/summaries/background_job.h"
#include "ui/summaries/document_history.h"
#include "ui/summaries/layout_pacer.h"
#include "ui/summaries/rich_text_adapter.h"
#include "ui/summaries/summaries_window.h"
#include "ui/summaries/summary_files.h"

using summaries_test::ErrorOf;

namespace {

// Reads fail (after a first chunk) and writes fail: a disk that goes away mid-way.
class FailingDevice : public QIODevice {
  public:
    // Opened unbuffered, so each read goes straight to readData instead of through a buffer that
    // QIODevice would fill ahead. The one partial chunk and the failure after it therefore reach
    // the caller in that order.
    FailingDevice() { open(QIODevice::ReadWrite | QIODevice::Unbuffered); }

  protected:
    // The first call serves as much of a partial RTF start as fits in max, and every later call
    // returns -1, QIODevice's error value. With max 4 the caller gets "{\rt" once and then an
    // error, so a load fails after it has begun.
    qint64 readData(char* data, qint64 max) override {
        if (served_) return -1;
        served_ = true;
        const QByteArray chunk("{\\rtf1 partial");
        const qint64 n = qMin<qint64>(max, chunk.size());
        memcpy(data, chunk.constData(), static_cast<size_t>(n));
        return n;
    }
    // Every write reports failure, so SaveTo(device) fails on its first write, whatever the text
    // holds.
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    // Set by the first read; from then on readData fails.
    bool served_ = false;
};

// QVERIFY and QCOMPARE in this void helper return from the helper only, but the failure is still
// recorded against the running test. The QFile closes when it goes out of scope, so the bytes are
// on disk before the caller loads the path.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Returns an empty array when the file cannot be opened. A missing file therefore compares as
// empty here, and the caller's check reports it.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The file types as the dialog lists them.
QStringList ShownTypes(QFileDialog* dialog) {
    // Looks up the type combo of Qt's widget-based dialog by its object name. If that child is not
    // found the list stays empty, and the caller's comparison fails instead of the code crashing.
    QStringList shown;
    if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    return shown;
}

// Same approach for the file name field; an empty string comes back when the child is not found.
QString FileNameShown(QFileDialog* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return edit ? edit->text() : QString();
}

// Turns each run of white space into one space, and also each run of the four control characters
// from 0x1C to 0x1F. Runs at the start and at the end are dropped. For example "  a\n\n b " gives
// "a b", so corpus phrases match however the reader breaks or pads lines.
QString CollapseSpaces(const QString& text) {
    QString out;
    bool space = false;
    for (const QChar c : text) {
        if (c.isSpace() || (c.unicode() >= 0x1C && c.unicode() <= 0x1F)) {
            space = true;
            continue;
        }
        // A pending space is written only before the next visible character and never while out is
        // still empty. That is what drops leading and trailing runs.
        if (space && !out.isEmpty()) out += u' ';
        space = false;
        out += c;
    }
    return out;
}

}  // namespace

// The three ways loadIsOneUndoStep drives Undo and Redo: the platform's standard key sequences,
// Ctrl+Y for Redo, or the editor's context menu.
enum class Way { kStandardKeys, kCtrlY, kMenu };
// Registers Way with the meta-type system, which QTest::addColumn<Way> and QFETCH need in order to
// store it in data rows.
Q_DECLARE_METATYPE(Way)

class TestSummariesWindow : public QObject {
    Q_OBJECT

  private:
    // A new window for each test function (made in init, destroyed in cleanup), so text, undo
    // history and remembered dialog state never carry from one test to the next.
    std::unique_ptr<ui::SummariesWindow> window_;
    // One temporary directory for the whole test object, deleted when the object goes. Files
    // written by earlier test functions stay, which is why saveReplacesExistingFileWhole writes
    // its own content first.
    QTemporaryDir dir_;

    // Blocks are joined with '\n'. The result ends with a break only when the last block is empty:
    // "uno\n" after one appended line.
    QString Text() const { return window_->summaryEdit->toPlainText(); }
    QString PathOf(const QString& name) const { return dir_.filePath(name); }

    // Two lines with every character format, one empty line, and non-Latin-1 text.
    void FillFormatted() {
        // The cursor starts in the empty document. The plain text ends up as "Normale grassetto
        // rosso", the line with mixed formats, an empty line, then "ultima".
        QTextCursor cursor(window_->summaryEdit->document());
        cursor.insertText(QStringLiteral("Normale "));
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral("grassetto"), bold);
        QTextCharFormat red;
        red.setForeground(QColor(0xC0, 0x10, 0x20));
        cursor.insertText(QStringLiteral(" rosso"), red);
        cursor.insertBlock();
        QTextCharFormat mixed;
        mixed.setFontItalic(true);
        mixed.setFontUnderline(true);
        mixed.setFontStrikeOut(true);
        mixed.setFontFamilies({QStringLiteral("Liberation Serif")});
        mixed.setFontPointSize(14);
        cursor.insertText(QStringLiteral("corsivo € “virgolette” Čeština 日本"), mixed);
        // The fresh block and character formats stop the italic, underlined, larger mixed format
        // from spreading into the empty line and into "ultima".
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(QStringLiteral("ultima"));
    }

  private slots:
    // Qt Test calls this before every test function. The clipboard is cleared so a copy made by an
    // earlier test cannot be pasted by a later one.
    void init() {
        QVERIFY(dir_.isValid());
        window_ = std::make_unique<ui::SummariesWindow>();
        QApplication::clipboard()->clear();
    }
    // Qt Test calls this after every test function, also after a failure; destroying the window
    // closes any dialog it still owns.
    void cleanup() { window_.reset(); }

    void windowLayout() {
        ui::SummariesWindow& w = *window_;
        QVERIFY(!w.isVisible());
        QVERIFY(w.isWindow());
        QCOMPARE(w.windowTitle(), QStringLiteral("Riepiloghi"));
        QCOMPARE(w.objectName(), QStringLiteral("FRiepiloghi"));
        // Position and size are exact, and the window is checked while still hidden: it is made
        // but not shown.
        QCOMPARE(w.pos(), QPoint(9, 33));
        QCOMPARE(w.size(), QSize(490, 299));
        QCOMPARE(w.font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(w.font().pixelSize(), 11);
        QVERIFY(!w.testAttribute(Qt::WA_QuitOnClose));

        // Child geometry is compared only once the window is exposed, after its layout has been
        // applied.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.toolbar.panel->objectName(), QStringLiteral("Panel2"));
        // The panel is 41 pixels tall and the tabs start at y 41 with height 258, and 41 + 258 =
        // 299, the window's height.
        QCOMPARE(w.toolbar.panel->geometry(), QRect(0, 0, 490, 41));
        QCOMPARE(w.toolbar.panel->frameShadow(), QFrame::Raised);
        QCOMPARE(w.tabs->objectName(), QStringLiteral("PageControl1"));
        QCOMPARE(w.tabs->geometry(), QRect(0, 41, 490, 258));
        QCOMPARE(w.tabs->count(), 1);
        QCOMPARE(w.tabs->widget(0), w.summariesPage);
        QCOMPARE(w.tabs->tabText(0), QStringLiteral("Riepiloghi "));
        QCOMPARE(w.summariesPage->objectName(), QStringLiteral("TabSheet2"));
        QCOMPARE(w.summaryEdit->parentWidget(), w.summariesPage);
        QCOMPARE(w.summaryEdit->geometry(), w.summariesPage->rect());

        // The panel keeps the full width and the tabs take the rest when the window grows.
        w.resize(600, 400);
        // QTRY because a resize of the top-level window may be applied to children on later
        // events. The panel keeps 41 pixels and the tabs get 400 − 41 = 359.
        QTRY_COMPARE(w.toolbar.panel->geometry(), QRect(0, 0, 600, 41));
        QTRY_COMPARE(w.tabs->geometry(), QRect(0, 41, 600, 359));
    }

    // Plain text is checked alongside rich text. Both the widget font and the document's default
    // font must be the fixed-pitch face at 13 pixels, since appended lines take the document
    // default.
    void editor() {
        QTextEdit& summaryEdit = *window_->summaryEdit;
        QCOMPARE(summaryEdit.objectName(), QStringLiteral("re1"));
        QCOMPARE(summaryEdit.accessibleName(), QStringLiteral("Riepiloghi"));
        QCOMPARE(summaryEdit.font().family(), QStringLiteral("Liberation Mono"));
        QCOMPARE(summaryEdit.font().pixelSize(), 13);
        QCOMPARE(summaryEdit.document()->defaultFont().family(), QStringLiteral("Liberation Mono"));
        QCOMPARE(summaryEdit.document()->defaultFont().pixelSize(), 13);
        QVERIFY(!summaryEdit.isReadOnly());
        QVERIFY(summaryEdit.acceptRichText());
        QCOMPARE(summaryEdit.lineWrapMode(), QTextEdit::WidgetWidth);
        QCOMPARE(summaryEdit.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(summaryEdit.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(summaryEdit.toPlainText().isEmpty());
    }

    // The buttons sit edge to edge: each left is the previous left plus its width, 2 + 57 = 59, 59
    // + 57 = 116, 116 + 64 = 180 and on to 352 + 62 = 414. The last one ends at 414 + 75 = 489,
    // inside the 490-pixel window.
    void toolbar_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::newRow("Salva") << "SpeedButton1"
                               << "Salva" << 2 << 57;
        QTest::newRow("Apri") << "SpeedButton2"
                              << "Apri" << 59 << 57;
        QTest::newRow("Stampa") << "SpeedButton3"
                                << "Stampa" << 116 << 64;
        QTest::newRow("PDF") << "SpeedButtonPdf"
                             << "PDF" << 180 << 57;
        QTest::newRow("Taglia") << "SpeedButton5"
                                << "Taglia" << 237 << 57;
        QTest::newRow("Copia") << "SpeedButton6"
                               << "Copia" << 294 << 58;
        QTest::newRow("Incolla") << "SpeedButton7"
                                 << "Incolla" << 352 << 62;
        QTest::newRow("Seleziona") << "SpeedButton4"
                                   << "Seleziona" << 414 << 75;
    }
    void toolbar() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, left);
        QFETCH(int, width);
        auto* button = window_->toolbar.panel->findChild<QToolButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->accessibleName(), caption);
        // Top 2 and height 38 end at 40, inside the 41-pixel panel.
        QCOMPARE(button->geometry(), QRect(left, 2, width, 38));
        // Picture, gap and caption fit the button, and the button the window: no caption cut.
        const int content = 16 + 4 + button->fontMetrics().horizontalAdvance(caption);
        QVERIFY2(content <= width, qPrintable(QString::number(content)));
        QVERIFY(left + width <= window_->width());
        QVERIFY(button->autoRaise());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // NoFocus keeps a click from taking focus from the editor, so Cut and Copy still act on
        // its selection; selectAllThenCutWithoutFocus relies on this.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        const QImage normal = button->icon().pixmap(16, 16, QIcon::Normal).toImage();
        const QImage disabled = button->icon().pixmap(16, 16, QIcon::Disabled).toImage();
        QCOMPARE(normal.size(), QSize(16, 16));
        // The disabled picture must differ from the normal one; if it were the same, a disabled
        // button would look enabled.
        QVERIFY(normal != disabled);
        // The bottom-left pixel's colour is the transparent one.
        QCOMPARE(qAlpha(normal.pixel(0, 15)), 0);
        // Both states keep the corner transparent, so the picture's background colour never shows
        // around the icon.
        QCOMPARE(qAlpha(disabled.pixel(0, 15)), 0);
    }

    void handlersInDeclarationOrder() {
        // The handlers are slots, declared in this order; nothing connects to them by name.
        const QMetaObject* meta = window_->metaObject();
        const char* handlers[] = {"Save()", "Open()", "Print()", "ExportPdf()",
                                  "Cut()",  "Copy()", "Paste()", "SelectAll()"};
        // indexOfSlot returns -1 for a slot that does not exist. Starting from -1, a missing
        // handler fails "index > previous", the same as a handler declared out of order.
        int previous = -1;
        for (const char* handler : handlers) {
            const int index = meta->indexOfSlot(handler);
            QVERIFY2(index > previous, handler);
            previous = index;
        }
    }

    // When the text is empty or ends with a break, each line is written followed by a break. When
    // the last line is still open, a break goes before the line and none after. Trace "scritto" +
    // {"", "dopo"}: the empty line adds only the break, giving "scritto\n", and the text now ends
    // with a break, so "dopo\n" follows.
    void appendSummaryLine_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three lines to an empty text")
            << "" << QStringList{"uno", "due", "tre"} << "uno\ndue\ntre\n";
        QTest::newRow("empty line to an empty text") << "" << QStringList{""} << "\n";
        QTest::newRow("after a typed line without break")
            << "scritto" << QStringList{"primo"} << "scritto\nprimo";
        QTest::newRow("two after a typed line without break")
            << "scritto" << QStringList{"primo", "secondo"} << "scritto\nprimo\nsecondo";
        QTest::newRow("after a text ending with a break")
            << "scritto\n"
            << QStringList{"primo", "secondo"} << "scritto\nprimo\nsecondo\n";
        QTest::newRow("empty line after a typed line")
            << "scritto" << QStringList{""} << "scritto\n";
        QTest::newRow("empty line then a line after a typed line")
            << "scritto" << QStringList{"", "dopo"} << "scritto\ndopo\n";
        QTest::newRow("spaces kept") << "" << QStringList{"  a  b  "} << "  a  b  \n";
    }
    void appendSummaryLine() {
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        // One line at a time, and all the lines of a calculation at once.
        for (const bool together : {false, true}) {
            window_->summaryEdit->setPlainText(typed);
            // The caret is moved to the start so that the check below shows appends go to the end
            // of the text, not to where the caret is.
            window_->summaryEdit->moveCursor(QTextCursor::Start);  // the user's caret is elsewhere
            int changes = 0;
            // Counts textChanged emissions, to tell one edit from several.
            const QMetaObject::Connection counting = connect(
                window_->summaryEdit, &QTextEdit::textChanged, this, [&changes] { ++changes; });
            if (together)
                window_->AppendSummaryLines(lines);
            else
                for (const QString& line : lines) window_->AppendSummaryLine(line);
            // Disconnected before the checks, so the setPlainText of the next pass is not counted.
            disconnect(counting);
            QCOMPARE(Text(), expected);
            // The caret is just after the inserted characters, which end the text.
            const QTextCursor caret = window_->summaryEdit->textCursor();
            QVERIFY(!caret.hasSelection());
            // characterCount includes the final paragraph separator, so the position one less than
            // it is the very end of the text.
            QCOMPARE(caret.position(), window_->summaryEdit->document()->characterCount() - 1);
            QVERIFY(!window_->isVisible());
            if (together) {
                // A calculation's lines are one edit: one change, one undo step.
                QCOMPARE(changes, 1);
                // A single undo restores the typed text exactly, which shows the whole batch went
                // in as one edit block.
                window_->summaryEdit->undo();
                QCOMPARE(Text(), typed);
            }
        }
    }

    // Selecting all and then appending must neither replace nor drop "abc". The line is added
    // after it, preceded by a break because the last line was open.
    void appendReplacesNoSelection() {
        window_->summaryEdit->setPlainText(QStringLiteral("abc"));
        window_->SelectAll();
        window_->AppendSummaryLine(QStringLiteral("d"));
        QCOMPARE(Text(), QStringLiteral("abc\nd"));
    }

    void appendTakesFormatAtEnd_data() {
        QTest::addColumn<bool>("endsWithBreak");
        QTest::newRow("last line open") << false;
        QTest::newRow("last line closed") << true;
    }
    // With the last line open, the line appended after the break takes the bold red of the text
    // before it. With a closed line, it takes the format of the empty last block, which still
    // carries bold red. In both cases it is the format at the document's end.
    void appendTakesFormatAtEnd() {
        QFETCH(bool, endsWithBreak);
        QTextCursor cursor(window_->summaryEdit->document());
        cursor.insertText(QStringLiteral("normale"));
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        format.setForeground(Qt::red);
        cursor.insertText(
            endsWithBreak ? QStringLiteral("grassetto\n") : QStringLiteral("grassetto"), format);
        window_->AppendSummaryLine(QStringLiteral("aggiunta"));
        // Positions in the plain text match document positions, because each block separator
        // counts as one character in both, so findBlock reaches the appended line.
        const QTextBlock last =
            window_->summaryEdit->document()->findBlock(Text().indexOf(QStringLiteral("aggiunta")));
        const QTextCharFormat appended = last.begin().fragment().charFormat();
        QCOMPARE(last.text(), QStringLiteral("aggiunta"));
        QCOMPARE(appended.fontWeight(), int(QFont::Bold));
        QCOMPARE(appended.foreground().color(), QColor(Qt::red));
    }

    // The first line in an empty document takes the document default. 20 half-points is 10 pt, and
    // a colour that is not set means the text is not coloured, so the RTF carries none.
    void appendUsesDefaultFormat() {
        window_->AppendSummaryLine(QStringLiteral("Competenze"));
        const rtf::Document rich = ui::ToRichText(*window_->summaryEdit->document());
        QCOMPARE(rich.paragraphs.at(0).runs.size(), size_t(1));
        const rtf::CharFormat& format = rich.paragraphs[0].runs[0].format;
        QCOMPARE(QString::fromStdString(format.family), QStringLiteral("Liberation Mono"));
        QCOMPARE(format.halfPoints, 20);
        QVERIFY(!format.bold && !format.italic && !format.underline && !format.strikeOut);
        QVERIFY(!format.color.has_value());
    }

    void burstOfAppendsIsPaintedOnceItPauses() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTextEdit& summaryEdit = *window_->summaryEdit;
        bool held = false;
        // Each call is a separate batch, so the window gets 50 appends in a row without the event
        // loop running in between.
        for (int i = 0; i < 50; ++i) {
            window_->AppendSummaryLines({QStringLiteral("riga %1").arg(i)});
            held = held || !summaryEdit.updatesEnabled();
        }
        // At least one append in the burst must have found updates switched off. Painting is held
        // while appends keep coming.
        QVERIFY(held);  // a burst is not painted line by line...
        // Nothing here turns updates back on, so the window must do it itself once events run;
        // QTRY processes events while it polls.
        QTRY_VERIFY_WITH_TIMEOUT(summaryEdit.updatesEnabled(),
                                 1000);  // ...but never left unpainted
        // The viewport and the scroll bar are checked as well, since holding updates on the editor
        // alone would leave either of them still blank.
        QVERIFY(summaryEdit.viewport()->updatesEnabled() &&
                summaryEdit.verticalScrollBar()->updatesEnabled());
        // The caret rectangle, which is at the end after appends, lies inside the viewport, so the
        // view has scrolled to the last line.
        QVERIFY(summaryEdit.viewport()->rect().contains(
            summaryEdit.cursorRect()));  // the last line in sight

        // Held, then hidden and shown again: it is painted all the same.
        window_->AppendSummaryLines({QStringLiteral("ancora")});
        window_->AppendSummaryLines({QStringLiteral("e ancora")});
        window_->hide();
        window_->show();
        QTRY_VERIFY_WITH_TIMEOUT(summaryEdit.updatesEnabled(), 1000);
    }

    void textTallerThanQtsPageLimitIsLaidOutWhole() {
        // 30 000 lines of 200 pt: more than 2^23 pixels, where the layout used to loop for ever.
        QByteArray rtf = "{\\rtf1\\ansi\\fs400 ";
        // 30 000 paragraphs plus "fine" give 30 001 blocks; 1 << 23 is 8 388 608 pixels.
        for (int i = 0; i < 30000; ++i) rtf += "riga\\par ";
        rtf += "fine}";
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QBuffer file(&rtf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        window_->LoadFrom(file);
        // Laid out in steps between events, as the window does it, to the very end.
        QScrollBar& bar = *window_->summaryEdit->verticalScrollBar();
        // The generous timeout is needed because layout advances in steps between events, and QTRY
        // keeps the event loop running while it waits.
        QTRY_VERIFY_WITH_TIMEOUT(bar.maximum() > (1 << 23), 60000);
        bar.setValue(bar.maximum());
        // After scrolling to the end, the block at the viewport's top left must be past block 29
        // 000 of 30 001. That means the end really is laid out and reachable, not just counted in
        // the range.
        QTRY_VERIFY_WITH_TIMEOUT(
            window_->summaryEdit->cursorForPosition(QPoint(10, 10)).block().blockNumber() > 29000,
            10000);
    }

    void appendNotTakenWhole() {
        // A capped document drops its first blocks: the line is then not where it was put.
        window_->summaryEdit->document()->setMaximumBlockCount(2);
        window_->AppendSummaryLine(QStringLiteral("uno"));
        // The window throws SummaryLineError with this text, yet the line stays in the document,
        // as the check after it shows.
        QCOMPARE(ErrorOf<ui::SummaryLineError>(
                     [&] { window_->AppendSummaryLine(QStringLiteral("due")); }),
                 QStringLiteral("RichEdit line insertion error"));
        QVERIFY(Text().contains(QStringLiteral("due")));
    }

    void enterInsertsNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Keypad Enter is sent with KeypadModifier, as a real keypad sends it. Each row, with or
        // without a modifier, must be swallowed.
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    }
    void enterInsertsNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QTextEdit* summaryEdit = window_->summaryEdit;
        summaryEdit->setPlainText(QStringLiteral("riga"));
        summaryEdit->moveCursor(QTextCursor::End);
        QTest::keyClick(summaryEdit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Text(), QStringLiteral("riga"));
        // A single block shows that no empty paragraph was added, which the plain text alone could
        // hide.
        QCOMPARE(summaryEdit->document()->blockCount(), 1);
        // Other keys must still type, so a filter that swallows every key would fail here.
        QTest::keyClick(summaryEdit, Qt::Key_X);  // other keys still type
        QCOMPARE(Text(), QStringLiteral("rigax"));
    }

    void selectAllThenCutWithoutFocus() {
        window_->AppendSummaryLine(QStringLiteral("uno"));
        window_->AppendSummaryLine(QStringLiteral("due"));
        // The editor must not have focus before the clicks. Select-all and Cut act on the editor
        // without focus, and the cut text is "uno\ndue\n", trailing break included.
        QVERIFY(!window_->summaryEdit->hasFocus());
        window_->toolbar.selectAll->click();  // Seleziona
        window_->toolbar.cut->click();        // Taglia
        QCOMPARE(Text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("uno\ndue\n"));
    }

    // Copy then paste through the toolbar must give back the document's rich form unchanged,
    // formats and all.
    void copyKeepsFormatAndPasteTakesIt() {
        FillFormatted();
        const rtf::Document before = ui::ToRichText(*window_->summaryEdit->document());
        window_->toolbar.selectAll->click();  // Seleziona
        window_->toolbar.copy->click();       // Copia
        QCOMPARE(Text(), window_->summaryEdit->toPlainText());
        // The copy carries HTML, which is where the formats travel.
        QVERIFY(QApplication::clipboard()->mimeData()->hasHtml());
        window_->summaryEdit->clear();
        window_->toolbar.paste->click();  // Incolla
        QCOMPARE(ui::ToRichText(*window_->summaryEdit->document()), before);
    }

    // A copy of the summaries is pasted back as it was when copied, whatever became of the
    // text since, as one step of Ctrl+Z; other programs get it as HTML and as plain text.
    void ownCopyIsPastedAsCopiedAndOfferedToOthers() {
        FillFormatted();
        const QString plain = Text();
        const rtf::Document copied = ui::ToRichText(*window_->summaryEdit->document());
        window_->toolbar.selectAll->click();  // Seleziona
        window_->toolbar.copy->click();       // Copia
        const QMimeData* offered = QApplication::clipboard()->mimeData();
        // Both flavours are offered, and the plain one equals the editor's plain text exactly.
        QVERIFY(offered->formats().contains(QStringLiteral("text/plain")));
        QVERIFY(offered->formats().contains(QStringLiteral("text/html")));
        QCOMPARE(offered->text(), plain);
        QVERIFY(offered->html().contains(QStringLiteral("grassetto")));

        // The text is replaced and selected, so the paste goes over a selection that has nothing
        // in common with the copy.
        window_->summaryEdit->setPlainText(QStringLiteral("altro testo"));
        window_->summaryEdit->selectAll();
        window_->toolbar.paste->click();  // Incolla, over the selection
        QCOMPARE(ui::ToRichText(*window_->summaryEdit->document()), copied);
        // A single Ctrl+Z removes the paste and brings back the replaced selection, so the paste
        // went in as one step.
        QTest::keyClick(window_->summaryEdit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Text(), QStringLiteral("altro testo"));

        window_->summaryEdit->moveCursor(QTextCursor::End);
        QTest::keyClick(window_->summaryEdit, Qt::Key_V, Qt::ControlModifier);
        // The keyboard paste goes at the caret at the end and adds the copy's plain text there.
        QCOMPARE(Text(), QStringLiteral("altro testo") + plain);
    }

    // A fee note copied into a word processor or a mail keeps its columns: both rich flavours
    // name the log's fixed-pitch face for text that has none of its own, and a long paragraph
    // shown in pieces leaves as one paragraph in every flavour.
    void copyCarriesTheFixedPitchFaceAndWholeParagraphs() {
        // Ten letters, 24 spaces and an eight-character amount: the columns survive only if every
        // flavour keeps a fixed-pitch face.
        const QString row = QStringLiteral("Competenze") + QString(24, u' ') + "1.000,00";
        // 4000 characters plus " fine", long enough that the editor may show it in pieces.
        const QString longLine = QString(4000, u'x') + QStringLiteral(" fine");
        window_->AppendSummaryLines({row, longLine});
        window_->toolbar.selectAll->click();  // Seleziona
        window_->toolbar.copy->click();       // Copia
        const QMimeData* offered = QApplication::clipboard()->mimeData();
        QVERIFY(offered->formats().contains(QStringLiteral("text/rtf")));

        const QString html = offered->html();
        QVERIFY2(html.contains(QStringLiteral("font-family:'Courier New'")), qPrintable(html));
        QTextDocument pasted;
        pasted.setHtml(html);
        const QString plain = offered->text();
        // The plain flavour holds both lines, each ending in a single '\n'; the long line is not
        // broken where it was shown in pieces.
        QVERIFY(plain.contains(row + u'\n' + longLine + u'\n'));
        // Reading the HTML back must give the same plain text, so the HTML joins the pieces too.
        QCOMPARE(pasted.toPlainText(), plain);

        const QByteArray rtfBytes = offered->data(QStringLiteral("text/rtf"));
        QVERIFY(rtfBytes.contains("Courier New"));
        const std::optional<rtf::Document> read = rtf::ReadRtf(rtfBytes.toStdString());
        QVERIFY(read.has_value());
        QStringList paragraphs;
        for (const rtf::Paragraph& paragraph : read->paragraphs) {
            QString text;
            for (const rtf::Run& run : paragraph.runs) text += QString::fromStdString(run.text);
            paragraphs << text;
        }
        // Splitting the plain text keeps the empty string after its last break. The RTF must
        // therefore have the same paragraphs in the same order, final empty one included: row, the
        // long line, then "".
        QCOMPARE(paragraphs, plain.split(u'\n'));
    }

    void pastePlainAndRich_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<bool>("bold");
        QTest::newRow("rich text") << "<b>fondo</b>"
                                   << "fondo" << true;
        QTest::newRow("plain text") << ""
                                    << "fondo" << false;
    }
    void pastePlainAndRich() {
        QFETCH(QString, html);
        QFETCH(QString, plain);
        QFETCH(bool, bold);
        auto* mime = new QMimeData;
        // An empty html cell means only plain text is offered; the bold check then expects no
        // bold.
        if (!html.isEmpty()) mime->setHtml(html);
        mime->setText(plain);
        // QClipboard takes ownership of the QMimeData, so it is not deleted here.
        QApplication::clipboard()->setMimeData(mime);
        window_->summaryEdit->setPlainText(QStringLiteral("inizio "));
        window_->summaryEdit->moveCursor(QTextCursor::End);
        window_->toolbar.paste->click();
        QCOMPARE(Text(), QStringLiteral("inizio fondo"));
        const rtf::Document rich = ui::ToRichText(*window_->summaryEdit->document());
        // Only the last run is checked, which is the pasted "fondo": bold when HTML was offered,
        // plain when only text was.
        QCOMPARE(rich.paragraphs.at(0).runs.back().format.bold, bold);
    }

    // Data with no format at all is what an unowned X clipboard offers; every way of pasting
    // takes it as nothing.
    void pasteOfNothingKeepsTheText() {
        window_->show();
        window_->activateWindow();
        // The window must be active and the editor focused, or the Ctrl+V and Shift+Insert key
        // presses would not reach its paste handling.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        window_->summaryEdit->setFocus();
        window_->summaryEdit->setPlainText(QStringLiteral("riga"));
        window_->summaryEdit->moveCursor(QTextCursor::End);
        // A QMimeData with no formats at all. Toolbar, Ctrl+V and Shift+Insert are all tried, and
        // none may change "riga".
        QApplication::clipboard()->setMimeData(new QMimeData);
        window_->toolbar.paste->click();
        QTest::keyClick(window_->summaryEdit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(window_->summaryEdit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(Text(), QStringLiteral("riga"));
    }

    void pasteReplacesSelection() {
        QApplication::clipboard()->setText(QStringLiteral("nuovo"));
        window_->summaryEdit->setPlainText(QStringLiteral("vecchio testo"));
        QTextCursor cursor = window_->summaryEdit->textCursor();
        cursor.setPosition(0);
        // Positions 0 to 7 select "vecchio", 7 characters, which "nuovo" replaces, giving "nuovo
        // testo".
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        window_->summaryEdit->setTextCursor(cursor);
        window_->Paste();
        QCOMPARE(Text(), QStringLiteral("nuovo testo"));
    }

    void selectionHiddenWithoutFocus() {
        ui::SummariesWindow& w = *window_;
        w.AppendSummaryLine(QStringLiteral("Descrizione                      Importi"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.summaryEdit->hasFocus());
        // The viewport as drawn with no selection, to compare with after select-all.
        const QImage plain = w.summaryEdit->viewport()->grab().toImage();
        w.SelectAll();
        QVERIFY(w.summaryEdit->textCursor().hasSelection());
        // Same pixels as before select-all, so the selection is not painted while the editor lacks
        // focus.
        QCOMPARE(w.summaryEdit->viewport()->grab().toImage(), plain);

        // Once summaryEdit has the focus the selection shows.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        // A FocusIn event is sent straight to the editor, so the check does not depend on the
        // window manager activating the window.
        QApplication::sendEvent(w.summaryEdit, &focusIn);
        const QColor highlight =
            w.summaryEdit->palette().color(QPalette::Active, QPalette::Highlight);
        const QImage focused = w.summaryEdit->viewport()->grab().toImage();
        int highlighted = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                highlighted += focused.pixelColor(x, y) == highlight;
        // More than 100 pixels in the active highlight colour, enough to show that the selection
        // is really drawn.
        QVERIFY(highlighted > 100);
    }

    void closeKeepsText() {
        ui::SummariesWindow& w = *window_;
        w.AppendSummaryLine(QStringLiteral("resta"));
        w.ShowSummaries();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // close() returns true when the window accepts closing. Here it only hides, and the text
        // stays.
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
        // Appending to a hidden window must not show it again; only ShowSummaries does.
        w.AppendSummaryLine(QStringLiteral("anche nascosta"));  // appending keeps it hidden
        QVERIFY(!w.isVisible());
        w.ShowSummaries();
        QVERIFY(w.isVisible());
        QCOMPARE(Text(), QStringLiteral("resta\nanche nascosta\n"));
    }

    void saveThenLoadUnderTxtName() {
        FillFormatted();
        const rtf::Document before = ui::ToRichText(*window_->summaryEdit->document());
        const QString path = PathOf(QStringLiteral("riepilogo.txt"));
        window_->SaveTo(path);
        // The file is written as RTF even under a .txt name, and loading it back gives the same
        // rich form.
        QVERIFY(ReadFile(path).startsWith("{\\rtf"));  // RTF whatever the name
        window_->summaryEdit->setPlainText(QStringLiteral("altro"));
        window_->LoadFrom(path);
        QCOMPARE(ui::ToRichText(*window_->summaryEdit->document()), before);
        // Lines appended after the load still look like the ones typed before it.
        window_->AppendSummaryLine(QStringLiteral("poi"));
        const rtf::Document after = ui::ToRichText(*window_->summaryEdit->document());
        // 20 half-points: lines appended after a load still take the document default, not a
        // format left over from the file.
        QCOMPARE(after.paragraphs.back().runs.at(0).format.halfPoints, 20);
    }

    void saveKeepsTextAndCaret() {
        window_->AppendSummaryLine(QStringLiteral("uno"));
        QTextCursor cursor = window_->summaryEdit->textCursor();
        cursor.setPosition(1);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        // Anchor 1, position 3 selects "no" in "uno". Saving must keep the text and this selection
        // exactly.
        window_->summaryEdit->setTextCursor(cursor);
        window_->SaveTo(PathOf(QStringLiteral("Calcoli.doc")));
        QCOMPARE(Text(), QStringLiteral("uno\n"));
        QCOMPARE(window_->summaryEdit->textCursor().anchor(), 1);
        QCOMPARE(window_->summaryEdit->textCursor().position(), 3);
    }

    void saveReplacesExistingFileWhole() {
        const QString path = PathOf(QStringLiteral("Calcoli.doc"));
        // 100 000 bytes, far longer than the short save, so any old bytes left after the new end
        // would show.
        WriteFile(path, QByteArray(100000, 'x'));
        window_->AppendSummaryLine(QStringLiteral("breve"));
        window_->SaveTo(path);
        const QByteArray saved = ReadFile(path);
        QVERIFY(saved.startsWith("{\\rtf"));
        QVERIFY(!saved.contains("xxxx"));
        // No old 'x' run remains and the file ends with the RTF closing brace: the file was
        // truncated, not overwritten in place.
        QVERIFY(saved.trimmed().endsWith('}'));
    }

    void loadPlainText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("LF") << QByteArray("uno\ndue\ntre\n") << "uno\ndue\ntre\n";
        QTest::newRow("CR") << QByteArray("uno\rdue\rtre") << "uno\ndue\ntre";
        QTest::newRow("CR LF") << QByteArray("uno\r\ndue\r\n\r\ntre") << "uno\ndue\n\ntre";
        // "\r\n" counts as one break, but "\n\r" as two. "a\r\nb\rc\nd\n\re" therefore gives a, b,
        // c, d, an empty line and e.
        QTest::newRow("mixed") << QByteArray("a\r\nb\rc\nd\n\re") << "a\nb\nc\nd\n\ne";
        QTest::newRow("Windows-1252") << QByteArray("Perch\xe9 \x80 100 \x93s\xec\x94 \x85")
                                      << QStringLiteral("Perché € 100 “sì” …");
        // As the RTF reader decodes them: a visible mark, no invisible control character.
        QTest::newRow("Windows-1252 undefined bytes")
            << QByteArray("\xe0\x81\x8d\x8f\x90\x9d.")
            << QStringLiteral("à\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD.");
        QTest::newRow("UTF-8") << QByteArray("Perch\xc3\xa9 \xe2\x82\xac")
                               << QStringLiteral("Perché €");
        // The byte order mark is dropped, not shown as a character.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbfsi") << "si";
        // An empty file gives an empty text, not an error.
        QTest::newRow("empty file") << QByteArray() << "";
        QTest::newRow("tabs kept") << QByteArray("a\tb") << "a\tb";
        // This short start is still read as text, byte by byte, unlike the longer headers refused
        // in loadWhatIsNoText.
        QTest::newRow("binary word processor file")
            << QByteArray("\xd0\xcf\x11\xe0\x41") << QStringLiteral("ÐÏ\u0011àA");
    }
    void loadPlainText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString path = PathOf(QStringLiteral("testo.doc"));
        WriteFile(path, bytes);
        QTextCharFormat bold;  // the format at the caret plays no part
        bold.setFontWeight(QFont::Bold);
        window_->summaryEdit->setCurrentCharFormat(bold);
        window_->summaryEdit->setPlainText(QStringLiteral("vecchio"));
        window_->LoadFrom(path);
        QCOMPARE(Text(), expected);
        // Every run of the loaded text has the fixed-pitch default at 20 half-points and no bold,
        // whatever format the caret had before.
        for (const rtf::Paragraph& paragraph :
             ui::ToRichText(*window_->summaryEdit->document()).paragraphs) {
            for (const rtf::Run& run : paragraph.runs) {
                QCOMPARE(QString::fromStdString(run.format.family),
                         QStringLiteral("Liberation Mono"));
                QCOMPARE(run.format.halfPoints, 20);
                QVERIFY(!run.format.bold);
            }
        }
    }

    // What is neither RTF nor text is refused with a clear message, and the text stays.
    void loadWhatIsNoText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Word .docx (ZIP)") << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8);
        QTest::newRow("Word .doc (OLE2)")
            << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00", 10);
        QTest::newRow("PDF") << QByteArray("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj");
        QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR", 16);
        QTest::newRow("JPEG") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
        // Rows with zero bytes give their length explicitly, because QByteArray built from a bare
        // C string stops at the first zero. The NUL row would otherwise hold only "Competenze".
        QTest::newRow("NUL byte in text") << QByteArray("Competenze\x00 1.000", 17);
    }
    void loadWhatIsNoText() {
        QFETCH(QByteArray, bytes);
        const QString path = PathOf(QStringLiteral("documento.doc"));
        WriteFile(path, bytes);
        window_->AppendSummaryLine(QStringLiteral("resta"));
        QCOMPARE(summaries_test::ErrorOf<ui::FileError>([&] { window_->LoadFrom(path); }),
                 QStringLiteral("Il file non è un testo né un documento RTF: documenti di Word, "
                                "PDF e immagini non si possono aprire"));
        // The refusal comes before the text is replaced, so "resta\n" is still there.
        QCOMPARE(Text(), QStringLiteral("resta\n"));
    }

    void loadWhatIsNoFile_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << PathOf(QStringLiteral("non esiste.txt"));
        // An empty name gives the temporary directory itself, a folder and not a file.
        QTest::newRow("folder") << PathOf(QString());
        // A pipe would block the window until someone writes to it; a device never ends.
        const QString pipe = PathOf(QStringLiteral("tubo"));
        // The data function makes the named pipe once. Mode 0600 lets this user alone read and
        // write it.
        QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        QTest::newRow("pipe") << pipe;
        // A device that never ends must be refused like the other rows, with the same message and
        // with the path.
        QTest::newRow("device") << QStringLiteral("/dev/zero");
    }

    void loadWhatIsNoFile() {
        QFETCH(QString, path);
        window_->AppendSummaryLine(QStringLiteral("resta"));
        QCOMPARE(ErrorOf<ui::FileError>([&] { window_->LoadFrom(path); }),
                 QStringLiteral("Cannot open file ") + path);
        // Every row fails before anything is replaced.
        QCOMPARE(Text(), QStringLiteral("resta\n"));
    }

    void loadFailsMidway() {
        window_->AppendSummaryLine(QStringLiteral("resta"));
        FailingDevice device;
        // The device serves a partial RTF start, then fails. The text must not end up half
        // replaced by that partial read.
        QCOMPARE(ErrorOf<ui::FileError>([&] { window_->LoadFrom(device); }),
                 QStringLiteral("Failed to Load Stream"));
        QCOMPARE(Text(), QStringLiteral("resta\n"));
    }

    void saveCannotCreate_data() {
        QTest::addColumn<QString>("name");
        // The folder "manca" does not exist, so nothing can be made inside it. "cartella" is made
        // just below, so saving under that name meets a directory.
        QTest::newRow("missing folder") << "manca/Calcoli.doc";
        QTest::newRow("name of a folder") << "cartella";
    }
    void saveCannotCreate() {
        QFETCH(QString, name);
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("cartella")));
        const QString path = PathOf(name);
        window_->AppendSummaryLine(QStringLiteral("testo"));
        QCOMPARE(ErrorOf<ui::FileError>([&] { window_->SaveTo(path); }),
                 QStringLiteral("Cannot create file ") + path);
        QCOMPARE(Text(), QStringLiteral("testo\n"));
        // No file is left at the path, and the text is unchanged.
        QVERIFY(!QFileInfo(path).isFile());
    }

    void saveStreamFails() {
        window_->AppendSummaryLine(QStringLiteral("testo"));
        FailingDevice device;
        // The first write already fails, so the message comes from the stream and not from
        // creating a file.
        QCOMPARE(ErrorOf<ui::FileError>([&] { window_->SaveTo(device); }),
                 QStringLiteral("Failed to Save Stream"));
        QCOMPARE(Text(), QStringLiteral("testo\n"));
    }

    void loadCorpus_data() {
        QTest::addColumn<QString>("path");
        // CALCOLINA_TESTDATA is a build-time path. Each .rtf file there becomes a row named after
        // the file, and the test is skipped when there are none.
        const QDir corpus(QStringLiteral(CALCOLINA_TESTDATA "/rtf-corpus"));
        const QStringList files =
            corpus.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
        if (files.isEmpty()) QSKIP("no RTF corpus in tests/data/rtf-corpus");
        for (const QString& file : files) QTest::newRow(qPrintable(file)) << corpus.filePath(file);
    }
    void loadCorpus() {
        QFETCH(QString, path);
        window_->LoadFrom(path);
        const QString text = CollapseSpaces(Text());
        // Each non-empty line of the file's ".expect" companion is a phrase. A leading '!' means
        // the phrase must be absent, so "!Errore" fails if "Errore" appears anywhere in the text.
        const QStringList phrases = QString::fromUtf8(ReadFile(path + QStringLiteral(".expect")))
                                        .split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : phrases) {
            const bool absent = line.startsWith(u'!');
            // Both sides are collapsed the same way, so a phrase matches whatever spacing or line
            // breaks the reader produced. A line that collapses to nothing is skipped.
            const QString phrase = CollapseSpaces(absent ? line.mid(1) : line);
            if (phrase.isEmpty()) continue;
            QVERIFY2(
                text.contains(phrase) != absent,
                qPrintable(
                    QStringLiteral("%1 \"%2\"").arg(absent ? "unexpected" : "missing", phrase)));
        }
    }

    // Saving over an existing file asks first; "No" leaves the file as it was.
    void saveOverAnExistingFileAsks() {
        const QString path = PathOf(QStringLiteral("esistente.rtf"));
        WriteFile(path, "vecchio");
        window_->AppendSummaryLine(QStringLiteral("nuovo"));
        bool asked = false;
        // The question box opens over the file dialog, so its handler is registered inside the
        // file dialog's, with the file dialog as its parent.
        summaries_test::WhenModalOpens<QFileDialog>(window_.get(), [&](QFileDialog* dialog) {
            summaries_test::WhenModalOpens<QMessageBox>(dialog, [&](QMessageBox* question) {
                asked = question->text().contains(QStringLiteral("esistente.rtf"));
                question->button(QMessageBox::No)->click();
            });
            dialog->selectFile(path);
            // QFileDialog's own accept(), where it asks: the slot, through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        window_->Save();
        QVERIFY(asked);
        // "No" cancels the save, so the file still holds only "vecchio".
        QCOMPARE(ReadFile(path), QByteArray("vecchio"));
    }

    // Ending the program with changes not yet saved asks "Salvare i riepiloghi?": Annulla keeps
    // it running, Non salvare ends it, Salva saves through the dialog first. An empty or saved
    // text ends it at once.
    void endAsksToSaveChanges_data() {
        // An empty answer means no question may appear; "mayEnd" is ConfirmEnd's expected result,
        // and "saved" means Salva must write the file.
        QTest::addColumn<QString>("answer");  // empty: no question expected
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("mayEnd");
        QTest::addColumn<bool>("saved");
        QTest::newRow("nothing written") << ""
                                         << "none" << true << false;
        QTest::newRow("appended, then saved") << ""
                                              << "appended and saved" << true << false;
        QTest::newRow("appended, Annulla") << "Annulla"
                                           << "appended" << false << false;
        QTest::newRow("appended, Non salvare") << "Non salvare"
                                               << "appended" << true << false;
        QTest::newRow("typed, Salva") << "Salva"
                                      << "typed" << true << true;
        QTest::newRow("loaded, Annulla") << "Annulla"
                                         << "loaded" << false << false;
        // Undo back to the empty text leaves nothing unsaved, so the program may end without a
        // question.
        QTest::newRow("appended, then undone") << ""
                                               << "appended and undone" << true << false;
    }
    void endAsksToSaveChanges() {
        QFETCH(QString, answer);
        QFETCH(QString, change);
        QFETCH(bool, mayEnd);
        QFETCH(bool, saved);
        // Each row gets its own file named after its data tag, e.g. "typed, Salva.rtf", so rows
        // cannot find each other's files.
        const QString path = PathOf(QString::fromLatin1(QTest::currentDataTag()) + ".rtf");
        // The three "appended" rows all start from one appended line.
        if (change.startsWith(QStringLiteral("appended"))) window_->AppendSummaryLine("riga");
        if (change == QStringLiteral("appended and saved")) window_->SaveTo(path);
        if (change == QStringLiteral("appended and undone"))
            QTest::keySequence(window_->summaryEdit, QKeySequence(QKeySequence::Undo));
        if (change == QStringLiteral("typed")) QTest::keyClicks(window_->summaryEdit, "scritto");
        if (change == QStringLiteral("loaded")) {
            WriteFile(path, "caricato");
            window_->LoadFrom(path);
            // The loaded file is removed again, so the existence check at the end shows only what
            // a save wrote.
            QFile::remove(path);
        }
        QString asked;
        summaries_test::WhenModalOpens<QMessageBox>(window_.get(), [&](QMessageBox* box) {
            asked = box->text();
            // Salva, Non salvare and Annulla: exactly three buttons.
            QCOMPARE(box->buttons().size(), 3);
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer) {
                    // The handler for the save dialog is registered before the click, so it is
                    // waiting when Salva opens the dialog.
                    if (answer == QStringLiteral("Salva"))
                        summaries_test::WhenModalOpens<QFileDialog>(
                            window_.get(), [&](QFileDialog* dialog) {
                                dialog->selectFile(path);
                                static_cast<QDialog*>(dialog)->accept();
                            });
                    button->click();
                }
        });
        // ConfirmEnd blocks in the question box and in the file dialog, which the handlers above
        // answer.
        QCOMPARE(window_->ConfirmEnd(), mayEnd);
        QCOMPARE(asked, answer.isEmpty() ? QString() : QStringLiteral("Salvare i riepiloghi?"));
        // The file exists only if Salva wrote it or the row saved it itself beforehand.
        QCOMPARE(QFile::exists(path), saved || change == QStringLiteral("appended and saved"));
        if (saved) QVERIFY(!window_->HasUnsavedChanges());
    }

    // The real file dialogs, driven while they are open.
    void saveAndOpenThroughDialogs() {
        const QString path = PathOf(QStringLiteral("dal dialogo.rtf"));
        window_->AppendSummaryLine(QStringLiteral("salvata"));
        bool checked = false;
        summaries_test::WhenModalOpens<QFileDialog>(window_.get(), [&](QFileDialog* dialog) {
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            // The save dialog's filters are bare patterns, and the combo shows them unchanged.
            QCOMPARE(dialog->nameFilters(), (QStringList{"*.txt", "*.doc", "*.rtf", "*.*"}));
            QCOMPARE(ShownTypes(dialog), (QStringList{"*.txt", "*.doc", "*.rtf", "*.*"}));
            QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("*.txt"));
            // The default suffix "doc" turns the offered name "Calcoli" into Calcoli.doc.
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("doc"));
            QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));  // asks first
            QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
            QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
            QCOMPARE(FileNameShown(dialog), QStringLiteral("Calcoli"));
            QVERIFY(dialog->selectedFiles().value(0).endsWith(QStringLiteral("/Calcoli.doc")));
            checked = true;
            // The choice of *.rtf and the new path are what the next save dialog must offer.
            dialog->selectNameFilter(QStringLiteral("*.rtf"));
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides its override
        });
        window_->Save();
        QVERIFY(checked);
        QVERIFY(ReadFile(path).startsWith("{\\rtf"));

        // The save dialog offers its last name and type again; cancelling does nothing.
        checked = false;
        summaries_test::WhenModalOpens<QFileDialog>(window_.get(), [&](QFileDialog* dialog) {
            QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("*.rtf"));
            QCOMPARE(dialog->selectedFiles().value(0), path);
            checked = true;
            // Rejecting the dialog saves nothing and changes nothing.
            dialog->reject();
        });
        window_->Save();
        QVERIFY(checked);

        // The open dialog remembers nothing from the save dialog.
        window_->summaryEdit->clear();
        checked = false;
        summaries_test::WhenModalOpens<QFileDialog>(window_.get(), [&](QFileDialog* dialog) {
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
            QCOMPARE(dialog->nameFilters(),
                     (QStringList{"Testo (*.txt)", "WORD (*.DOC)", "RTF (*.RTF)", "TUTTI (*.*)"}));
            QCOMPARE(ShownTypes(dialog), (QStringList{"Testo", "WORD", "RTF", "TUTTI"}));
            // With the details hidden Qt 6.4 reports the type by its shown name, Qt 6.8 by the
            // whole filter; the window maps either back to the filter.
            const QString selected = dialog->selectedNameFilter();
            QVERIFY2((QStringList{"Testo (*.txt)", "Testo"}).contains(selected),
                     qPrintable(selected));
            // AnyFile lets a name that does not exist through the dialog. The window reports it
            // later when it tries to open the file.
            QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);  // a missing name is reported later
            checked = true;
            dialog->selectNameFilter(QStringLiteral("TUTTI (*.*)"));
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides its override
        });
        window_->Open();
        QVERIFY(checked);
        QCOMPARE(Text(), QStringLiteral("salvata\n"));
        // The open dialog's remembered name and full filter are kept on the window for the next
        // time it opens.
        QCOMPARE(window_->openDialog.fileName, path);
        QCOMPARE(window_->openDialog.selectedFilter, QStringLiteral("TUTTI (*.*)"));
    }

    // "Apri" is one step of the editor's undo history, before and after the loaded text's own,
    // by the keys and by the context menu.
    void loadIsOneUndoStep_data() {
        QTest::addColumn<Way>("way");
        QTest::newRow("Qt's keys (Ctrl+Shift+Z)") << Way::kStandardKeys;
        QTest::newRow("Ctrl+Z, Ctrl+Y") << Way::kCtrlY;
        QTest::newRow("context menu") << Way::kMenu;
    }
    void loadIsOneUndoStep() {
        QFETCH(Way, way);
        const QString path = PathOf(QStringLiteral("caricato.txt"));
        WriteFile(path, "caricato");
        QTextEdit* summaryEdit = window_->summaryEdit;
        // After the append the caret is at the end, so 'a' gives "prima\na".
        window_->AppendSummaryLine(QStringLiteral("prima"));
        QTest::keyClick(summaryEdit, Qt::Key_A);  // an undo step of the old text
        window_->LoadFrom(path);
        QTest::keyClick(summaryEdit, Qt::Key_End);
        // End first, because a load puts the caret at the start; the typed x goes after
        // "caricato".
        QTest::keyClick(summaryEdit, Qt::Key_X);  // one of the loaded text
        struct Step {
            QKeySequence::StandardKey key;
            const char* text;
        };
        // From "caricatox", three undos go back through the x, the load and the typed 'a', and
        // four redos come forward again; the last redo finds nothing left to redo.
        const Step steps[] = {
            {QKeySequence::Undo, "caricato"},   // the typed x
            {QKeySequence::Undo, "prima\na"},   // the load
            {QKeySequence::Undo, "prima\n"},    // the old text's own step
            {QKeySequence::Redo, "prima\na"},   //
            {QKeySequence::Redo, "caricato"},   // the load again
            {QKeySequence::Redo, "caricatox"},  //
            {QKeySequence::Redo, "caricatox"},  // nothing left
        };
        for (const Step& step : steps) {
            if (way == Way::kMenu)
                paste_ways::TriggerMenuAction(summaryEdit, step.key == QKeySequence::Undo
                                                               ? ui::EditAction::kUndo
                                                               : ui::EditAction::kRedo);
            else if (way == Way::kCtrlY && step.key == QKeySequence::Redo)
                QTest::keyClick(summaryEdit, Qt::Key_Y, Qt::ControlModifier);
            else
                QTest::keySequence(summaryEdit, QKeySequence(step.key));
            QCOMPARE(Text(), QString::fromUtf8(step.text));
        }
        // Lines appended to the loaded text go on its history; editing the older text drops
        // what was loaded after it.
        window_->AppendSummaryLine(QStringLiteral("poi"));
        // The loaded text had no final break, so the append puts one before "poi" and none after.
        QCOMPARE(Text(), QStringLiteral("caricatox\npoi"));
        // Three undos remove "poi", the x and the load, which brings back the older text
        // "prima\na".
        for (int i = 0; i < 3; ++i)
            QTest::keySequence(summaryEdit, QKeySequence(QKeySequence::Undo));
        QCOMPARE(Text(), QStringLiteral("prima\na"));
        // Typing into the older text drops the redo steps, so the Redo after it changes nothing
        // and the load cannot come back.
        QTest::keyClick(summaryEdit, Qt::Key_B);
        QTest::keySequence(summaryEdit, QKeySequence(QKeySequence::Redo));
        QCOMPARE(Text(), QStringLiteral("bprima\na"));  // the caret was at the start
        window_->AppendSummaryLine(QStringLiteral("fine"));
        // The append follows the older text's open last line: a break before "fine" and none
        // after.
        QCOMPARE(Text(), QStringLiteral("bprima\na\nfine"));
    }

    // Undo over loads keeps the last two replaced documents, and none bigger than the budget:
    // Undo stops where the history was cut, and memory no longer grows with every "Apri".
    void undoOverLoadsStaysWithinBudget() {
        QTextEdit* summaryEdit = window_->summaryEdit;
        window_->AppendSummaryLine(QStringLiteral("A"));
        // Three loads replace A, then B, then C. The history keeps only the last two replaced
        // documents, C and B, so A is gone.
        for (const char* name : {"B", "C", "D"}) {
            const QString path = PathOf(QString::fromLatin1(name) + QStringLiteral(".txt"));
            WriteFile(path, name);
            window_->LoadFrom(path);
        }
        const auto undo = [summaryEdit] {
            QTest::keySequence(summaryEdit, QKeySequence(QKeySequence::Undo));
        };
        const auto redo = [summaryEdit] {
            QTest::keyClick(summaryEdit, Qt::Key_Y, Qt::ControlModifier);
        };
        QCOMPARE(Text(), QStringLiteral("D"));
        undo();
        QCOMPARE(Text(), QStringLiteral("C"));
        undo();
        QCOMPARE(Text(), QStringLiteral("B"));
        undo();
        // The third undo would need A back, which was cut, so B stays.
        QCOMPARE(Text(), QStringLiteral("B"));  // the load of B is past the budget
        redo();
        redo();
        // Two Ctrl+Y redo the loads of C and D.
        QCOMPARE(Text(), QStringLiteral("D"));

        // A text past 64 MB is not kept at all: the load of E cannot be undone.
        const QString big = PathOf(QStringLiteral("grande.txt"));
        // 60 000 lines of 81 bytes, 4 860 000 bytes on disk, yet the check below requires its
        // estimate in memory to be over kBudgetBytes.
        WriteFile(big, QByteArray(80, 'x').append("\n").repeated(60000));
        window_->LoadFrom(big);
        QVERIFY(ui::DocumentHistory::EstimatedBytes(*summaryEdit->document()) >
                ui::DocumentHistory::kBudgetBytes);
        const QString small = PathOf(QStringLiteral("E.txt"));
        WriteFile(small, "E");
        // E replaces the big text, which is not kept, so the undo from E finds nothing and the
        // text stays "E".
        window_->LoadFrom(small);
        undo();
        QCOMPARE(Text(), QStringLiteral("E"));
    }

    // A text replaced by a load is kept for Undo without its layout, and is no longer laid
    // out, not even in steps between events, until Undo shows it again.
    void replacedTextIsNotLaidOutWhileHidden() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QByteArray lines;
        // 100 000 lines, so layout is still under way when the second load replaces the text.
        for (int i = 1; i <= 100000; ++i) lines += "riga " + QByteArray::number(i) + "\n";
        const QString first = PathOf(QStringLiteral("lungo.txt"));
        WriteFile(first, lines);
        window_->LoadFrom(first);
        // The pointer to the replaced document stays valid, because the document is kept for Undo.
        QTextDocument* const hidden = window_->summaryEdit->document();
        QVERIFY(ui::LayoutPacer::FirstNotLaidOut(*hidden).isValid());  // still being laid out
        const QString second = PathOf(QStringLiteral("breve.txt"));
        WriteFile(second, "breve");
        window_->LoadFrom(second);
        // Half a second of events, in which a layout step would run if the hidden document were
        // still being laid out.
        QTest::qWait(500);
        int laidOut = 0;
        for (QTextBlock block = hidden->begin(); block.isValid(); block = block.next())
            if (block.layout()->lineCount() > 0) ++laidOut;
        // No block has lines: the kept document gave up its layout, even the part already done.
        QCOMPARE(laidOut, 0);

        QTest::keySequence(window_->summaryEdit, QKeySequence(QKeySequence::Undo));
        // Undo puts back the very same document object, and its layout must then run to the end.
        QCOMPARE(window_->summaryEdit->document(), hidden);
        QTRY_VERIFY_WITH_TIMEOUT(!ui::LayoutPacer::FirstNotLaidOut(*hidden).isValid(), 60000);
    }

    // A text too big to keep for Undo goes once a load replaces it, also while it is still
    // being laid out: deleted away from the window, its layout's timers stopped where they ran.
    void replacedBigTextGoes() {
        // Any warning that mentions timers fails the test. For example, QObject warns when a timer
        // is stopped from a thread other than its own.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[Tt]imer")));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        const QString big = PathOf(QStringLiteral("grande.txt"));
        WriteFile(big, QByteArray(80, 'x').append("\n").repeated(60000));
        window_->LoadFrom(big);
        // QPointer becomes null when the document is deleted, which is how the test sees it go.
        const QPointer<QTextDocument> replaced = window_->summaryEdit->document();
        QVERIFY(ui::DocumentHistory::EstimatedBytes(*replaced) > ui::DocumentHistory::kBudgetBytes);
        // The big document is still being laid out when it is replaced, the case where its timers
        // are running.
        QVERIFY(ui::LayoutPacer::FirstNotLaidOut(*replaced).isValid());
        const QString small = PathOf(QStringLiteral("piccolo.txt"));
        WriteFile(small, "piccolo");
        window_->LoadFrom(small);
        QCOMPARE(Text(), QStringLiteral("piccolo"));
        // The text is too big to keep for Undo, so it must be deleted within the timeout once the
        // load of "piccolo" has replaced it.
        QTRY_VERIFY_WITH_TIMEOUT(replaced.isNull(), 10000);
    }

    // A line far longer than the window can lay out at once is shown in pieces, and is one
    // line again in the saved file, in a plain-text copy and after lines appended or pasted
    // below it.
    void longLineShownInPiecesKeptWhole() {
        QByteArray line;
        // Digits 0 to 9 repeated up to 9000 bytes, then " parola finale": 9014 characters on one
        // line.
        for (int i = 0; line.size() < 9000; ++i) line += QByteArray::number(i % 10);
        line += " parola finale";
        const QString path = PathOf(QStringLiteral("riga.txt"));
        WriteFile(path, line + "\nseconda");
        window_->LoadFrom(path);
        QTextDocument& document = *window_->summaryEdit->document();
        // The long line shows as several blocks, plus the block for "seconda".
        QVERIFY(document.blockCount() >= 6);
        QString expected = QString::fromLatin1(line) + QStringLiteral("\nseconda");

        window_->toolbar.selectAll->click();  // Seleziona
        window_->toolbar.copy->click();       // Copia
        // The plain-text copy joins the pieces with no break between them.
        QCOMPARE(QApplication::clipboard()->text(), expected);

        // Two lines pasted into the second piece, one appended at the end.
        const int offset = document.firstBlock().length() - 1 + 5;
        QTextCursor cursor = window_->summaryEdit->textCursor();
        cursor.setPosition(document.firstBlock().next().position() + 5);
        window_->summaryEdit->setTextCursor(cursor);
        QApplication::clipboard()->setText(QStringLiteral("<A>\n<B>"));
        window_->toolbar.paste->click();  // Incolla
        window_->AppendSummaryLine(QStringLiteral("aggiunta"));
        // The paste adds one real break inside the long line. The append adds "aggiunta" after
        // "seconda", preceded by a break.
        expected.insert(offset, QStringLiteral("<A>\n<B>"));
        expected += QStringLiteral("\naggiunta");

        const QString saved = PathOf(QStringLiteral("riga.rtf"));
        window_->SaveTo(saved);
        const rtf::Document written = *ui::ReadSummaryFile(saved, {});
        QString joined;
        for (const rtf::Paragraph& paragraph : written.paragraphs) {
            if (&paragraph != &written.paragraphs.front()) joined += u'\n';
            for (const rtf::Run& run : paragraph.runs) joined += QString::fromStdString(run.text);
        }
        // Four paragraphs: the long line split by the pasted break, then "seconda" and "aggiunta".
        QCOMPARE(written.paragraphs.size(), std::size_t{4});
        QCOMPARE(joined, expected);
    }

    // A load or save long enough shows a progress dialog; "Annulla" leaves the text and the
    // file as they were, even when the worker has done all its work as the user cancels: the
    // worker is held there, after its work and before the window hears of it, while
    // "Annulla" is clicked.
    void cancelLoadAndSave() {
        // A delay of 0 shows the progress dialog at once, even for this short job.
        ui::SetProgressDelayMs(0);
        std::binary_semaphore workDone(0);
        std::binary_semaphore cancelled(0);
        // Runs on the worker after its work is done. It signals workDone, then waits for the
        // dialog's Annulla before letting the window hear that the work finished.
        ui::SetAfterWorkHook([&] {
            workDone.release();
            // Bounded, so that a failing check in the dialog cannot hang the test.
            (void)cancelled.try_acquire_for(std::chrono::seconds(10));
        });
        // Restores the hook and the 500 ms delay even when a check fails, so later tests do not
        // get a dialog at once or a held worker.
        const auto restore = qScopeGuard([] {
            ui::SetAfterWorkHook({});
            ui::SetProgressDelayMs(500);
        });
        // A folder of its own, so the file count at the end is exact.
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("lungo.doc"));
        QByteArray big;
        // 1000 lines, each ending "\r\n". A full load gives 1000 blocks plus the empty one after
        // the last break, 1001.
        for (int i = 0; i < 1000; ++i) big += "Competenze " + QByteArray::number(i) + "\r\n";
        WriteFile(path, big);
        window_->AppendSummaryLine(QStringLiteral("resta"));
        const auto cancelWhenShown = [&](QString* label) {
            summaries_test::WhenModalOpens<QProgressDialog>(
                window_.get(), [&, label](QProgressDialog* dialog) {
                    *label = dialog->labelText();
                    // The dialog's only push button is expected to be Annulla.
                    auto* annulla = dialog->findChild<QPushButton*>();
                    QVERIFY(annulla);
                    QCOMPARE(annulla->text(), QStringLiteral("Annulla"));
                    // The handler waits until the worker has finished, clicks Annulla, and only
                    // then lets the worker go on. The cancel therefore arrives after all the work
                    // is done.
                    workDone.acquire();
                    annulla->click();
                    cancelled.release();
                });
        };
        QString label;
        cancelWhenShown(&label);
        window_->LoadFrom(path);
        QCOMPARE(label, QStringLiteral("Apertura di ") + path);
        // Though the whole file was read, the cancelled load leaves the text as it was.
        QCOMPARE(Text(), QStringLiteral("resta\n"));

        // Without the hook the worker is not held and no handler cancels, so the file is loaded
        // whole.
        ui::SetAfterWorkHook({});
        window_->LoadFrom(path);  // not cancelled: loaded whole
        QCOMPARE(window_->summaryEdit->document()->blockCount(), 1001);
        ui::SetAfterWorkHook([&] {
            workDone.release();
            (void)cancelled.try_acquire_for(std::chrono::seconds(10));
        });
        const QString saved = folder.filePath(QStringLiteral("vecchio.doc"));
        WriteFile(saved, "vecchio");
        cancelWhenShown(&label);
        window_->SaveTo(saved);
        QCOMPARE(label, QStringLiteral("Salvataggio di ") + saved);
        // The cancelled save leaves the old content in place.
        QCOMPARE(ReadFile(saved), QByteArray("vecchio"));
        // lungo.doc and vecchio.doc only; Hidden is included so that a temporary file left behind
        // by the cancelled save would be counted.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 2);  // nothing left
    }

    void cancelledOpenChangesNothing() {
        window_->AppendSummaryLine(QStringLiteral("resta"));
        // Rejecting the open dialog loads nothing, and the dialog remembers no file name.
        summaries_test::WhenModalOpens<QFileDialog>(window_.get(),
                                                    [](QFileDialog* dialog) { dialog->reject(); });
        window_->Open();
        QCOMPARE(Text(), QStringLiteral("resta\n"));
        QCOMPARE(window_->openDialog.fileName, QString());
    }
};

CALCOLINA_TEST_MAIN(TestSummariesWindow)
#include "test_summaries_window.moc"
