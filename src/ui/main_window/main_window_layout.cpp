#include "ui/main_window/main_window_layout.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <type_traits>

#include "core/calculators/fee_note.h"
#include "ui/fields/masked_date_edit.h"

namespace ui {
namespace {

constexpr int kNone = kNoTabStop;
// The tooltips of the fee note's boxes: what each one does, in short lines, since a plain-text
// tooltip does not wrap.
constexpr const char* kTipRfsg =
    "Rimborso forfettario delle spese generali sulle competenze:\n"
    "15% con le aliquote attuali, 12,5% con quelle del 2008";
constexpr const char* kTipImposta = "Ritenuta d'acconto del 20% e netto a pagare";
constexpr const char* kTipInversa =
    "Calcolo inverso: dal totale risale alle competenze,\n"
    "con il rimborso forfettario e senza spese imponibili;\n"
    "con \"Imposta\" il totale è il netto a pagare";
constexpr const char* kTipAttuali = core::calculators::kCurrentFeeRatesText;

// The tooltips of the late-payment boxes.
constexpr const char* kMoratori =
    "Interessi di mora per i ritardi di pagamento nelle transazioni commerciali "
    "(d.lgs. 231/2002): tasso BCE del semestre più 8 punti";
constexpr const char* kAnte2013 = "Contratto concluso fino al 31/12/2012: tasso BCE più 7 punti";
constexpr const char* kFestiviTip =
    "Sposta la scadenza che cade di sabato o in un giorno festivo al primo giorno utile "
    "(art. 155 c.p.c.)";
constexpr const char* kRitrosoTip = "Conta all'indietro dalla data, per i termini a ritroso";

// The member of MainWindow and its name, written once.

constexpr ControlRow kInteressi[] = {
    {&MainWindow::capitalLabel,
     "Label7",
     "Capitale",
     {0, 8, 38, 13},
     kNone,
     0,
     &MainWindow::capitalField},
    {&MainWindow::startDateLabel,
     "Label8",
     "Inizio",
     {3, 32, 24, 13},
     kNone,
     0,
     &MainWindow::startDateField},
    {&MainWindow::endDateLabel,
     "Label9",
     "Fine",
     {4, 57, 20, 13},
     kNone,
     0,
     &MainWindow::endDateField},
    {&MainWindow::interestLabel,
     "Label10",
     "Interessi",
     {3, 80, 39, 13},
     kNone,
     0,
     &MainWindow::interestField},
    {&MainWindow::totalLabel,
     "Label11",
     "Totale",
     {3, 104, 30, 13},
     kNone,
     0,
     &MainWindow::totalField},
    {&MainWindow::capitalField, "ECapitale", "0", {48, 8, 121, 21}, 0},
    {&MainWindow::startDateField, "EInizio", nullptr, {48, 32, 121, 21}, 1},
    {&MainWindow::endDateField, "EFine", nullptr, {48, 56, 121, 21}, 2},
    {&MainWindow::interestField, "EInteressi", "0", {48, 80, 121, 21}, 3, kSilverBackground},
    {&MainWindow::totalField, "Etotale", "0", {48, 104, 121, 21}, 4, kSilverBackground},
    {&MainWindow::computeInterestButton, "BCalcola", "Calcola", {2, 135, 60, 25}, 5},
    {&MainWindow::carryTotalBox,
     "CBRiporto",
     "Riporto",
     {67, 138, 55, 17},
     6,
     0,
     {},
     nullptr,
     "Il totale diventa il capitale del calcolo seguente"},
    {&MainWindow::interestSummaryBox,
     "CBRiepilogo",
     "Riepilogo",
     {126, 138, 97, 17},
     7,
     0,
     {},
     nullptr,
     "Scrive il calcolo, periodo per periodo, nei Riepiloghi"},
    // Beside the capital and the start date, where the tab has room.
    {&MainWindow::latePaymentBox,
     "CBMoratori",
     "Moratori",
     {174, 10, 70, 17},
     8,
     0,
     {},
     nullptr,
     kMoratori},
    {&MainWindow::before2013Box,
     "CBAnte2013",
     "ante 2013",
     {174, 34, 70, 17},
     9,
     kDisabled,
     {},
     nullptr,
     kAnte2013},
};

constexpr ControlRow kCambio[] = {
    {&MainWindow::lireLabel, "Label4", "Lire", {10, 0, 17, 13}, kNone, 0, &MainWindow::lireField},
    {&MainWindow::euroLabel, "Label5", "Euro", {7, 40, 22, 13}, kNone, 0, &MainWindow::euroField},
    {&MainWindow::enterHintLabel,
     "Label6",
     "Premere INVIO per il calcolo",
     {21, 88, 133, 13},
     kNone},
    {&MainWindow::lireField, "Edit2", "0", {7, 16, 121, 21}, 0},
    {&MainWindow::euroField, "Edit3", "0", {7, 56, 121, 21}, 1},
    {&MainWindow::showSummariesButton, "SpeedButton1", "Riepiloghi", {8, 105, 169, 25}, kNone},
};

constexpr ControlRow kCalcolaDate[] = {
    {&MainWindow::deadlineStartPicker, "DTP3", nullptr, {0, 24, 97, 21}, 4, 0, {}, "Data iniziale"},
    {&MainWindow::deadlineDaysField, "Edit1", "0", {104, 24, 57, 21}, 0, 0, {}, "Giorni"},
    {&MainWindow::suspensionBox,
     "CheckBox1",
     "Ferie",
     {16, 67, 46, 17},
     1,
     kChecked,
     {},
     nullptr,
     "Salta i giorni della sospensione feriale dei termini"},
    {&MainWindow::extraDayBox,
     "CheckBox2",
     "Liberi",
     {69, 69, 49, 17},
     2,
     0,
     {},
     nullptr,
     "Giorni liberi: aggiunge un giorno alla scadenza"},
    {&MainWindow::carryDeadlineBox,
     "CheckBox3",
     "Riporta",
     {120, 69, 58, 17},
     5,
     kChecked,
     {},
     nullptr,
     "Riporta la scadenza nella data iniziale"},
    {&MainWindow::computeDeadlineButton, "Button1", "Calcola", {64, 104, 75, 25}, 3},
    // In the free strip above the date, in the columns of "Ferie" and "Riporta".
    {&MainWindow::skipHolidaysBox,
     "CBFestivi",
     "Festivi",
     {16, 3, 60, 17},
     6,
     0,
     {},
     nullptr,
     kFestiviTip},
    {&MainWindow::backwardBox,
     "CBRitroso",
     "A ritroso",
     {120, 3, 75, 17},
     7,
     0,
     {},
     nullptr,
     kRitrosoTip},
};

constexpr ControlRow kFattura[] = {
    {&MainWindow::feesLabel,
     "Label1",
     "Competenze",
     {9, 5, 59, 13},
     kNone,
     0,
     &MainWindow::feesField},
    {&MainWindow::exemptExpensesLabel,
     "Label2",
     "Spese Esenti",
     {8, 48, 62, 13},
     kNone,
     0,
     &MainWindow::exemptExpensesField},
    {&MainWindow::taxableExpensesLabel,
     "Label3",
     "Spese Imponibili",
     {8, 88, 76, 13},
     kNone,
     0,
     &MainWindow::taxableExpensesField},
    {&MainWindow::inverseTotalLabel,
     "LBTotale",
     "Totale",
     {8, 126, 30, 13},
     kNone,
     kHidden,
     &MainWindow::inverseTotalField},
    {&MainWindow::feesField, "ECompetenze", "0", {9, 22, 121, 21}, 0},
    {&MainWindow::exemptExpensesField, "EspeseE", "0", {8, 62, 121, 21}, 1},
    {&MainWindow::taxableExpensesField, "EspeseI", "0", {8, 103, 121, 21}, 2},
    {&MainWindow::flatReimbursementBox,
     "CBRFSG",
     "RFSG",
     {136, 64, 65, 17},
     3,
     kChecked,
     {},
     nullptr,
     kTipRfsg},
    {&MainWindow::withholdingTaxBox,
     "CBImposta",
     "Imposta",
     {136, 27, 65, 17},
     4,
     0,
     {},
     nullptr,
     kTipImposta},
    {&MainWindow::computeFeeNoteButton, "Button2", "Calcola", {144, 132, 75, 25}, 5},
    {&MainWindow::inverseBox,
     "CBINV",
     "Inversa",
     {136, 104, 97, 17},
     6,
     0,
     {},
     nullptr,
     kTipInversa},
    {&MainWindow::inverseTotalField, "ETotaleInv", "0", {7, 139, 121, 21}, 7, kHidden},
    // Ticked at start: today's note is the one to send.
    {&MainWindow::currentRatesBox,
     "CBAttuali",
     "Aliquote attuali",
     {136, 5, 100, 17},
     8,
     kChecked,
     {},
     nullptr,
     kTipAttuali},
};

constexpr std::array kOuterPages = {
    PageLayout{&MainWindow::interestPage, "TabSheet1", "Interessi", kInteressi},
    PageLayout{&MainWindow::conversionAndDatesPage, "TabSheet3", "Cambio e Date", {}},
    PageLayout{&MainWindow::feeNotePage, "TabSheet2", "Fattura", kFattura},
    PageLayout{&MainWindow::infoPage, "TabSheet4", "info", {}},
};

constexpr std::array kInnerPages = {
    PageLayout{&MainWindow::conversionPage, "TabSheet5", "Cambio", kCambio},
    PageLayout{&MainWindow::deadlinePage, "TabSheet6", "Calcola Date", kCalcolaDate},
};

}  // namespace

QWidget* ControlOf(const MainWindow& window, const ControlRow& row) {
    return std::visit([&window](auto field) -> QWidget* { return window.*field; }, row.field);
}

QWidget* BuddyOf(const MainWindow& window, const BuddyField& buddy) {
    return std::visit(
        [&window](auto field) -> QWidget* {
            if constexpr (std::is_same_v<decltype(field), std::monostate>)
                return nullptr;
            else
                return window.*field;
        },
        buddy);
}

std::span<const PageLayout> OuterPages() {
    return kOuterPages;
}
std::span<const PageLayout> InnerPages() {
    return kInnerPages;
}

}  // namespace ui
