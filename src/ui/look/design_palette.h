#pragma once
// The colours the windows were designed with, as one complete palette: a silver face with black
// text, white fields, navy selection. Set whole, so that no colour of a dark desktop theme (light
// text) is left to mix with the silver face.
#include <QColor>
#include <QPalette>

namespace ui {

// The face of the windows and of the fields that only show a result.
inline constexpr QColor kSilver{192, 192, 192};

QPalette DesignPalette();

}  // namespace ui
