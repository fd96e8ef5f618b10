#pragma once
// The pieces of a long paragraph in the summaries text.
#include <QTextFormat>

class QTextBlock;
class QTextDocument;

namespace ui {

// A paragraph too long to lay out at once is shown in pieces of about kDisplayPiece characters,
// one block each, broken after a space where there is one: Qt lays out a block whole, and a
// line of hundreds of thousands of characters froze the window. Every piece after the first
// carries this block property, and the pieces are one paragraph again wherever the text leaves
// the editor as a document.
inline constexpr int kContinuesParagraph = QTextFormat::UserProperty + 1;
inline constexpr int kDisplayPiece = 2000;
bool ContinuesParagraph(const QTextBlock& block);
// New blocks take the format of the block they were split from: the blocks from `first` to
// `last` (block numbers) that carry the property are made paragraphs of their own.
void StartParagraphs(QTextDocument& document, int first, int last);

}  // namespace ui
