#pragma once
// The colours the windows were designed with, as one complete palette: a silver face with black
// text, white fields, navy selection. Set whole, so that no colour of a dark desktop theme (light
// text) is left to mix with the silver face.
#include <QColor>
#include <QPalette>

namespace ui {

// The face of the windows and of the fields that only show a result.
inline constexpr QColor kSilver{192, 192, 192};

// Warnings written on the silver face or on a field (a rate not yet published, a cell that does
// not read): dark red, above the 4.5:1 contrast of WCAG 2 on silver, on white and on
// kInvalidCellBackground, since the palette is the same under any desktop theme.
inline constexpr QColor kWarningText{139, 0, 0};
// The background of a table cell whose text does not read.
inline constexpr QColor kInvalidCellBackground{255, 224, 224};

QPalette DesignPalette();

}  // namespace ui
