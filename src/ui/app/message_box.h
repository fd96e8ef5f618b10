#pragma once
// The program's modal message boxes: centred on the screen, wide enough for their caption, and
// never larger than the screen, however long the message.
#include <QMessageBox>
#include <QString>

namespace ui {

// Width kept for what a window manager puts beside a caption: icon, buttons, padding.
inline constexpr int kCaptionAllowance = 160;

// Shows a modal box with no parent, one OK button, the application's title as caption.
void ShowMessageBox(QMessageBox::Icon icon, const QString& text);

}  // namespace ui
