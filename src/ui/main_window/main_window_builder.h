#pragma once
// The design tables the tabs of the main window are written in, and the builder that turns a
// table into controls: one maker per kind of control, then the place, names, state and tab
// order each row gives. Shared by every tab; a table names the members of the tab it fills.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QToolButton>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

// Every kind of control a row can fill is complete here: the builder stores any of them.
#include "ui/fields/masked_date_edit.h"

namespace ui {

// A member of Tab holding a control of the given class.
template <class Tab, class Control>
using Field = Control* Tab::*;

// The member a row fills; its type decides the control made: QLabel a label, QLineEdit an edit
// field, MaskedDateEdit a masked date field, QCheckBox a check box, QPushButton a push button,
// QToolButton a flat button that never takes the focus, QDateEdit a date picker.
template <class Tab>
using ControlField =
    std::variant<Field<Tab, QLabel>, Field<Tab, QLineEdit>, Field<Tab, MaskedDateEdit>,
                 Field<Tab, QCheckBox>, Field<Tab, QPushButton>, Field<Tab, QToolButton>,
                 Field<Tab, QDateEdit>>;

// The field a label captions.
template <class Tab>
using BuddyField = std::variant<std::monostate, Field<Tab, QLineEdit>, Field<Tab, MaskedDateEdit>>;

enum ControlFlag : unsigned {
    kHidden = 1u << 0,
    kChecked = 1u << 1,
    kSilverBackground = 1u << 2,
    kDisabled = 1u << 3,
    kWarningColour = 1u << 4,  // a label written in the warning colour
};

inline constexpr int kNoTabStop = -1;

// One row of a tab's table, in pixels at 96 dpi.
template <class Tab>
struct ControlRow {
    ControlField<Tab> field;
    const char* name;     // the control's object name, the one place it is written
    const char* caption;  // caption or initial text; nullptr where the control has none
    QRect geometry;
    int tabOrder;  // position among the tab stops of the same page, or kNoTabStop
    unsigned flags = 0;
    BuddyField<Tab> buddy = {};            // labels: the field they caption
    const char* accessibleName = nullptr;  // controls without a caption or a label of their own
    const char* toolTip = nullptr;
};

// A row without its member: what the builder and the tests read, whatever the tab.
struct ControlDesign {
    const char* name;
    const char* caption;
    QRect geometry;
    int tabOrder;
    unsigned flags;
    const char* buddy;  // labels: the object name of the field they caption, else nullptr
    const char* accessibleName;
    const char* toolTip;
};

// A page of a tab widget: its object name, its tab's caption and its designed controls (none
// for pages filled by one control).
struct PageDesign {
    const char* name;
    const char* caption;
    std::span<const ControlDesign> controls;
};

// One maker per kind of control.
QLabel* MakeControl(std::type_identity<QLabel> /*kind*/, const ControlDesign& design,
                    QWidget* page);
QLineEdit* MakeControl(std::type_identity<QLineEdit> /*kind*/, const ControlDesign& design,
                       QWidget* page);
MaskedDateEdit* MakeControl(std::type_identity<MaskedDateEdit> /*kind*/,
                            const ControlDesign& design, QWidget* page);
QCheckBox* MakeControl(std::type_identity<QCheckBox> /*kind*/, const ControlDesign& design,
                       QWidget* page);
QPushButton* MakeControl(std::type_identity<QPushButton> /*kind*/, const ControlDesign& design,
                         QWidget* page);
QToolButton* MakeControl(std::type_identity<QToolButton> /*kind*/, const ControlDesign& design,
                         QWidget* page);
QDateEdit* MakeControl(std::type_identity<QDateEdit> /*kind*/, const ControlDesign& design,
                       QWidget* page);

// Gives a made control the name, place, accessible name, tooltip and state its design says.
void PlaceControl(QWidget* control, const ControlDesign& design);

// Gives the labels among the page's controls, one per design in the same order, their buddies,
// and returns the page's tab stops in tab order.
std::vector<QWidget*> FinishPage(std::span<const ControlDesign> designs,
                                 std::span<QWidget* const> controls);

namespace detail {

template <class Member>
struct ControlOfMember;
template <class Tab, class Control>
struct ControlOfMember<Control * Tab::*> {
    using Type = Control;
};

}  // namespace detail

// The rows of a table without their members; a label's buddy becomes the name of the row that
// fills the member it captions.
template <class Tab>
std::vector<ControlDesign> DesignOf(std::span<const ControlRow<Tab>> rows) {
    const auto nameOf = [rows](const BuddyField<Tab>& buddy) -> const char* {
        for (const ControlRow<Tab>& row : rows) {
            const bool fills = std::visit(
                [](auto wanted, auto field) {
                    if constexpr (std::is_same_v<decltype(wanted), decltype(field)>)
                        return wanted == field;
                    else
                        return false;
                },
                buddy, row.field);
            if (fills) return row.name;
        }
        return nullptr;
    };
    std::vector<ControlDesign> designs;
    designs.reserve(rows.size());
    for (const ControlRow<Tab>& row : rows)
        designs.push_back({row.name, row.caption, row.geometry, row.tabOrder, row.flags,
                           nameOf(row.buddy), row.accessibleName, row.toolTip});
    return designs;
}

// Makes the controls of `rows` on `page`, `designs` being DesignOf(rows), stores each in the
// member of `tab` its row names, and returns the page's tab stops in tab order.
template <class Tab>
std::vector<QWidget*> PopulatePage(Tab& tab, QWidget* page, std::span<const ControlRow<Tab>> rows,
                                   std::span<const ControlDesign> designs) {
    std::vector<QWidget*> controls;
    controls.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        std::visit(
            [&](auto field) {
                using Control = typename detail::ControlOfMember<decltype(field)>::Type;
                auto* control = MakeControl(std::type_identity<Control>{}, designs[i], page);
                tab.*field = control;
                PlaceControl(control, designs[i]);
                controls.push_back(control);
            },
            rows[i].field);
    return FinishPage(designs, controls);
}

}  // namespace ui
