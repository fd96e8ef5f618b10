#include "ui/fields/paste_guard.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QObject>

#include "ui/app/beep.h"
#include "ui/fields/edit_menu.h"

namespace ui {
namespace {

class LongPasteGuard final : public QObject {
  public:
    explicit LongPasteGuard(QLineEdit* field) : QObject(field), field_(field) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field_) return false;
        switch (event->type()) {
            case QEvent::KeyPress: {
                const auto& key = *static_cast<QKeyEvent*>(event);
                const bool shiftPaste = IsShiftPasteKey(key);
                if (!key.matches(QKeySequence::Paste) && !shiftPaste) return false;
                if (!Fits(QClipboard::Clipboard)) return true;
                if (!shiftPaste) return false;
                field_->paste();
                return true;
            }
            case QEvent::MouseButtonRelease: {
                const auto& mouse = *static_cast<QMouseEvent*>(event);
                return mouse.button() == Qt::MiddleButton && !field_->isReadOnly() &&
                       !Fits(QClipboard::Selection);
            }
            case QEvent::ContextMenu:
                ShowMenu(*static_cast<QContextMenuEvent*>(event));
                return true;
            default:
                return false;
        }
    }

  private:
    // Beeps when the clipboard's text would not go in whole in place of the selection.
    bool Fits(QClipboard::Mode mode) const {
        const qsizetype pasted = QGuiApplication::clipboard()->text(mode).size();
        const qsizetype kept = field_->text().size() - field_->selectedText().size();
        if (kept + pasted <= field_->maxLength()) return true;
        SystemBeep();
        return false;
    }

    void ShowMenu(const QContextMenuEvent& event) {
        QMenu* menu = field_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* paste = FindEditAction(*menu, EditAction::Paste)) {
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, field_, [this] {
                if (Fits(QClipboard::Clipboard)) field_->paste();
            });
        }
        menu->popup(event.globalPos());
    }

    QLineEdit* field_;
};

}  // namespace

void GuardLongPastes(QLineEdit* field) {
    field->installEventFilter(new LongPasteGuard(field));
}

bool IsShiftPasteKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_V &&
           event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
}

}  // namespace ui
