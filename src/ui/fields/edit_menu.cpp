/*
 * Finds an entry of a menu by the editing action it performs. Each action is first looked up by
 * its object name from the table of entries. Failing that, it is found by the text of its standard
 * shortcut after a tab in the entry's label. Delete has no standard shortcut and is taken as the
 * entry right after Paste.
 */
#include "ui/fields/edit_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace ui {
namespace {

struct EntryRow {
    EditAction action;
    const char* name;
    QKeySequence::StandardKey key;
};

// One row for each action looked up: the object name tried first and the shortcut tried next;
// UnknownKey marks an action with no shortcut to match.
constexpr EntryRow kEntries[] = {
    {EditAction::kUndo, "edit-undo", QKeySequence::Undo},
    {EditAction::kRedo, "edit-redo", QKeySequence::Redo},
    {EditAction::kCut, "edit-cut", QKeySequence::Cut},
    {EditAction::kCopy, "edit-copy", QKeySequence::Copy},
    {EditAction::kPaste, "edit-paste", QKeySequence::Paste},
    {EditAction::kDelete, "edit-delete", QKeySequence::UnknownKey},
    {EditAction::kSelectAll, "select-all", QKeySequence::SelectAll},
};

QAction* FindByKey(const QList<QAction*>& actions, QKeySequence::StandardKey key) {
    // The shortcut is matched in the platform's own notation, as it follows a tab in the entry's
    // text.
    const QString suffix = u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
    for (QAction* action : actions)
        if (action->text().endsWith(suffix)) return action;
    return nullptr;
}

}  // namespace

QAction* FindEditAction(const QMenu& menu, EditAction which) {
    const QList<QAction*> actions = menu.actions();
    for (const EntryRow& row : kEntries) {
        if (row.action != which) continue;
        for (QAction* action : actions)
            if (action->objectName() == QLatin1String(row.name)) return action;
        // An action with a shortcut ends the search here, with the match or nullptr; only an
        // action without one goes on past the loop.
        if (row.key != QKeySequence::UnknownKey) return FindByKey(actions, row.key);
    }
    // Delete: the entry right after Paste.
    const qsizetype paste = actions.indexOf(FindByKey(actions, QKeySequence::Paste));
    if (paste < 0 || paste + 1 >= actions.size()) return nullptr;
    QAction* next = actions[paste + 1];
    // A separator after Paste means the menu has no Delete entry.
    return next->isSeparator() ? nullptr : next;
}

}  // namespace ui
