#pragma once
// The main window's design: its place and size, in pixels at 96 dpi, and the pages of its two
// tab widgets. Each calculator tab designs its own controls in its own table.
#include <QPoint>
#include <QSize>
#include <cstddef>
#include <span>

#include "ui/main_window/main_window_builder.h"

namespace ui {

inline constexpr QPoint kMainWindowPosition{302, 215};
inline constexpr QSize kMainWindowClientSize{249, 197};

// Pages of the window's tabs, left to right, and the one in front at start ("Fattura").
std::span<const PageDesign> OuterPages();
inline constexpr std::size_t kOuterStartPage = 2;
// Pages of the tabs on "Cambio e Date", left to right, and the one in front at start ("Calcola
// Date").
std::span<const PageDesign> InnerPages();
inline constexpr std::size_t kInnerStartPage = 1;

}  // namespace ui
