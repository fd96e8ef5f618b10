#pragma once
// Turns the main window's layout table into controls: one maker per kind of member, then the
// place, names, state and tab order each row gives.
#include <QWidget>
#include <vector>

#include "ui/main_window/main_window_layout.h"

namespace ui {

// Makes the controls of `layout` on `page`, stores each in the member its row names, and
// returns the page's tab stops in tab order. Labels get their buddies once all are made.
std::vector<QWidget*> PopulatePage(MainWindow& window, QWidget* page, const PageLayout& layout);

}  // namespace ui
