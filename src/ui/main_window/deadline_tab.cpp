#include "ui/main_window/deadline_tab.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QUuid>
#include <string>
#include <vector>

#include "core/calculators/deadline.h"
#include "core/calendar/dates.h"
#include "files/calendar_file.h"
#include "ui/app/handler_errors.h"
#include "ui/app/message_box.h"
#include "ui/app/ui_errors.h"
#include "ui/fields/file_dialogs.h"
#include "ui/fields/key_filter.h"
#include "ui/summaries/summary_log.h"

namespace {

constexpr const char* kFestiviTip =
    "Sposta la scadenza che cade di sabato o in un giorno festivo al primo giorno utile, "
    "o al precedente con «A ritroso» (art. 155 c.p.c.)";
constexpr const char* kLiberiTip = "Conta un giorno in più (all'indietro con «A ritroso»)";
constexpr const char* kRitrosoTip = "Conta all'indietro dalla data, per i termini a ritroso";
constexpr const char* kMesiTip =
    "Il numero è di mesi: il termine scade nel giorno corrispondente (art. 155 c.p.c., 2° comma)";
constexpr const char* kRomaTip =
    "Il 29 giugno è festivo (ufficio giudiziario di Roma, D.P.R. 792/1985)";
constexpr const char* kRiepilogoTip = "Scrive il calcolo della scadenza nei Riepiloghi";

// Reminders a week and a day before the deadline.
constexpr int kAlarmDaysBefore[] = {7, 1};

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
         kLiberiTip},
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
        // In the free strip between the date and the boxes, in the columns of "Ferie", "Liberi"
        // and "Riporta".
        {&DeadlineTab::monthsBox_, "CBMesi", "Mesi", {16, 46, 50, 17}, 8, 0, {}, nullptr, kMesiTip},
        {&DeadlineTab::romeBox_,
         "CBRoma",
         "Roma",
         {69, 46, 50, 17},
         9,
         kDisabled,
         {},
         nullptr,
         kRomaTip},
        {&DeadlineTab::summaryBox_,
         "CBRiepilogoDate",
         "Riepilogo",
         {120, 46, 75, 17},
         10,
         0,
         {},
         nullptr,
         kRiepilogoTip},
    };
    return kRows;
}

const PageDesign& DeadlineTab::Page() {
    static const std::vector<ControlDesign> controls = DesignOf(Rows());
    static const PageDesign page{"TabSheet6", "Calcola Date", controls};
    return page;
}

DeadlineTab::DeadlineTab(QWidget* parent)
    : CalculatorTab(parent),
      calendarDialog_(std::make_unique<FileDialogSettings>(QFileDialog::AcceptSave,
                                                           QStringLiteral("Calendario|*.ics"),
                                                           QString(), QStringLiteral("ics"))) {
    tabStops_ = PopulatePage(*this, this, Rows(), Page().controls);
    ConnectHandlers();
}

DeadlineTab::~DeadlineTab() = default;

void DeadlineTab::ConnectHandlers() {
    ConnectHandler(computeDeadlineButton_, &QPushButton::clicked, this,
                   [this] { ComputeDeadline(); });
    ConnectHandler(skipHolidaysBox_, &QCheckBox::toggled, this, [this] { FestiviToggled(); });
    ComputeOnEnter({deadlineDaysField_}, computeDeadlineButton_);
    // Enter in the start date computes too, as in the days field.
    KeyPressFilter::Install(deadlineStartPicker_, [this](char& key) {
        if (key != kCarriageReturn) return;
        key = 0;
        computeDeadlineButton_->click();
    });
}

void DeadlineTab::FestiviToggled() {
    romeBox_->setEnabled(skipHolidaysBox_->isChecked());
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
    fields.months = monthsBox_->isChecked();
    fields.rome = romeBox_->isChecked();
    // The picker's text, not its date: a typed day that does not exist stays in the text and
    // is refused, instead of counting from the date the picker had before.
    const std::string start = ToCore(deadlineStartPicker_->text());
    const std::string days = ToCore(deadlineDaysField_->text());
    fields.start = start;
    fields.days = days;
    const core::calculators::DeadlineShown deadline = core::calculators::ShowDeadline(fields);
    if (summaryBox_->isChecked()) {
        AppendSummaryLines(Summaries(), deadline.summaryLines);
        Summaries().ShowSummaries();
    }
    const int pressed =
        ShowMessageBox(QMessageBox::NoIcon, FromCore(deadline.message),
                       {{QStringLiteral("Calendario…"), QStringLiteral("BCalendario")}});
    if (carryDeadlineBox_->isChecked()) deadlineStartPicker_->setDate(DateOf(deadline.day));
    if (pressed == 0) SaveCalendarFile(deadline);
}

void DeadlineTab::SaveCalendarFile(const core::calculators::DeadlineShown& deadline) {
    const QDate day = DateOf(deadline.day);
    // The folder chosen last, with the name of this deadline.
    const QString name = QStringLiteral("scadenza-%1.ics").arg(day.toString(u"yyyy-MM-dd"));
    const QString folder = calendarDialog_->fileName.isEmpty()
                               ? QString()
                               : QFileInfo(calendarDialog_->fileName).absolutePath();
    calendarDialog_->fileName = folder.isEmpty() ? name : QDir(folder).filePath(name);
    const std::optional<QString> path = calendarDialog_->Execute(window());
    if (!path) return;

    files::AllDayEvent event;
    event.year = day.year();
    event.month = day.month();
    event.day = day.day();
    event.summary = deadline.calendarSummary;
    event.description = deadline.calendarDescription;
    event.uid = ToCore(QUuid::createUuid().toString(QUuid::WithoutBraces)) + "@calcolina";
    event.stampUtc = QDateTime::currentSecsSinceEpoch();
    event.alarmDaysBefore.assign(std::begin(kAlarmDaysBefore), std::end(kAlarmDaysBefore));
    const std::string text = files::CalendarFileText(event);
    // Written aside and put in place whole, so that a failure leaves any older file as it was.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        throw FileError(QStringLiteral("Impossibile scrivere il file %1").arg(*path).toStdString());
    }
}

}  // namespace ui
