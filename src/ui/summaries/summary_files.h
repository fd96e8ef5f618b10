#pragma once
// Reading and writing summary files. Files are always written as RTF (a file on the disk is
// replaced through ui::FileReplacement); a file is read as RTF when it is RTF, whatever its name,
// and as plain text otherwise. Every failure is thrown as ui::FileError with the message the user
// sees.
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

#include "rtf/rich_text.h"

class QIODevice;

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

}  // namespace ui
