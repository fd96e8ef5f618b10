#include "ui/summaries/summary_copy.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <string>
#include <utility>

#include "rtf/normalize.h"
#include "rtf/rtf_writer.h"
#include "ui/summaries/paragraph_pieces.h"
#include "ui/summaries/rich_text_adapter.h"

namespace ui {
namespace {

const QString kRtf = QStringLiteral("text/rtf");
const QString kHtml = QStringLiteral("text/html");
const QString kPlain = QStringLiteral("text/plain");

// The copied text in a document of its own, on the editor's font, with the pieces of each
// long paragraph joined again.
std::unique_ptr<QTextDocument> Exported(const QTextDocumentFragment& copied, const QFont& font) {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font);
    QTextCursor cursor(document.get());
    cursor.insertFragment(copied);
    for (QTextBlock block = document->lastBlock(); block.isValid();) {
        const QTextBlock before = block.previous();
        if (before.isValid() && ContinuesParagraph(block)) {
            cursor.setPosition(block.position() - 1);
            cursor.deleteChar();
        }
        block = before;
    }
    return document;
}

}  // namespace

SummaryCopy::SummaryCopy(const QTextDocumentFragment& copied, QString plain,
                         const QFont& editorFont)
    : copied_(copied), plain_(std::move(plain)), editorFont_(editorFont) {}

QStringList SummaryCopy::formats() const {
    return {kPlain, kHtml, kRtf};
}

QVariant SummaryCopy::retrieveData(const QString& mimeType, QMetaType type) const {
    if (mimeType == kPlain) return plain_;
    if (mimeType == kHtml) return Html();
    if (mimeType == kRtf) return Rtf();
    return QMimeData::retrieveData(mimeType, type);
}

QByteArray SummaryCopy::Html() const {
    if (!html_.isEmpty()) return html_;
    // HTML names the face of the text that has none as the document's: Courier New first, for
    // the reader's machine, then the face shown here.
    QFont font = editorFont_;
    font.setFamilies({QString::fromUtf8(rtf::kDocumentDefaultFamily.data(),
                                        static_cast<qsizetype>(rtf::kDocumentDefaultFamily.size())),
                      editorFont_.family()});
    html_ = Exported(copied_, font)->toHtml().toUtf8();
    return html_;
}

QByteArray SummaryCopy::Rtf() const {
    if (!rtf_.isEmpty()) return rtf_;
    // As "Salva" writes it: the editor's face is written as Courier New.
    const std::string bytes = rtf::WriteRtf(ToRichText(*Exported(copied_, editorFont_)));
    rtf_ = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return rtf_;
}

}  // namespace ui
