#pragma once
// The face both windows were designed with.
#include <QFont>

namespace ui {

// An 8-point sans serif 11 pixels high: Liberation Sans at that size, narrowed to 95 %, takes up
// the designed widths of the captions.
QFont DesignFont();

}  // namespace ui
