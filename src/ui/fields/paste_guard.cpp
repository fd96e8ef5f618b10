/*
 * Sends every paste into an amount field through the amount reader. A filter owned by the field
 * catches the paste keys, a middle-button release and the context menu, and passes each to Paste,
 * which inserts the amount the reader gives or beeps. The menu's Paste entry is rerouted to the
 * same path. IsShiftPasteKey is shared with the other fields, so Ctrl+Shift+V counts as a paste
 * there too.
 */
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
#include <optional>
#include <string>

#include "core/calculators/pasted_amount.h"
#include "ui/app/beep.h"
#include "ui/fields/edit_menu.h"

namespace ui {
namespace {

class AmountPasteGuard final : public QObject {
  public:
    explicit AmountPasteGuard(QLineEdit* field) : QObject(field), field_(field) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field_) return false;
        switch (event->type()) {
            case QEvent::KeyPress: {
                const auto& key = *static_cast<QKeyEvent*>(event);
                const bool shiftPaste = IsShiftPasteKey(key);
                // Both paste keys are swallowed even in a read-only field, where Paste then does
                // nothing.
                if (!key.matches(QKeySequence::Paste) && !shiftPaste) return false;
                Paste(QClipboard::Clipboard);
                return true;
            }
            case QEvent::MouseButtonRelease: {
                const auto& mouse = *static_cast<QMouseEvent*>(event);
                if (mouse.button() != Qt::MiddleButton || field_->isReadOnly() ||
                    !QGuiApplication::clipboard()->supportsSelection())
                    return false;
                // With the selection cleared first, the amount goes in at the caret instead of
                // over the selected text, and all of the text counts as kept.
                field_->deselect();
                Paste(QClipboard::Selection);
                return true;
            }
            case QEvent::ContextMenu:
                // The field's menu always replaces the standard one, so the event is taken.
                ShowMenu(*static_cast<QContextMenuEvent*>(event));
                return true;
            default:
                return false;
        }
    }

  private:
    // Puts in, in place of the selection, the amount the clipboard holds as the field reads
    // amounts; beeps instead when it holds no amount or one that would not go in whole.
    void Paste(QClipboard::Mode mode) const {
        if (field_->isReadOnly()) return;
        const std::optional<std::string> amount = core::calculators::PastedAmountText(
            QGuiApplication::clipboard()->text(mode).toStdString());
        // Only the selection is replaced. With "1234,5" holding "34" selected, 4 characters stay;
        // a pasted "10,00" makes 9, which beeps when maxLength is 8.
        const qsizetype kept = field_->text().size() - field_->selectedText().size();
        if (!amount || kept + static_cast<qsizetype>(amount->size()) > field_->maxLength()) {
            SystemBeep();
            return;
        }
        field_->insert(QString::fromStdString(*amount));
    }

    void ShowMenu(const QContextMenuEvent& event) {
        QMenu* menu = field_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* paste = FindEditAction(*menu, EditAction::kPaste)) {
            // Drops the standard paste so only the checked one runs.
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, field_, [this] { Paste(QClipboard::Clipboard); });
        }
        menu->popup(event.globalPos());
    }

    QLineEdit* field_;
};

}  // namespace

void GuardAmountPastes(QLineEdit* field) {
    field->installEventFilter(new AmountPasteGuard(field));
}

bool IsShiftPasteKey(const QKeyEvent& event) {
    // Exactly Ctrl+Shift: any further modifier, Alt or keypad among them, makes it no paste key.
    return event.key() == Qt::Key_V &&
           event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
}

}  // namespace ui
