#include "ui/main_window_layout.h"

#include <array>

namespace ui {
namespace {

using K = ControlKind;
constexpr int kNone = kNoTabStop;

constexpr ControlRow kInteressi[] = {
    {"Label7", K::Label, "Capitale", 0, 8, 38, 13, kNone, 0, "ECapitale", nullptr},
    {"Label8", K::Label, "Inizio", 3, 32, 24, 13, kNone, 0, "EInizio", nullptr},
    {"Label9", K::Label, "Fine", 4, 57, 20, 13, kNone, 0, "EFine", nullptr},
    {"Label10", K::Label, "Interessi", 3, 80, 39, 13, kNone, 0, "EInteressi", nullptr},
    {"Label11", K::Label, "Totale", 3, 104, 30, 13, kNone, 0, "Etotale", nullptr},
    {"ECapitale", K::Edit, "0", 48, 8, 121, 21, 0, 0, nullptr, nullptr},
    {"EInizio", K::MaskedDateEdit, nullptr, 48, 32, 121, 21, 1, 0, nullptr, nullptr},
    {"EFine", K::MaskedDateEdit, nullptr, 48, 56, 121, 21, 2, 0, nullptr, nullptr},
    {"EInteressi", K::Edit, "0", 48, 80, 121, 21, 3, kSilverBackground, nullptr, nullptr},
    {"Etotale", K::Edit, "0", 48, 104, 121, 21, 4, kSilverBackground, nullptr, nullptr},
    {"BCalcola", K::PushButton, "Calcola", 2, 135, 60, 25, 5, 0, nullptr, nullptr},
    {"CBRiporto", K::CheckBox, "Riporto", 67, 138, 55, 17, 6, 0, nullptr, nullptr},
    {"CBRiepilogo", K::CheckBox, "Riepilogo", 126, 138, 97, 17, 7, 0, nullptr, nullptr},
};

constexpr ControlRow kCambio[] = {
    {"Label4", K::Label, "Lire", 10, 0, 17, 13, kNone, 0, "Edit2", nullptr},
    {"Label5", K::Label, "Euro", 7, 40, 22, 13, kNone, 0, "Edit3", nullptr},
    {"Label6", K::Label, "Premere INVIO per il calcolo", 21, 88, 133, 13, kNone, 0, nullptr,
     nullptr},
    {"Edit2", K::Edit, "0", 7, 16, 121, 21, 0, 0, nullptr, nullptr},
    {"Edit3", K::Edit, "0", 7, 56, 121, 21, 1, 0, nullptr, nullptr},
    {"SpeedButton1", K::SpeedButton, "Riepiloghi", 8, 105, 169, 25, kNone, 0, nullptr, nullptr},
};

constexpr ControlRow kCalcolaDate[] = {
    {"DTP3", K::DatePicker, nullptr, 0, 24, 97, 21, 4, 0, nullptr, "Data iniziale"},
    {"Edit1", K::Edit, "0", 104, 24, 57, 21, 0, 0, nullptr, "Giorni"},
    {"CheckBox1", K::CheckBox, "Ferie", 16, 67, 46, 17, 1, kChecked, nullptr, nullptr},
    {"CheckBox2", K::CheckBox, "Liberi", 69, 69, 49, 17, 2, 0, nullptr, nullptr},
    {"CheckBox3", K::CheckBox, "Riporta", 120, 69, 58, 17, 5, kChecked, nullptr, nullptr},
    {"Button1", K::PushButton, "Calcola", 64, 104, 75, 25, 3, 0, nullptr, nullptr},
};

constexpr ControlRow kFattura[] = {
    {"Label1", K::Label, "Competenze", 9, 5, 59, 13, kNone, 0, "ECompetenze", nullptr},
    {"Label2", K::Label, "Spese Esenti", 8, 48, 62, 13, kNone, 0, "EspeseE", nullptr},
    {"Label3", K::Label, "Spese Imponibili", 8, 88, 76, 13, kNone, 0, "EspeseI", nullptr},
    {"LBTotale", K::Label, "Totale", 8, 126, 30, 13, kNone, kHidden, "ETotaleInv", nullptr},
    {"ECompetenze", K::Edit, "0", 9, 22, 121, 21, 0, 0, nullptr, nullptr},
    {"EspeseE", K::Edit, "0", 8, 62, 121, 21, 1, 0, nullptr, nullptr},
    {"EspeseI", K::Edit, "0", 8, 103, 121, 21, 2, 0, nullptr, nullptr},
    {"CBRFSG", K::CheckBox, "RFSG", 136, 64, 65, 17, 3, kChecked, nullptr, nullptr},
    {"CBImposta", K::CheckBox, "Imposta", 136, 27, 65, 17, 4, 0, nullptr, nullptr},
    {"Button2", K::PushButton, "Calcola", 144, 132, 75, 25, 5, 0, nullptr, nullptr},
    {"CBINV", K::CheckBox, "Inversa", 136, 104, 97, 17, 6, 0, nullptr, nullptr},
    {"ETotaleInv", K::Edit, "0", 7, 139, 121, 21, 7, kHidden, nullptr, nullptr},
};

constexpr std::array kOuterPages = {
    PageLayout{"TabSheet1", "Interessi", kInteressi},
    PageLayout{"TabSheet3", "Cambio e Date", {}},
    PageLayout{"TabSheet2", "Fattura", kFattura},
    PageLayout{"TabSheet4", "info", {}},
};

constexpr std::array kInnerPages = {
    PageLayout{"TabSheet5", "Cambio", kCambio},
    PageLayout{"TabSheet6", "Calcola Date", kCalcolaDate},
};

}  // namespace

QFont DesignFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStretch(95);
    return font;
}

std::span<const PageLayout> OuterPages() {
    return kOuterPages;
}
std::span<const PageLayout> InnerPages() {
    return kInnerPages;
}

}  // namespace ui
