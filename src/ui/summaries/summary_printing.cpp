#include "ui/summaries/summary_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/app/ui_errors.h"
#include "ui/summaries/file_replacement.h"

namespace ui {
namespace {

// Pixel sizes mean screen pixels at 96 dpi; laid out for the printer they would count as
// printer dots. Giving them as points keeps the printout at the size shown on screen.
void UsePointSizes(QTextDocument& document) {
    QFont base = document.defaultFont();
    if (base.pixelSize() > 0) {
        base.setPointSizeF(base.pixelSize() * 72.0 / 96.0);
        document.setDefaultFont(base);
    }
    std::vector<std::pair<QTextCursor, QTextCharFormat>> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::FontPixelSize)) continue;
            const int pixels = format.intProperty(QTextFormat::FontPixelSize);
            format.clearProperty(QTextFormat::FontPixelSize);
            if (pixels > 0) format.setFontPointSize(pixels * 72.0 / 96.0);
            QTextCursor range(&document);
            range.setPosition(fragment.position());
            range.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            changes.emplace_back(range, format);
        }
    }
    for (auto& [range, format] : changes) range.setCharFormat(format);
}

[[noreturn]] void FailPdf(const QString& path) {
    throw FileError(QStringLiteral("Impossibile scrivere il file PDF %1").arg(path).toStdString());
}

}  // namespace

QString SummaryJobName(const QTextDocument& document) {
    QString name;
    const auto add = [&name](QChar c) {
        // Blanks and line breaks before the first character that shows are skipped.
        if (name.isEmpty() && (c.isSpace() || c.category() == QChar::Other_Control)) return;
        name += c;
    };
    for (QTextBlock block = document.begin(); block.isValid() && name.size() < kJobNameLength;
         block = block.next()) {
        if (block != document.begin()) {
            add(u'\r');
            add(u'\n');
        }
        const QString text = block.text();
        for (qsizetype i = 0; i < text.size() && name.size() < kJobNameLength; ++i) {
            if (text[i] == QChar::LineSeparator) {
                add(u'\r');
                add(u'\n');
            } else {
                add(text[i]);
            }
        }
    }
    name.truncate(kJobNameLength);
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control) c = u' ';
    return name.trimmed();
}

QString PageFooter(int page, int pages) {
    return QStringLiteral("Pagina %1 di %2").arg(page).arg(pages);
}

void PrintSummaries(const QTextDocument& document, QPrinter& printer, const QString& jobName) {
    printer.setDocName(jobName);
    // The painter starts at the printable area as the printer reports it; the margins are
    // measured from there, so a printer that cannot print to the paper's edge cuts nothing.
    printer.setFullPage(false);
    const QPageLayout pageLayout = printer.pageLayout();
    printer.setPageMargins(pageLayout.minimumMargins(), pageLayout.units());

    const std::unique_ptr<QTextDocument> copy(document.clone());
    UsePointSizes(*copy);
    copy->setDocumentMargin(0);
    copy->documentLayout()->setPaintDevice(&printer);
    const QRectF printable(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    const double margin = kPrintMarginMillimetres / 25.4 * printer.resolution();
    const QRectF inside = printable.adjusted(margin, margin, -margin, -margin);
    // The page number takes one line of the text's own face at the foot, a line apart.
    const QFontMetricsF footerMetrics(copy->defaultFont(), &printer);
    const double footerHeight = 2 * footerMetrics.lineSpacing();
    if (inside.width() <= 0 || inside.height() <= footerHeight)
        throw PrinterError("Printer selected is not valid");
    const QSizeF body(inside.width(), inside.height() - footerHeight);
    copy->setPageSize(body);
    const int pages = copy->pageCount();

    QPainter painter;
    if (!painter.begin(&printer)) throw PrinterError("Printer selected is not valid");
    // Paper is white whatever the desktop's colours: the window-text colour prints black.
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int index = 0; index < pages; ++index) {
        if (index > 0 && !printer.newPage()) break;
        const QRectF area(0, index * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(inside.left(), inside.top() - area.top());
        painter.setClipRect(area);
        // Only the lines of this page: one that merely touches its edge belongs to the next
        // or the previous page, and would otherwise be drawn, clipped, in the margin.
        context.clip = area.adjusted(0, 1, 0, -1);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(QFont(copy->defaultFont(), &printer));
        painter.setPen(Qt::black);
        const QRectF foot(inside.left(), inside.bottom() - footerMetrics.lineSpacing(),
                          inside.width(), footerMetrics.lineSpacing());
        painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, PageFooter(index + 1, pages));
    }
    painter.end();
    if (printer.printerState() == QPrinter::Error) throw PrinterError("Printing failed");
}

void WriteSummariesPdf(const QTextDocument& document, const QString& path) {
    // Qt's PDF writer empties the file it is given as it starts: the PDF is written in a
    // scratch folder first, then put in place as a saved summary is.
    const QTemporaryDir scratch;
    if (!scratch.isValid()) FailPdf(path);
    const QString aside = scratch.filePath(QStringLiteral("riepiloghi.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(aside);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        try {
            // A PDF is known by its file's name, not by the log's first line cut short.
            PrintSummaries(document, printer, QFileInfo(path).completeBaseName());
        } catch (const PrinterError&) {
            FailPdf(path);
        }
    }
    QFile written(aside);
    if (!written.open(QIODevice::ReadOnly)) FailPdf(path);
    const QByteArray bytes = written.readAll();
    // The writer reports no failed write (a full disk): a file without its closing mark is one.
    if (!bytes.startsWith("%PDF-") || !bytes.right(16).trimmed().endsWith("%%EOF")) FailPdf(path);
    try {
        FileReplacement save(path);
        save.Prepare(bytes.toStdString(), {});
        save.Commit();
    } catch (const FileError&) {
        FailPdf(path);
    }
}

}  // namespace ui
