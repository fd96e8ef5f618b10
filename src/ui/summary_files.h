#pragma once
// Reading and writing summary files. Files are always written as RTF; a file is read as RTF
// when it is RTF, whatever its name, and as plain text otherwise. Every failure is thrown as
// ui::FileError with the message the user sees.
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

#include "rtf/rich_text.h"
#include "ui/file_overwrite.h"

class QIODevice;

namespace ui {

// Text of a file that is not RTF: UTF-8 when the bytes are valid UTF-8, otherwise
// Windows-1252. CR LF, a lone CR and a lone LF each end a line. The runs carry no format,
// so the text takes the editor's default format.
rtf::Document DecodePlainText(QByteArrayView bytes);

// The whole content of `in` as RTF or, failing that, as plain text.
// Throws "Failed to Load Stream" when reading fails.
rtf::Document ReadSummaryStream(QIODevice& in);

// Throws "Cannot open file <path>" when the file cannot be opened, then as ReadSummaryStream.
rtf::Document ReadSummaryFile(const QString& path);

// Called with the bytes read and the file's size; false stops the reading.
using ReadProgress = std::function<bool(qint64 read, qint64 size)>;

// As ReadSummaryFile, telling `keepGoing` how the reading goes; empty when it stopped.
std::optional<rtf::Document> ReadSummaryFile(const QString& path, const ReadProgress& keepGoing);

// Writes the document as one RTF document. Throws "Failed to Save Stream" when writing fails.
void WriteSummaryStream(QIODevice& out, const rtf::Document& document);

// Replaces the file whole: a save that fails leaves the previous file exactly as it was. The new
// content goes to a new file that then takes the old one's place; where the folder takes no new
// file, it is written over the old one once its room is reserved, the old bytes kept until then.
// Throws "Cannot create file <path>" or "Failed to Save Stream".
void WriteSummaryFile(const QString& path, const rtf::Document& document);

// As WriteSummaryFile, for content already written as RTF. `keepGoing` hears of each chunk
// written; when it asks to stop, the old file stays as it was and the result is false.
bool WriteSummaryBytes(const QString& path, std::string_view bytes, const WriteProgress& keepGoing);

}  // namespace ui
