#pragma once
// The toolbar of the summaries window: a raised panel of flat buttons, each a picture beside its
// caption, made from one table.

class QFrame;
class QToolButton;
class QWidget;

namespace ui {

// The "PDF" button, added after "Stampa", as wide as "Salva".
inline constexpr int kPdfButtonWidth = 57;
// The width the buttons take: the window is made as wide.
inline constexpr int kSummariesToolbarWidth = 433 + kPdfButtonWidth;

// The panel and its buttons, left to right.
struct SummariesToolbar {
    QFrame* panel = nullptr;
    QToolButton* save = nullptr;
    QToolButton* open = nullptr;
    QToolButton* print = nullptr;
    QToolButton* pdf = nullptr;
    QToolButton* cut = nullptr;
    QToolButton* copy = nullptr;
    QToolButton* paste = nullptr;
    QToolButton* selectAll = nullptr;
};

// The panel, a child of `window`, with its buttons. The buttons never take the focus; the keys
// of the window's own buttons (not those of the text: cut, copy, paste) click them while
// `window` has the focus. Clicks are left to the window to connect.
SummariesToolbar MakeSummariesToolbar(QWidget* window);

}  // namespace ui
