#pragma once
// The toolbar pictures of the summaries window. Each picture is one 32 x 16 image holding
// two 16 x 16 images side by side: the normal one on the left, the disabled one on the
// right. The colour of the bottom-left pixel is drawn transparent.
#include <QIcon>
#include <QImage>
#include <QString>

namespace ui {

// The names of the pictures: "salva", "apri", "stampa", "pdf", "taglia", "copia",
// "incolla", "seleziona".
QImage ToolbarPictureImage(const QString& name);

// Splits a two-image picture into an icon with Normal and Disabled modes.
QIcon IconFromPicture(const QImage& picture);

// The icon of a named picture; a null icon for an unknown name.
QIcon ToolbarPicture(const QString& name);

}  // namespace ui
