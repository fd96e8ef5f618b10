/*
 * Turns control designs into widgets. A MakeControl overload per widget type, picked by a
 * std::type_identity tag, creates the widget on its page with its type's look. PlaceControl then
 * sets the properties every control shares: name, geometry, accessible name, tooltip, hidden and
 * disabled. Once a page's controls all exist, FinishPage links labels to their buddies and returns
 * the tab stops sorted by order.
 */
#include "ui/main_window/main_window_builder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <utility>

#include "ui/fields/date_picker.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/fields/paste_guard.h"
#include "ui/look/design_palette.h"

namespace {

QString CaptionOf(const ui::ControlDesign& design) {
    // A null caption becomes an empty string, for controls with no text of their own.
    return design.caption ? QString::fromUtf8(design.caption) : QString();
}

}  // namespace

namespace ui {

void PlaceControl(QWidget* control, const ControlDesign& design) {
    const QString caption = CaptionOf(design);
    control->setObjectName(QString::fromLatin1(design.name));
    control->setGeometry(design.geometry);
    // The caption serves as accessible name by default; an explicit accessibleName, set next,
    // overrides it, as for the empty warning label.
    if (!caption.isEmpty()) control->setAccessibleName(caption);
    if (design.accessibleName) control->setAccessibleName(QString::fromUtf8(design.accessibleName));
    if (design.toolTip) control->setToolTip(QString::fromUtf8(design.toolTip));
    if (design.flags & ui::kHidden) control->hide();
    if (design.flags & ui::kDisabled) control->setEnabled(false);
}

QLabel* MakeControl(std::type_identity<QLabel> /*kind*/, const ControlDesign& design,
                    QWidget* page) {
    auto* label = new QLabel(CaptionOf(design), page);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the text colour (WindowText) changes; the rest of the palette stays inherited.
    if (design.flags & kWarningColour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, kWarningText);
        label->setPalette(palette);
    }
    return label;
}

QLineEdit* MakeControl(std::type_identity<QLineEdit> /*kind*/, const ControlDesign& design,
                       QWidget* page) {
    auto* edit = new QLineEdit(CaptionOf(design), page);
    ui::GuardAmountPastes(edit);
    // Base is the editing background, so read-only result fields look distinct.
    if (design.flags & kSilverBackground) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, kSilver);
        edit->setPalette(palette);
    }
    return edit;
}

MaskedDateEdit* MakeControl(std::type_identity<MaskedDateEdit> /*kind*/,
                            const ControlDesign& /*design*/, QWidget* page) {
    // The design's caption and flags are unused here; only PlaceControl applies its shared
    // properties.
    return new MaskedDateEdit(page);
}

QCheckBox* MakeControl(std::type_identity<QCheckBox> /*kind*/, const ControlDesign& design,
                       QWidget* page) {
    auto* box = new QCheckBox(CaptionOf(design), page);
    // Any kChecked bit yields true; every other flag is ignored by this overload.
    box->setChecked(design.flags & kChecked);
    return box;
}

QPushButton* MakeControl(std::type_identity<QPushButton> /*kind*/, const ControlDesign& design,
                         QWidget* page) {
    return new QPushButton(CaptionOf(design), page);
}

QToolButton* MakeControl(std::type_identity<QToolButton> /*kind*/, const ControlDesign& design,
                         QWidget* page) {
    auto* button = new QToolButton(page);
    button->setText(CaptionOf(design));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(false);
    // Clicking it leaves the focus where the user was typing.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QDateEdit* MakeControl(std::type_identity<QDateEdit> /*kind*/, const ControlDesign& /*design*/,
                       QWidget* page) {
    auto* picker = new DatePicker(page);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Widest range the dd/MM/yyyy format can display, so no four-digit year is refused.
    picker->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    return picker;
}

// designs[i] and controls[i] must describe the same control: both spans are indexed together.
std::vector<QWidget*> FinishPage(std::span<const ControlDesign> designs,
                                 std::span<QWidget* const> controls) {
    std::vector<std::pair<int, QWidget*>> stops;
    for (std::size_t i = 0; i < designs.size(); ++i)
        if (designs[i].tabOrder != kNoTabStop) stops.emplace_back(designs[i].tabOrder, controls[i]);
    // Labels come before their fields in the tables: buddies are known once the page is made.
    for (std::size_t i = 0; i < designs.size(); ++i) {
        if (!designs[i].buddy) continue;
        for (std::size_t j = 0; j < designs.size(); ++j) {
            // Buddies are matched by object name; a name with no match leaves the label without a
            // buddy.
            if (std::strcmp(designs[j].name, designs[i].buddy) != 0) continue;
            auto* label = qobject_cast<QLabel*>(controls[i]);
            label->setBuddy(controls[j]);
            // Overrides the caption PlaceControl set: feesField_ has caption "0" but ends up named
            // "Competenze".
            controls[j]->setAccessibleName(label->text());
        }
    }
    // Pairs sort by tab order first, so the fee note yields feesField_, exemptExpensesField_,
    // taxableExpensesField_, RFSG, Imposta, Calcola, Inversa, ETotaleInv, Aliquote attuali.
    std::sort(stops.begin(), stops.end());
    std::vector<QWidget*> ordered;
    ordered.reserve(stops.size());
    for (const auto& stop : stops) ordered.push_back(stop.second);
    return ordered;
}

}  // namespace ui
