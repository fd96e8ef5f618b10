#pragma once
// Ctrl+Y redoes, as Ctrl+Shift+Z does: the key people bring from every other editor. Qt on this
// desktop binds Redo to Ctrl+Shift+Z only.
#include <QObject>

namespace ui {

// Installed on the application: a Ctrl+Y for a text field or text edit reaches it as
// Ctrl+Shift+Z, through the field's own filters, as if that had been pressed.
class RedoKey : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
