#pragma once
// Conversion between the editor's QTextDocument and the rich-text model that the RTF reader
// and writer work on.
#include <QFont>
#include <QTextOption>
#include <cstddef>
#include <functional>
#include <memory>

#include "rtf/rich_text.h"

class QTextDocument;

namespace ui {

// The size of a font in whole half-points; pixel sizes count at 96 dpi.
int HalfPointsOf(const QFont& font);

// Each block becomes a paragraph (a piece of a long one joins the one before it) and each
// fragment a run. Formats are resolved against the
// document's default font, so every run names its family and size. A soft line break inside
// a block starts a new paragraph; embedded objects (images) are left out.
rtf::Document ToRichText(const QTextDocument& document);

// What a new document takes from the shown one, so a loaded text looks like a typed one.
struct DocumentSettings {
    QFont font;
    QTextOption option;
    qreal margin = 0;
};
DocumentSettings SettingsOf(const QTextDocument& document);

// Called with the paragraphs done and their total; false stops the work.
using BuildProgress = std::function<bool(std::size_t done, std::size_t total)>;

// A new document holding `rich`, with undo on and no step to undo; runs that name no family or
// no size take them from the settings' font. It lays nothing out and touches no widget, so a
// worker thread can build it (and hand it to the interface thread with moveToThread); its page
// has no size until an editor shows it. Each paragraph is released once it is in, so the two
// copies of a long text never both stand whole. Null when `keepGoing` stops it.
std::unique_ptr<QTextDocument> BuildDocument(rtf::Document rich, const DocumentSettings& settings,
                                             const BuildProgress& keepGoing);

}  // namespace ui
