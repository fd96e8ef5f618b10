#include "ui/summaries/paragraph_pieces.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace ui {

bool ContinuesParagraph(const QTextBlock& block) {
    return block.blockFormat().boolProperty(kContinuesParagraph);
}

void StartParagraphs(QTextDocument& document, int first, int last) {
    for (QTextBlock block = document.findBlockByNumber(first);
         block.isValid() && block.blockNumber() <= last; block = block.next()) {
        if (!ContinuesParagraph(block)) continue;
        QTextBlockFormat format = block.blockFormat();
        format.clearProperty(kContinuesParagraph);
        QTextCursor(block).setBlockFormat(format);
    }
}

}  // namespace ui
