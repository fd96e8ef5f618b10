#pragma once
// The "info" page's text kept between runs: saved by itself a moment after each change and when
// the program ends, put back at start. A file that cannot be read or written is told once and
// never stops the program; the text on screen stays as it is.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QPlainTextEdit;

namespace ui {

class InfoNotes final : public QObject {
    Q_OBJECT
  public:
    // How a problem reaches the user; a test passes its own.
    using Report = std::function<void(const QString& message)>;

    // The pause after the last change before the notes are written.
    static constexpr int kSaveDelayMs = 1000;
    // A notes file larger than this is not one of ours: it is left alone rather than loaded.
    static constexpr qint64 kLargestFile = 16 * 1024 * 1024;

    // Puts the notes saved in `filePath` into `text` and keeps saving its changes there.
    InfoNotes(QPlainTextEdit* text, QString filePath, Report report);
    // Writes what is not written yet.
    ~InfoNotes() override;
    InfoNotes(const InfoNotes&) = delete;
    InfoNotes& operator=(const InfoNotes&) = delete;

    // Writes the notes now when they have changes not yet written; false when writing failed.
    bool SaveNow();

    // The notes' file in the user's data folder.
    static QString DefaultFilePath();
    // Shows a problem in the program's warning box.
    static void ShowWarning(const QString& message);

  private:
    void Load();
    void Changed();

    QPlainTextEdit* text_;
    QString filePath_;
    Report report_;
    QTimer saveTimer_;
    bool unsaved_ = false;
    // A file that could not be read is never written over: it may hold notes of value.
    bool saving_ = true;
    bool writeFailureTold_ = false;
};

}  // namespace ui
