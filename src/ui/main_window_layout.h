#pragma once
// The main window's design: every control of every tab with its place, size, caption and state,
// in pixels at 96 dpi.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSize>
#include <span>

namespace ui {

enum class ControlKind {
    Label,
    Edit,
    MaskedDateEdit,
    CheckBox,
    PushButton,
    SpeedButton,
    DatePicker
};

enum ControlFlag : unsigned {
    kHidden = 1u << 0,
    kChecked = 1u << 1,
    kSilverBackground = 1u << 2,
};

inline constexpr int kNoTabStop = -1;

struct ControlRow {
    const char* name;
    ControlKind kind;
    const char* caption;  // caption or initial text; nullptr where the control has none
    int left;
    int top;
    int width;
    int height;
    int tabOrder;  // position among the tab stops of the same page, or kNoTabStop
    unsigned flags;
    const char* buddy;           // labels: the control they caption
    const char* accessibleName;  // controls without a caption or a label of their own
};

struct PageLayout {
    const char* name;
    const char* caption;
    std::span<const ControlRow> controls;  // empty for pages filled by one control
};

inline constexpr QPoint kMainWindowPosition{302, 215};
inline constexpr QSize kMainWindowClientSize{249, 197};
inline constexpr QColor kSilver{192, 192, 192};

// The face the windows were designed with, an 8-point sans serif 11 pixels high: Liberation Sans
// at that size, narrowed to 95 %, takes up the designed widths of the captions.
QFont DesignFont();

// Pages of PageControl1, left to right, and the one in front at start.
std::span<const PageLayout> OuterPages();
inline constexpr const char* kOuterStartPage = "TabSheet2";
// Pages of PageControl2 (on "Cambio e Date"), left to right, and the one in front at start.
std::span<const PageLayout> InnerPages();
inline constexpr const char* kInnerStartPage = "TabSheet6";

}  // namespace ui
