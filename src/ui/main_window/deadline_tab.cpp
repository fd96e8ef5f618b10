#include "ui/main_window/deadline_tab.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "core/calculators/deadline.h"
#include "core/calendar/dates.h"
#include "ui/app/calcolina_application.h"
#include "ui/app/handler_errors.h"

namespace {

constexpr const char* kFestiviTip =
    "Sposta la scadenza che cade di sabato o in un giorno festivo al primo giorno utile "
    "(art. 155 c.p.c.)";
constexpr const char* kRitrosoTip = "Conta all'indietro dalla data, per i termini a ritroso";

QDate DateOf(core::calendar::DayNumber day) {
    const core::calendar::Ymd ymd = core::calendar::FromDayNumber(day);
    return QDate(ymd.year, ymd.month, ymd.day);
}

}  // namespace

namespace ui {

std::span<const ControlRow<DeadlineTab>> DeadlineTab::Rows() {
    // The member and its name, written once.
    static constexpr ControlRow<DeadlineTab> kRows[] = {
        {&DeadlineTab::deadlineStartPicker_,
         "DTP3",
         nullptr,
         {0, 24, 97, 21},
         4,
         0,
         {},
         "Data iniziale"},
        {&DeadlineTab::deadlineDaysField_, "Edit1", "0", {104, 24, 57, 21}, 0, 0, {}, "Giorni"},
        {&DeadlineTab::suspensionBox_,
         "CheckBox1",
         "Ferie",
         {16, 67, 46, 17},
         1,
         kChecked,
         {},
         nullptr,
         "Salta i giorni della sospensione feriale dei termini"},
        {&DeadlineTab::extraDayBox_,
         "CheckBox2",
         "Liberi",
         {69, 69, 49, 17},
         2,
         0,
         {},
         nullptr,
         "Giorni liberi: aggiunge un giorno alla scadenza"},
        {&DeadlineTab::carryDeadlineBox_,
         "CheckBox3",
         "Riporta",
         {120, 69, 58, 17},
         5,
         kChecked,
         {},
         nullptr,
         "Riporta la scadenza nella data iniziale"},
        {&DeadlineTab::computeDeadlineButton_, "Button1", "Calcola", {64, 104, 75, 25}, 3},
        // In the free strip above the date, in the columns of "Ferie" and "Riporta".
        {&DeadlineTab::skipHolidaysBox_,
         "CBFestivi",
         "Festivi",
         {16, 3, 60, 17},
         6,
         0,
         {},
         nullptr,
         kFestiviTip},
        {&DeadlineTab::backwardBox_,
         "CBRitroso",
         "A ritroso",
         {120, 3, 75, 17},
         7,
         0,
         {},
         nullptr,
         kRitrosoTip},
    };
    return kRows;
}

const PageDesign& DeadlineTab::Page() {
    static const std::vector<ControlDesign> controls = DesignOf(Rows());
    static const PageDesign page{"TabSheet6", "Calcola Date", controls};
    return page;
}

DeadlineTab::DeadlineTab(QWidget* parent) : CalculatorTab(parent) {
    tabStops_ = PopulatePage(*this, this, Rows(), Page().controls);
    ConnectHandlers();
}

void DeadlineTab::ConnectHandlers() {
    ConnectHandler(computeDeadlineButton_, &QPushButton::clicked, this,
                   [this] { ComputeDeadline(); });
    ComputeOnEnter({deadlineDaysField_}, computeDeadlineButton_);
}

void DeadlineTab::ShowTodayAsStart() {
    deadlineStartPicker_->setDate(QDate::currentDate());
}

void DeadlineTab::ComputeDeadline() {
    core::calculators::DeadlineFields fields;
    fields.skipSuspension = suspensionBox_->isChecked();
    fields.extraDay = extraDayBox_->isChecked();
    fields.skipHolidays = skipHolidaysBox_->isChecked();
    fields.backward = backwardBox_->isChecked();
    // The picker's text, not its date: a typed day that does not exist stays in the text and
    // is refused, instead of counting from the date the picker had before.
    const std::string start = ToCore(deadlineStartPicker_->text());
    const std::string days = ToCore(deadlineDaysField_->text());
    fields.start = start;
    fields.days = days;
    const core::calculators::DeadlineShown deadline = core::calculators::ShowDeadline(fields);
    CalcolinaApplication::ShowMessage(FromCore(deadline.message));
    if (carryDeadlineBox_->isChecked()) deadlineStartPicker_->setDate(DateOf(deadline.day));
}

}  // namespace ui
