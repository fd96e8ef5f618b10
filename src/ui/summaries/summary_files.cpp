#include "ui/summaries/summary_files.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>
#include <array>
#include <string_view>

#include "rtf/cp1252.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "ui/app/ui_errors.h"

namespace ui {
namespace {

QString DecodeCp1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = QChar(rtf::Cp1252ToUnicode(b));
    }
    return text;
}

[[noreturn]] void Fail(const char* message) {
    throw FileError(message);
}

[[noreturn]] void Fail(const char* format, const QString& path) {
    std::string message = format;
    message.replace(message.find("%s"), 2, path.toStdString());
    throw FileError(message);
}

}  // namespace

rtf::Document DecodePlainText(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = DecodeCp1252(bytes);

    rtf::Document document;
    document.paragraphs.clear();
    auto addLine = [&](qsizetype from, qsizetype to) {
        rtf::Paragraph paragraph;
        if (to > from)
            paragraph.runs.push_back(rtf::Run{text.sliced(from, to - from).toStdString(), {}});
        document.paragraphs.push_back(std::move(paragraph));
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        addLine(start, i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    addLine(start, text.size());
    return document;
}

namespace {

// The openings of the files people try to open as a log by mistake: Word's .docx (and any
// ZIP), Word's .doc (OLE2), PDF, PNG and JPEG.
constexpr std::string_view kNotTextSignatures[] = {
    std::string_view("PK\x03\x04", 4),   std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8),
    std::string_view("%PDF-", 5),        std::string_view("\x89PNG\r\n\x1A\n", 8),
    std::string_view("\xFF\xD8\xFF", 3),
};

// Text never holds a NUL byte; the other programs' documents open with their signature.
bool IsText(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) return false;
    for (const std::string_view signature : kNotTextSignatures)
        if (bytes.substr(0, signature.size()) == signature) return false;
    return true;
}

rtf::Document ParseSummaryBytes(const QByteArray& bytes) {
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (auto document = rtf::ReadRtf(view)) return *std::move(document);
    // Shown as text, a document of Word, a PDF or a picture is a screen of noise that a save
    // would then write over the log.
    if (!IsText(view))
        Fail(
            "Il file non è un testo né un documento RTF: documenti di Word, PDF e immagini non "
            "si possono aprire");
    return DecodePlainText(bytes);
}

// QIODevice::readAll() hides read errors behind a short result, so read by hand. False when
// `keepGoing` stopped it.
bool ReadAllOf(QIODevice& in, QByteArray& bytes, const ReadProgress& keepGoing) {
    const qint64 size = in.isSequential() ? 0 : in.size();
    if (size > 0) bytes.reserve(size);
    std::array<char, 65536> buffer;
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) Fail("Failed to Load Stream");
        if (n == 0) return true;
        bytes.append(buffer.data(), n);
        if (keepGoing && !keepGoing(bytes.size(), size)) return false;
    }
}

}  // namespace

rtf::Document ReadSummaryStream(QIODevice& in) {
    QByteArray bytes;
    ReadAllOf(in, bytes, {});
    return ParseSummaryBytes(bytes);
}

std::optional<rtf::Document> ReadSummaryFile(const QString& path, const ReadProgress& keepGoing) {
    QFile file(path);
    // Only a regular file: a pipe would block the window and a device never ends.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        Fail("Cannot open file %s", path);
    QByteArray bytes;
    if (!ReadAllOf(file, bytes, keepGoing)) return std::nullopt;
    return ParseSummaryBytes(bytes);
}

void WriteSummaryStream(QIODevice& out, const rtf::Document& document) {
    const std::string bytes = rtf::WriteRtf(document);
    if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        Fail("Failed to Save Stream");
}

}  // namespace ui
