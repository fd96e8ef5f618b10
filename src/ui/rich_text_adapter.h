#pragma once
// Conversion between the editor's QTextDocument and the rich-text model that the RTF reader
// and writer work on.
#include <QFont>

#include "rtf/rich_text.h"

class QTextDocument;

namespace ui {

// The size of a font in whole half-points; pixel sizes count at 96 dpi.
int HalfPointsOf(const QFont& font);

// Each block becomes a paragraph and each fragment a run. Formats are resolved against the
// document's default font, so every run names its family and size. A soft line break inside
// a block starts a new paragraph; embedded objects (images) are left out.
rtf::Document ToRichText(const QTextDocument& document);

// Replaces the whole content of `document` with `rich`, without an undo step. Runs that name
// no family or no size take them from the document's default font.
void FromRichText(const rtf::Document& rich, QTextDocument& document);

}  // namespace ui
