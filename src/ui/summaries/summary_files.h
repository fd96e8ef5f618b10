#pragma once
// Reading and writing summary files. Files are always written as RTF; a file is read as RTF
// when it is RTF, whatever its name, and as plain text otherwise. Every failure is thrown as
// ui::FileError with the message the user sees.
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_overwrite.h"
#include "rtf/rich_text.h"

class QIODevice;
class QSaveFile;

namespace ui {

// Text of a file that is not RTF: UTF-8 when the bytes are valid UTF-8, otherwise
// Windows-1252. CR LF, a lone CR and a lone LF each end a line. The runs carry no format,
// so the text takes the editor's default format.
rtf::Document DecodePlainText(QByteArrayView bytes);

// The whole content of `in` as RTF or, failing that, as plain text.
// Throws "Failed to Load Stream" when reading fails.
rtf::Document ReadSummaryStream(QIODevice& in);

// Called with the bytes read and the file's size; false stops the reading.
using ReadProgress = std::function<bool(qint64 read, qint64 size)>;

// Throws "Cannot open file <path>" when the file cannot be opened, then as ReadSummaryStream;
// tells `keepGoing` how the reading goes. Empty when it stopped.
std::optional<rtf::Document> ReadSummaryFile(const QString& path, const ReadProgress& keepGoing);

// Writes the document as one RTF document. Throws "Failed to Save Stream" when writing fails.
void WriteSummaryStream(QIODevice& out, const rtf::Document& document);

// Replaces a file whole, in two steps, so that the file is replaced only where and when the
// decision is taken (the interface thread, once no "Annulla" came): Prepare, which may run on a
// worker, writes the new content aside in a new file of the same folder or, where the folder
// takes no new file, reserves the room in the old one and keeps its bytes; Commit puts the new
// content in the file's place. Destroyed without a Commit, the old file stays exactly as it was,
// as it does after any failure. Both throw "Cannot create file <path>" or "Failed to Save Stream".
class SummaryFileSave {
  public:
    explicit SummaryFileSave(const QString& path);
    ~SummaryFileSave();
    SummaryFileSave(const SummaryFileSave&) = delete;
    SummaryFileSave& operator=(const SummaryFileSave&) = delete;

    // RTF content; `keepGoing` hears of each chunk written aside. False when it asked to stop.
    bool Prepare(std::string bytes, const files::WriteProgress& keepGoing);
    // Only after a Prepare that returned true.
    void Commit();

  private:
    QString path_;
    std::unique_ptr<QSaveFile> aside_;
    std::unique_ptr<files::InPlaceOverwrite> inPlace_;
    std::string bytes_;  // kept for the in-place write only
};

}  // namespace ui
