#include "ui/main_window/main_window_builder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <utility>
#include <variant>

#include "ui/fields/date_picker.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/fields/paste_guard.h"
#include "ui/look/design_palette.h"

namespace {

// One maker per member type: the type of the member a row fills decides the control made.
QLabel* MakeControl(ui::Field<QLabel>, const QString& caption, const ui::ControlRow&,
                    QWidget* page) {
    auto* label = new QLabel(caption, page);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* MakeControl(ui::Field<QLineEdit>, const QString& caption, const ui::ControlRow& row,
                       QWidget* page) {
    auto* edit = new QLineEdit(caption, page);
    ui::GuardAmountPastes(edit);
    if (row.flags & ui::kSilverBackground) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, ui::kSilver);
        edit->setPalette(palette);
    }
    return edit;
}

MaskedDateEdit* MakeControl(ui::Field<MaskedDateEdit>, const QString&, const ui::ControlRow&,
                            QWidget* page) {
    return new MaskedDateEdit(page);
}

QCheckBox* MakeControl(ui::Field<QCheckBox>, const QString& caption, const ui::ControlRow& row,
                       QWidget* page) {
    auto* box = new QCheckBox(caption, page);
    box->setChecked(row.flags & ui::kChecked);
    return box;
}

QPushButton* MakeControl(ui::Field<QPushButton>, const QString& caption, const ui::ControlRow&,
                         QWidget* page) {
    return new QPushButton(caption, page);
}

QToolButton* MakeControl(ui::Field<QToolButton>, const QString& caption, const ui::ControlRow&,
                         QWidget* page) {
    auto* button = new QToolButton(page);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(false);
    // Clicking it leaves the focus where the user was typing.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QDateEdit* MakeControl(ui::Field<QDateEdit>, const QString&, const ui::ControlRow&, QWidget* page) {
    auto* picker = new DatePicker(page);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    return picker;
}

// Makes the row's control on the page and stores it in the member the row names.
QWidget* CreateControl(MainWindow& window, const ui::ControlRow& row, QWidget* page) {
    const QString caption = row.caption ? QString::fromUtf8(row.caption) : QString();
    std::visit([&](auto field) { window.*field = MakeControl(field, caption, row, page); },
               row.field);
    QWidget* control = ui::ControlOf(window, row);
    control->setObjectName(QString::fromLatin1(row.name));
    control->setGeometry(row.geometry);
    if (!caption.isEmpty()) control->setAccessibleName(caption);
    if (row.accessibleName) control->setAccessibleName(QString::fromUtf8(row.accessibleName));
    if (row.toolTip) control->setToolTip(QString::fromUtf8(row.toolTip));
    if (row.flags & ui::kHidden) control->hide();
    if (row.flags & ui::kDisabled) control->setEnabled(false);
    return control;
}

}  // namespace

namespace ui {

std::vector<QWidget*> PopulatePage(MainWindow& window, QWidget* page,
                                   const ui::PageLayout& layout) {
    std::vector<std::pair<int, QWidget*>> stops;
    for (const ui::ControlRow& row : layout.controls) {
        QWidget* control = CreateControl(window, row, page);
        if (row.tabOrder != ui::kNoTabStop) stops.emplace_back(row.tabOrder, control);
    }
    // Labels come before their fields in the tables: buddies are known once the page is made.
    for (const ui::ControlRow& row : layout.controls) {
        QWidget* buddy = ui::BuddyOf(window, row.buddy);
        if (!buddy) continue;
        QLabel* label = window.*std::get<ui::Field<QLabel>>(row.field);
        label->setBuddy(buddy);
        buddy->setAccessibleName(label->text());
    }
    std::sort(stops.begin(), stops.end());
    std::vector<QWidget*> ordered;
    ordered.reserve(stops.size());
    for (const auto& stop : stops) ordered.push_back(stop.second);
    return ordered;
}

}  // namespace ui
