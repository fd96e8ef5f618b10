#pragma once
// The main window's design: every control of every tab with the member of MainWindow it fills,
// its place, size, caption and state, in pixels at 96 dpi. Adding a control is one member of
// MainWindow and one row here.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <span>
#include <variant>

#include "ui/main_window/main_window.h"

namespace ui {

// A member of MainWindow holding a control of the given class.
template <class Control>
using Field = Control* MainWindow::*;

// The member a row fills; its type decides the control made: QLabel a label, QLineEdit an edit
// field, MaskedDateEdit a masked date field, QCheckBox a check box, QPushButton a push button,
// QToolButton a flat button that never takes the focus, QDateEdit a date picker.
using ControlField =
    std::variant<Field<QLabel>, Field<QLineEdit>, Field<MaskedDateEdit>, Field<QCheckBox>,
                 Field<QPushButton>, Field<QToolButton>, Field<QDateEdit>>;

// The field a label captions.
using BuddyField = std::variant<std::monostate, Field<QLineEdit>, Field<MaskedDateEdit>>;

enum ControlFlag : unsigned {
    kHidden = 1u << 0,
    kChecked = 1u << 1,
    kSilverBackground = 1u << 2,
    kDisabled = 1u << 3,
};

inline constexpr int kNoTabStop = -1;

struct ControlRow {
    ControlField field;
    const char* name;     // the control's object name, the one place it is written
    const char* caption;  // caption or initial text; nullptr where the control has none
    QRect geometry;
    int tabOrder;  // position among the tab stops of the same page, or kNoTabStop
    unsigned flags = 0;
    BuddyField buddy = {};                 // labels: the field they caption
    const char* accessibleName = nullptr;  // controls without a caption or a label of their own
    const char* toolTip = nullptr;
};

struct PageLayout {
    Field<QWidget> page;
    const char* name;  // the page's object name
    const char* caption;
    std::span<const ControlRow> controls;  // empty for pages filled by one control
};

inline constexpr QPoint kMainWindowPosition{302, 215};
inline constexpr QSize kMainWindowClientSize{249, 197};

// The control a row's member holds in the window; null before the window has made it.
QWidget* ControlOf(const MainWindow& window, const ControlRow& row);
// The field a label's row captions; null for rows without one.
QWidget* BuddyOf(const MainWindow& window, const BuddyField& buddy);

// Pages of tabs, left to right, and the one in front at start.
std::span<const PageLayout> OuterPages();
inline constexpr Field<QWidget> kOuterStartPage = &MainWindow::feeNotePage;
// Pages of conversionAndDatesTabs (on "Cambio e Date"), left to right, and the one in front at
// start.
std::span<const PageLayout> InnerPages();
inline constexpr Field<QWidget> kInnerStartPage = &MainWindow::deadlinePage;

}  // namespace ui
