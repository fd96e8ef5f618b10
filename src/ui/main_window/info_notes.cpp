/*
 * Keeps the text of a plain-text editor in a file. The constructor loads the file, then each edit
 * restarts a single-shot timer, so SaveNow writes kSaveDelayMs after the last change; the
 * destructor writes whatever remains. A read failure turns saving off for the session, so the
 * unreadable file is never overwritten. A write failure is reported once, and later changes retry.
 */
#include "ui/main_window/info_notes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <utility>

#include "ui/app/message_box.h"

namespace ui {

InfoNotes::InfoNotes(QPlainTextEdit* text, QString filePath, Report report)
    : text_(text), filePath_(std::move(filePath)), report_(std::move(report)) {
    // Single-shot and restarted by every change, so a burst of typing becomes one write.
    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(kSaveDelayMs);
    connect(&saveTimer_, &QTimer::timeout, this, [this] { SaveNow(); });
    Load();
    // Connected after the load: putting the saved text back is no change to write.
    connect(text_->document(), &QTextDocument::contentsChanged, this, &InfoNotes::Changed);
}

InfoNotes::~InfoNotes() {
    SaveNow();
}

QString InfoNotes::DefaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/note.txt");
}

void InfoNotes::ShowWarning(const QString& message) {
    ShowMessageBox(QMessageBox::Warning, message);
}

void InfoNotes::Load() {
    QFile file(filePath_);
    // No file is no error: nothing is loaded and saving stays on.
    if (!file.exists()) return;
    const auto refuse = [this](const QString& why) {
        // SaveNow checks this flag and returns without writing.
        saving_ = false;
        // Told once the window is up, not before it.
        const QString message = QStringLiteral(
                                    "Le note salvate in \u00AB%1\u00BB non si possono leggere: %2. "
                                    "Restano come sono e le note di questa sessione non verranno "
                                    "salvate.")
                                    .arg(QDir::toNativeSeparators(filePath_), why);
        // The zero timer runs the report from the event loop after construction; with `this` as
        // context it is dropped if the notes go first.
        QTimer::singleShot(0, this, [this, message] { report_(message); });
    };
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(file.errorString());
        return;
    }
    // Checked before readAll, so an oversized file is never read into memory.
    if (file.size() > kLargestFile) {
        refuse(QStringLiteral("il file è troppo grande"));
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        refuse(file.errorString());
        return;
    }
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString notes = decode(bytes);
    if (decode.hasError()) {
        refuse(QStringLiteral("non è un testo UTF-8"));
        return;
    }
    // Runs before the contentsChanged connection, so loading sets no unsaved_ flag.
    text_->setPlainText(notes);
}

void InfoNotes::Changed() {
    unsaved_ = true;
    saveTimer_.start();
}

bool InfoNotes::SaveNow() {
    // Stopping first keeps a pending timeout from writing a second time.
    saveTimer_.stop();
    if (!unsaved_ || !saving_) return true;
    QString error;
    if (!QDir().mkpath(QFileInfo(filePath_).absolutePath())) {
        error = QStringLiteral("la cartella non si può creare");
    } else {
        // QSaveFile replaces the target only on commit, so a failed write leaves the previous file
        // as it was.
        QSaveFile file(filePath_);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text_->toPlainText().toUtf8());
            if (file.commit()) {
                unsaved_ = false;
                return true;
            }
        }
        // unsaved_ stays true, so the next SaveNow tries again.
        error = file.errorString();
    }
    // Told once: the next changes try again in silence, and the text stays on screen.
    if (!writeFailureTold_) {
        writeFailureTold_ = true;
        report_(QStringLiteral("Impossibile salvare le note in \u00AB%1\u00BB: %2. Il testo resta "
                               "nella finestra.")
                    .arg(QDir::toNativeSeparators(filePath_), error));
    }
    return false;
}

}  // namespace ui
