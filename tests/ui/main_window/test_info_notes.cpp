// The "info" notes survive the end of the program: written a moment after each change and at
// the end, put back at start; a notes file that cannot be read or written is told once, is
// never written over, and the text on screen stays.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "calcolina_test_main.h"
#include "main_window_test_support.h"
#include "ui/main_window/info_notes.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_window.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class TestInfoNotes : public QObject {
    Q_OBJECT

  private slots:
    // A restart of the real window with the user's data folder of this test run.
    void notesComeBackAfterRestart() {
        QFile::remove(ui::InfoNotes::DefaultFilePath());
        std::unique_ptr<ui::MainWindow> main;
        std::unique_ptr<ui::SummariesWindow> summaries;
        main_window_test::CreateWindows(main, summaries);
        auto* memo = main->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        QVERIFY(memo);
        QVERIFY(memo->toPlainText().isEmpty());
        main->show();
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("Udienza Rossi: portare i documenti"));
        main_window_test::DestroyWindows(main, summaries);

        main_window_test::CreateWindows(main, summaries);
        memo = main->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("Udienza Rossi: portare i documenti"));
        main_window_test::DestroyWindows(main, summaries);
        QFile::remove(ui::InfoNotes::DefaultFilePath());
    }

    // Written a moment after a change, without waiting for the end; atomically, so the file is
    // always either the old notes or the new ones.
    void savedShortlyAfterEachChange() {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dati/note.txt"));
        QPlainTextEdit text;
        QStringList reports;
        ui::InfoNotes notes(&text, path, [&](const QString& m) { reports << m; });
        text.setPlainText(QStringLiteral("prima riga\nàèìòù €"));
        QVERIFY(!QFile::exists(path));
        QTRY_COMPARE_WITH_TIMEOUT(ReadAll(path), QStringLiteral("prima riga\nàèìòù €").toUtf8(),
                                  5 * ui::InfoNotes::kSaveDelayMs);
        text.appendPlainText(QStringLiteral("seconda"));
        QVERIFY(notes.SaveNow());
        QCOMPARE(ReadAll(path), QStringLiteral("prima riga\nàèìòù €\nseconda").toUtf8());
        QCOMPARE(QDir(dir.filePath(QStringLiteral("dati"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("note.txt")});
        QVERIFY(reports.isEmpty());
    }

    // Files that are not notes we wrote: left as they are, the memo starts empty, one message.
    void unreadableFileIsToldAndKept_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<qint64>("size");
        QTest::newRow("non UTF-8") << QByteArray("note \xff\xfe vecchie") << false << qint64(0);
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x80\x81", 12) << false
                                << qint64(0);
        QTest::newRow("a folder") << QByteArray() << true << qint64(0);
        QTest::newRow("too large") << QByteArray() << false << ui::InfoNotes::kLargestFile + 1;
    }
    void unreadableFileIsToldAndKept() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, directory);
        QFETCH(qint64, size);
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("note.txt"));
        if (directory) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("note.txt")));
        } else {
            Write(path, bytes);
            if (size > 0) QVERIFY(QFile::resize(path, size));
        }
        QPlainTextEdit text;
        QStringList reports;
        {
            ui::InfoNotes notes(&text, path, [&](const QString& m) { reports << m; });
            QTRY_COMPARE(reports.size(), 1);
            QVERIFY2(reports.front().startsWith(QStringLiteral("Le note salvate in")),
                     qPrintable(reports.front()));
            QVERIFY(text.toPlainText().isEmpty());
            text.setPlainText(QStringLiteral("nuove"));
            QVERIFY(notes.SaveNow());
        }
        QCOMPARE(reports.size(), 1);
        QCOMPARE(text.toPlainText(), QStringLiteral("nuove"));
        if (!directory) QCOMPARE(QFileInfo(path).size(), size > 0 ? size : bytes.size());
        if (!directory && size == 0) QCOMPARE(ReadAll(path), bytes);
    }

    // A folder that cannot be made (a file stands in its way, as root too): told once, the
    // text stays, and a later change does not tell it again.
    void unwritableFolderIsToldOnce() {
        const QTemporaryDir dir;
        Write(dir.filePath(QStringLiteral("file")), "x");
        const QString path = dir.filePath(QStringLiteral("file/note.txt"));
        QPlainTextEdit text;
        QStringList reports;
        ui::InfoNotes notes(&text, path, [&](const QString& m) { reports << m; });
        text.setPlainText(QStringLiteral("da non perdere"));
        QVERIFY(!notes.SaveNow());
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.front().startsWith(QStringLiteral("Impossibile salvare le note in")),
                 qPrintable(reports.front()));
        text.appendPlainText(QStringLiteral("ancora"));
        QVERIFY(!notes.SaveNow());
        QCOMPARE(reports.size(), 1);
        QCOMPARE(text.toPlainText(), QStringLiteral("da non perdere\nancora"));
    }
};

CALCOLINA_TEST_MAIN(TestInfoNotes)
#include "test_info_notes.moc"
