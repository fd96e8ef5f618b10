#include "ui/summaries/rich_text_adapter.h"

#include <QAbstractTextDocumentLayout>
#include <QBrush>
#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "ui/summaries/paragraph_pieces.h"

namespace ui {
namespace {

rtf::CharFormat ToRunFormat(const QTextCharFormat& format, const QFont& base) {
    const QFont font = format.font().resolve(base);
    rtf::CharFormat out;
    out.family = font.family().toStdString();
    out.halfPoints = HalfPointsOf(font);
    out.bold = font.bold();
    out.italic = font.italic();
    out.underline = font.underline();
    out.strikeOut = font.strikeOut();
    // Only an explicit brush is a colour; without one the text follows the window-text colour.
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QBrush brush = format.foreground();
        if (brush.style() != Qt::NoBrush) out.color = brush.color().rgb() & 0xFFFFFFu;
    }
    return out;
}

QTextCharFormat ToCharFormat(const rtf::CharFormat& run, int defaultHalfPoints) {
    QTextCharFormat format;
    if (!run.family.empty())
        format.setFontFamilies(QStringList{QString::fromStdString(run.family)});
    // RTF sizes are whole half-points, so the default 13 px (9.75 pt) is written as 10 pt.
    // Reading that size back as the default size keeps a saved and reloaded text exactly as
    // it was typed, and lines appended after a load match it.
    if (run.halfPoints > 0 && run.halfPoints != defaultHalfPoints)
        format.setFontPointSize(run.halfPoints / 2.0);
    if (run.bold) format.setFontWeight(QFont::Bold);
    if (run.italic) format.setFontItalic(true);
    if (run.underline) format.setFontUnderline(true);
    if (run.strikeOut) format.setFontStrikeOut(true);
    if (run.color) format.setForeground(QColor::fromRgb(*run.color | 0xFF000000u));
    return format;
}

void AppendRun(rtf::Paragraph& paragraph, std::string text, const rtf::CharFormat& format) {
    if (text.empty()) return;
    if (!paragraph.runs.empty() && paragraph.runs.back().format == format) {
        paragraph.runs.back().text += text;
        return;
    }
    paragraph.runs.push_back(rtf::Run{std::move(text), format});
}

QTextBlockFormat ContinuationFormat() {
    QTextBlockFormat format;
    format.setProperty(kContinuesParagraph, true);
    return format;
}

// The paragraphs between two progress reports.
constexpr std::size_t kReportEvery = 4096;

// Appends `rich` to an empty document in one edit, so that a document with a layout lays out
// once. Paragraphs of a document the caller gave up are released as they go in.
template <class Rich>
bool Fill(Rich&& rich, QTextDocument& document, const BuildProgress& keepGoing) {
    const int defaultHalfPoints = HalfPointsOf(document.defaultFont());
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // A log's runs mostly share one format: convert it once.
    std::optional<rtf::CharFormat> lastRun;
    QTextCharFormat lastFormat;
    const std::size_t total = rich.paragraphs.size();
    for (std::size_t i = 0; i < total; ++i) {
        if (keepGoing && i % kReportEvery == 0 && !keepGoing(i, total)) {
            cursor.endEditBlock();
            return false;
        }
        if (i > 0) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        int inBlock = 0;
        for (const rtf::Run& run : rich.paragraphs[i].runs) {
            if (!lastRun || !(*lastRun == run.format)) {
                lastRun = run.format;
                lastFormat = ToCharFormat(run.format, defaultHalfPoints);
            }
            const QString text = QString::fromStdString(run.text);
            for (qsizetype from = 0; from < text.size();) {
                if (inBlock >= kDisplayPiece) {
                    cursor.insertBlock(ContinuationFormat(), lastFormat);
                    inBlock = 0;
                }
                qsizetype piece = text.size() - from;
                if (inBlock + piece > kDisplayPiece) {
                    const qsizetype room = kDisplayPiece - inBlock;
                    const qsizetype space = text.lastIndexOf(u' ', from + room - 1);
                    piece = space >= from ? space + 1 - from : room;
                }
                cursor.insertText(text.sliced(from, piece), lastFormat);
                from += piece;
                // Broken early, after a space: the rest starts the next piece.
                inBlock = from < text.size() ? kDisplayPiece : inBlock + static_cast<int>(piece);
            }
        }
        if constexpr (!std::is_const_v<std::remove_reference_t<Rich>>)
            rtf::Paragraph().runs.swap(rich.paragraphs[i].runs);
    }
    cursor.endEditBlock();
    return true;
}

}  // namespace

int HalfPointsOf(const QFont& font) {
    if (font.pointSizeF() > 0) return static_cast<int>(std::lround(font.pointSizeF() * 2));
    if (font.pixelSize() > 0)
        return static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0 * 2));
    return 0;
}

rtf::Document ToRichText(const QTextDocument& document) {
    rtf::Document out;
    out.paragraphs.clear();
    out.paragraphs.reserve(static_cast<std::size_t>(document.blockCount()));
    const QFont base = document.defaultFont();
    // A log's fragments share a handful of formats: each is converted once, by its index.
    std::unordered_map<int, rtf::CharFormat> formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (out.paragraphs.empty() || !ContinuesParagraph(block)) out.paragraphs.emplace_back();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            auto known = formats.find(fragment.charFormatIndex());
            if (known == formats.end())
                known = formats
                            .emplace(fragment.charFormatIndex(),
                                     ToRunFormat(fragment.charFormat(), base))
                            .first;
            const rtf::CharFormat& format = known->second;
            const QString text = fragment.text();
            if (!text.contains(QChar::LineSeparator) &&
                !text.contains(QChar::ObjectReplacementCharacter)) {
                AppendRun(out.paragraphs.back(), text.toStdString(), format);
                continue;
            }
            QString pending;
            for (const QChar c : text) {
                if (c == QChar::LineSeparator) {
                    AppendRun(out.paragraphs.back(), pending.toStdString(), format);
                    pending.clear();
                    out.paragraphs.emplace_back();
                } else if (c != QChar::ObjectReplacementCharacter) {
                    pending += c;
                }
            }
            AppendRun(out.paragraphs.back(), pending.toStdString(), format);
        }
    }
    if (out.paragraphs.empty()) out.paragraphs.emplace_back();
    return out;
}

DocumentSettings SettingsOf(const QTextDocument& document) {
    return {document.defaultFont(), document.defaultTextOption(), document.documentMargin()};
}

std::unique_ptr<QTextDocument> BuildDocument(rtf::Document rich, const DocumentSettings& settings,
                                             const BuildProgress& keepGoing) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(settings.font);
    document->setDefaultTextOption(settings.option);
    document->setDocumentMargin(settings.margin);
    document->setUndoRedoEnabled(false);
    if (!Fill(rich, *document, keepGoing)) return nullptr;
    document->setUndoRedoEnabled(true);
    // Making the layout object walks every block twice; made here, on a page of no size, it
    // lays nothing out, and the interface thread that shows the document walks them once less
    // than it would.
    document->setPageSize(QSizeF(0, 0));
    document->documentLayout();
    return document;
}

}  // namespace ui
