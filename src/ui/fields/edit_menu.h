#pragma once
// Finding the entries of a line edit's standard context menu, to route them elsewhere.
class QAction;
class QMenu;

namespace ui {

enum class EditAction { kUndo, kRedo, kCut, kCopy, kPaste, kDelete, kSelectAll };

// The entry of QLineEdit::createStandardContextMenu() that does `which`, or null. Newer Qt
// names the entries ("edit-paste"); older Qt only shows the key in the entry's text, and the
// entry without a key, "Delete", follows "Paste".
QAction* FindEditAction(const QMenu& menu, EditAction which);

}  // namespace ui
