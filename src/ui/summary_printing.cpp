#include "ui/summary_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <memory>
#include <utility>
#include <vector>

#include "ui/ui_errors.h"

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

}  // namespace

QString SummaryJobName(const QTextDocument& document) {
    QString name;
    for (QTextBlock block = document.begin(); block.isValid() && name.size() < kJobNameLength;
         block = block.next()) {
        if (block != document.begin()) name += QStringLiteral("\r\n");
        for (const QChar c : block.text().left(kJobNameLength)) {
            if (c == QChar::LineSeparator)
                name += QStringLiteral("\r\n");
            else
                name += c;
        }
    }
    name.truncate(kJobNameLength);
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control) c = u' ';
    return name;
}

void PrintSummaries(const QTextDocument& document, QPrinter& printer) {
    printer.setDocName(SummaryJobName(document));
    // The printable area as the printer reports it: no margin beyond the printer's own.
    printer.setFullPage(false);
    const QPageLayout pageLayout = printer.pageLayout();
    printer.setPageMargins(pageLayout.minimumMargins(), pageLayout.units());

    const std::unique_ptr<QTextDocument> copy(document.clone());
    UsePointSizes(*copy);
    copy->setDocumentMargin(0);
    copy->documentLayout()->setPaintDevice(&printer);
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    copy->setPageSize(page);
    const int pages = copy->pageCount();

    QPainter painter;
    if (!painter.begin(&printer)) throw PrinterError("Printer selected is not valid");
    // Paper is white whatever the desktop's colours: the window-text colour prints black.
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int index = 0; index < pages; ++index) {
        if (index > 0 && !printer.newPage()) break;
        const QRectF area(0, index * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -area.top());
        painter.setClipRect(area);
        context.clip = area;
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
    if (printer.printerState() == QPrinter::Error) throw PrinterError("Printing failed");
}

}  // namespace ui
