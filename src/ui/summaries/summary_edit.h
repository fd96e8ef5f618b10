#pragma once
// The summaries text: a rich-text edit that keeps a log of lines.
#include <QStringList>
#include <QTextEdit>
#include <memory>

#include "ui/summaries/document_history.h"
#include "ui/summaries/layout_pacer.h"
#include "ui/summaries/repaint_pacer.h"

class QTextDocument;

namespace ui {

// The summaries text is a log of lines, in the summaries' fixed-pitch face; Enter is dropped
// so that a stray key press in the middle of a fee note does not split it. Undo and Redo go on
// over a load once the shown document has no steps of its own left.
class SummaryEdit : public QTextEdit {
  public:
    explicit SummaryEdit(QWidget* parent = nullptr);

    // Appends the lines at the end, each a paragraph of its own, in the format in force there.
    // Throws ui::SummaryLineError "RichEdit line insertion error" when a line is not taken
    // whole; the lines before it stay.
    void AppendLines(const QStringList& lines);

    // Shows a loaded document; Undo past its first step brings back the one shown before.
    void ShowLoaded(std::unique_ptr<QTextDocument> loaded);

  protected:
    // Every paste comes here: "Incolla", the keys, the context menu and a drop. What is offered
    // is read afresh at each paste and inserted only when it holds something (IsEmptyPaste): a
    // paste of nothing lost the log.
    void insertFromMimeData(const QMimeData* source) override;

    // Copied as plain text, the pieces of a long paragraph are one line again.
    QMimeData* createMimeDataFromSelection() const override;

    void keyPressEvent(QKeyEvent* event) override;

    // The menu's "Annulla" and "Ripeti" go on over a load too, as the keys do. Shown as Qt
    // shows it, without waiting for it to close.
    void contextMenuEvent(QContextMenuEvent* event) override;

    // A new width lays the text out again as one endless page: make it paged again, once the
    // edit has finished adjusting its scroll bars to the new width.
    bool viewportEvent(QEvent* event) override;

  private:
    bool OwnStep(bool undo) const;

    // Undo (Redo) over a load, once the shown document has no step of its own left.
    bool StepOverLoad(bool undo);

    // Qt lays out the text of an edit as one page as tall as its fixed-point limit, 2^23
    // pixels (about 560 000 lines of the log), and a line that crosses that page's foot makes
    // the layout loop for ever: a long log froze the window for good. Pages of 16 million
    // pixels move past it; only Qt's fixed-point range, twice that, stays a limit.
    void KeepPagesFinite();

    // Every document shown is laid out in short steps.
    void Shown();

    RepaintPacer repaintPacer_{*this};
    DocumentHistory documentHistory_;
    LayoutPacer layoutPacer_;
};

}  // namespace ui
