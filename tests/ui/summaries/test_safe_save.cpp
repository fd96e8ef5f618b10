// A save that fails never destroys the old file: on a full disk, in a folder that takes no new
// file, saved by a user without privileges. The disk is a small tmpfs, so the test needs root to
// mount it; the save itself runs as "nobody", in this same program started again.
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ui/app/calcolina_application.h"
#include "ui/app/ui_errors.h"
#include "ui/summaries/summaries_window.h"

namespace {

constexpr char kSaveAsUser[] = "--save-as-user";

// A fee-note line as the calculators write it, 40 characters.
QString FeeNoteLine(int i) {
    return QStringLiteral("Competenze %1              1.000,00").arg(i, 5, 10, QChar(u'0'));
}

// The child's part: fills the summaries window with `lines` lines, saves them to `path` as
// "Salva" does and prints the error's message, or "OK".
int SaveAsUser(const char* path, int lines) {
    ui::SummariesWindow window;
    for (int i = 0; i < lines; ++i) window.AppendSummaryLine(FeeNoteLine(i));
    try {
        window.SaveTo(QString::fromLocal8Bit(path));
        std::puts("OK");
    } catch (const ui::FileError& error) {
        std::puts(error.what());
    }
    return 0;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool GiveTo(const QString& path, uid_t uid, gid_t gid) {
    return ::chown(QFile::encodeName(path).constData(), uid, gid) == 0;
}

}  // namespace

class TestSafeSave : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> mountPoint_;
    bool mounted_ = false;
    uid_t nobody_ = 0;
    gid_t nogroup_ = 0;

  private slots:
    void initTestCase() {
        const QString require = qEnvironmentVariable("CALCOLINA_REQUIRE_ROOT");
        if (require == QLatin1String("0"))
            QSKIP("scripts/test.sh --quick: saving on a full disk needs root, in the full run");
        const passwd* user = ::getpwnam("nobody");
        const group* users = ::getgrnam("nogroup");
        if (::geteuid() != 0 || !user || !users) {
            if (require == QLatin1String("1"))
                QFAIL("saving on a full disk needs root and the user nobody");
            QSKIP("saving on a full disk needs root (to mount a tmpfs) and the user nobody");
        }
        nobody_ = user->pw_uid;
        nogroup_ = users->gr_gid;
    }

    void init() {
        mountPoint_ = std::make_unique<QTemporaryDir>();
        QVERIFY(mountPoint_->isValid());
        const QByteArray where = QFile::encodeName(mountPoint_->path());
        QVERIFY2(::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                         "size=512k,mode=0755") == 0,
                 std::strerror(errno));
        mounted_ = true;
    }

    void cleanup() {
        if (mounted_) ::umount2(QFile::encodeName(mountPoint_->path()).constData(), MNT_DETACH);
        mounted_ = false;
        mountPoint_.reset();
    }

    void failedSaveKeepsOldFile_data() {
        QTest::addColumn<bool>("folderTakesFiles");
        QTest::addColumn<bool>("fileWritable");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("message");  // "OK" for a save that succeeds
        // 3 000 lines are about 130 KB of RTF: more than the room left on the full disk.
        QTest::newRow("full disk") << true << true << true << 3000 << "Failed to Save Stream";
        QTest::newRow("full disk, folder takes no new file")
            << false << true << true << 3000 << "Failed to Save Stream";
        QTest::newRow("full disk, folder takes no new file, shorter text")
            << false << true << true << 3 << "OK";
        QTest::newRow("folder takes no new file, longer text")
            << false << true << false << 3000 << "OK";
        QTest::newRow("folder takes no new file, shorter text")
            << false << true << false << 3 << "OK";
        QTest::newRow("neither folder nor file writable")
            << false << false << false << 3 << "Cannot create file %s";
    }
    void failedSaveKeepsOldFile() {
        QFETCH(bool, folderTakesFiles);
        QFETCH(bool, fileWritable);
        QFETCH(bool, diskFull);
        QFETCH(int, lines);
        QFETCH(QString, message);
        const QDir disk(mountPoint_->path());
        QVERIFY(disk.mkdir(QStringLiteral("cartella")));
        const QString folder = disk.filePath(QStringLiteral("cartella"));
        const QString path = folder + QStringLiteral("/Calcoli.doc");
        // The old file: an earlier save of 20 KB, easy to tell from anything new.
        const QByteArray old = "{\\rtf1 vecchio " + QByteArray(20000, 'v') + "}";
        QVERIFY(WriteFile(path, old));
        if (folderTakesFiles) QVERIFY(GiveTo(folder, nobody_, nogroup_));
        if (fileWritable) QVERIFY(GiveTo(path, nobody_, nogroup_));
        if (diskFull) {
            struct statvfs room = {};
            QVERIFY(::statvfs(QFile::encodeName(disk.path()).constData(), &room) == 0);
            const qint64 free = qint64(room.f_bavail) * qint64(room.f_bsize);
            QVERIFY(WriteFile(disk.filePath(QStringLiteral("riempitivo")),
                              QByteArray(free - 8192, 'r')));
        }

        QProcess save;
        save.start(QStringLiteral("setpriv"),
                   {QStringLiteral("--reuid=%1").arg(nobody_),
                    QStringLiteral("--regid=%1").arg(nogroup_), QStringLiteral("--clear-groups"),
                    QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                    QString::fromLatin1(kSaveAsUser), path, QString::number(lines)});
        QVERIFY(save.waitForFinished(60000));
        QVERIFY2(save.exitStatus() == QProcess::NormalExit && save.exitCode() == 0,
                 save.readAllStandardError().constData());
        const QString said = QString::fromLocal8Bit(save.readAllStandardOutput()).trimmed();
        QCOMPARE(said, QString(message).replace(QStringLiteral("%s"), path));

        const QByteArray now = ReadFile(path);
        if (message == QLatin1String("OK")) {
            QVERIFY(now.startsWith("{\\rtf1"));
            QVERIFY(now.contains(FeeNoteLine(lines - 1).toLatin1()));
            QVERIFY(!now.contains("vecchio"));
            QVERIFY(now.trimmed().endsWith('}'));
        } else {
            QCOMPARE(now.size(), old.size());
            QVERIFY(now == old);
        }
        // Nothing left beside it: no temporary file, no half-written copy.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Calcoli.doc")});
    }
};

// The widget tests' own main, with one more mode: the save run as another user.
int main(int argc, char** argv) {
    ui::CalcolinaApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc == 4 && std::strcmp(argv[1], kSaveAsUser) == 0)
        return SaveAsUser(argv[2], std::atoi(argv[3]));
    TestSafeSave test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_safe_save.moc"
