#pragma once
// The program's modal message boxes: centred on the screen, wide enough for their caption, and
// never larger than the screen, however long the message.
#include <QList>
#include <QMessageBox>
#include <QString>

namespace ui {

// Width kept for what a window manager puts beside a caption: icon, buttons, padding.
inline constexpr int kCaptionAllowance = 160;

// Shows a modal box with no parent, one OK button, the application's title as caption. Its
// text can be selected with the mouse or the keys; Ctrl+C copies the selection, or the whole
// text when nothing is selected.
void ShowMessageBox(QMessageBox::Icon icon, const QString& text);

// The same with more buttons after OK, each with its caption and object name; returns the index
// of the one pressed, or -1 for OK, Enter or Escape.
struct MessageButton {
    QString caption;
    QString objectName;
};
int ShowMessageBox(QMessageBox::Icon icon, const QString& text,
                   const QList<MessageButton>& buttons);

}  // namespace ui
