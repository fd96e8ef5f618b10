#include "ui/FrCalcolina.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/amount.h"
#include "core/dates.h"
#include "core/deadline.h"
#include "core/fee_note.h"
#include "core/legal_interest.h"
#include "core/lire_euro.h"
#include "ui/FrRiepiloghi.h"
#include "ui/beep.h"
#include "ui/calcolina_application.h"
#include "ui/handler_errors.h"
#include "ui/key_filter.h"
#include "ui/main_window_layout.h"
#include "ui/masked_date_edit.h"

TFCalcolina* FCalcolina = nullptr;

namespace {

constexpr char kCarriageReturn = 13;
constexpr int kPrecision = 10;
constexpr int kMoneyDecimals = 2;
constexpr int kLireDecimals = 0;

// The date picker leaves on Tab like the other controls, its day, month and year being reached
// with the arrow keys; a click selects the part under it, ready for the digit and arrow keys.
class DatePicker final : public QDateEdit {
  public:
    explicit DatePicker(QWidget* parent) : QDateEdit(parent) {
        lineEdit()->installEventFilter(this);
    }

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
                QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab &&
                                            !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        return QDateEdit::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
            // Once the click has placed the caret.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!lineEdit()->hasSelectedText()) setSelectedSection(currentSection());
                },
                Qt::QueuedConnection);
        }
        return QDateEdit::eventFilter(watched, event);
    }
};

// Tabs as wide as their captions plus a small margin, so that the four tabs fit the designed
// window width side by side.
class CompactTabStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
            case PM_TabBarTabHSpace:
                return 12;
            case PM_TabBarTabVSpace:
                return 6;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// The application-wide cursor is one shape, like a screen setting: it replaces the shape in
// force rather than stacking overrides.
void SetScreenCursor(Qt::CursorShape shape) {
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
}

// The hourglass for the time of a computation; the arrow afterwards, failed or not.
class HourglassCursor {
  public:
    HourglassCursor() { SetScreenCursor(Qt::WaitCursor); }
    ~HourglassCursor() { SetScreenCursor(Qt::ArrowCursor); }
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

QString FromCore(const std::string& text) {
    return QString::fromStdString(text);
}

// Amount text of a field, grouping points removed; the error quotes the text without them.
calc::Amount ReadAmount(const QLineEdit* field) {
    return calc::ParseAmount(calc::StripDots(field->text().toStdString()));
}

QString FormatMoney(calc::Working value) {
    return FromCore(calc::FormatNumber(value, kPrecision, kMoneyDecimals));
}

calc::DayNumber DayOf(QDate date) {
    return calc::ToDayNumber({date.year(), date.month(), date.day()});
}

QDate DateOf(calc::DayNumber day) {
    const calc::Ymd ymd = calc::FromDayNumber(day);
    return QDate(ymd.year, ymd.month, ymd.day);
}

void AppendSummaryLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) FRiepiloghi->AppendSummaryLine(FromCore(line));
}

QWidget* CreateControl(const ui::ControlRow& row, QWidget* page) {
    const QString caption = row.caption ? QString::fromUtf8(row.caption) : QString();
    QWidget* control = nullptr;
    switch (row.kind) {
        case ui::ControlKind::Label: {
            auto* label = new QLabel(caption, page);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            control = label;
            break;
        }
        case ui::ControlKind::Edit: {
            auto* edit = new QLineEdit(caption, page);
            if (row.flags & ui::kSilverBackground) {
                QPalette palette = edit->palette();
                palette.setColor(QPalette::Base, ui::kSilver);
                edit->setPalette(palette);
            }
            control = edit;
            break;
        }
        case ui::ControlKind::MaskedDateEdit:
            control = new MaskedDateEdit(page);
            break;
        case ui::ControlKind::CheckBox: {
            auto* box = new QCheckBox(caption, page);
            box->setChecked(row.flags & ui::kChecked);
            control = box;
            break;
        }
        case ui::ControlKind::PushButton:
            control = new QPushButton(caption, page);
            break;
        case ui::ControlKind::SpeedButton: {
            auto* button = new QToolButton(page);
            button->setText(caption);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setAutoRaise(false);
            // Clicking it leaves the focus where the user was typing.
            button->setFocusPolicy(Qt::NoFocus);
            control = button;
            break;
        }
        case ui::ControlKind::DatePicker: {
            auto* picker = new DatePicker(page);
            picker->setCalendarPopup(true);
            picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            picker->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
            control = picker;
            break;
        }
    }
    control->setObjectName(QString::fromLatin1(row.name));
    control->setGeometry(row.left, row.top, row.width, row.height);
    if (!caption.isEmpty()) control->setAccessibleName(caption);
    if (row.accessibleName) control->setAccessibleName(QString::fromUtf8(row.accessibleName));
    if (row.flags & ui::kHidden) control->hide();
    return control;
}

// Places the page's controls and returns its tab stops in tab order.
std::vector<QWidget*> PopulatePage(QWidget* page, const ui::PageLayout& layout) {
    std::vector<std::pair<int, QWidget*>> stops;
    std::vector<std::pair<QLabel*, const char*>> labels;
    for (const ui::ControlRow& row : layout.controls) {
        QWidget* control = CreateControl(row, page);
        if (row.tabOrder != ui::kNoTabStop) stops.emplace_back(row.tabOrder, control);
        if (row.buddy) labels.emplace_back(static_cast<QLabel*>(control), row.buddy);
    }
    for (const auto& [label, buddyName] : labels) {
        auto* buddy = page->findChild<QWidget*>(QString::fromLatin1(buddyName));
        label->setBuddy(buddy);
        buddy->setAccessibleName(label->text());
    }
    std::sort(stops.begin(), stops.end());
    std::vector<QWidget*> ordered;
    for (const auto& stop : stops) ordered.push_back(stop.second);
    return ordered;
}

// A page's single control fills it and follows its size.
void Fill(QWidget* page, QWidget* control) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
}

template <class T>
T* Find(const QObject* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(found, "TFCalcolina", name);
    return found;
}

}  // namespace

TFCalcolina::TFCalcolina(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FCalcolina"));
    setWindowTitle(QStringLiteral("Calcolina"));
    setFont(ui::DesignFont());
    // Silver window and tab sheets; the style draws tabs and buttons in the button colour.
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, ui::kSilver);
    windowPalette.setColor(QPalette::Button, ui::kSilver);
    setPalette(windowPalette);
    setAutoFillBackground(true);

    CreateControls();
    BindControls();
    ConnectHandlers();

    resize(ui::kMainWindowClientSize);
    move(ui::kMainWindowPosition);
}

void TFCalcolina::CreateControls() {
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(this);
    auto* outer = new QTabWidget(this);
    outer->setObjectName(QStringLiteral("PageControl1"));
    outer->tabBar()->setStyle(tabStyle);
    Fill(this, outer);
    std::vector<QWidget*> tabStops;
    const auto addPages = [&tabStops](QTabWidget* tabs, std::span<const ui::PageLayout> pages,
                                      const char* startPage) {
        for (const ui::PageLayout& layout : pages) {
            auto* page = new QWidget;
            page->setObjectName(QString::fromLatin1(layout.name));
            page->setAutoFillBackground(true);
            tabs->addTab(page, QString::fromUtf8(layout.caption));
            const std::vector<QWidget*> stops = PopulatePage(page, layout);
            tabStops.insert(tabStops.end(), stops.begin(), stops.end());
        }
        tabs->setCurrentWidget(tabs->findChild<QWidget*>(QString::fromLatin1(startPage)));
    };
    addPages(outer, ui::OuterPages(), ui::kOuterStartPage);

    auto* inner = new QTabWidget;
    inner->setObjectName(QStringLiteral("PageControl2"));
    inner->tabBar()->setStyle(tabStyle);
    Fill(outer->findChild<QWidget*>(QStringLiteral("TabSheet3")), inner);
    addPages(inner, ui::InnerPages(), ui::kInnerStartPage);

    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setAccessibleName(QStringLiteral("info"));
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Fill(outer->findChild<QWidget*>(QStringLiteral("TabSheet4")), memo);
    tabStops.push_back(memo);

    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);
}

void TFCalcolina::BindControls() {
    PageControl1 = Find<QTabWidget>(this, "PageControl1");
    TabSheet1 = Find<QWidget>(this, "TabSheet1");
    TabSheet3 = Find<QWidget>(this, "TabSheet3");
    Label7 = Find<QLabel>(this, "Label7");
    ECapitale = Find<QLineEdit>(this, "ECapitale");
    Label8 = Find<QLabel>(this, "Label8");
    EInizio = Find<MaskedDateEdit>(this, "EInizio");
    Label9 = Find<QLabel>(this, "Label9");
    EFine = Find<MaskedDateEdit>(this, "EFine");
    Label10 = Find<QLabel>(this, "Label10");
    EInteressi = Find<QLineEdit>(this, "EInteressi");
    Label11 = Find<QLabel>(this, "Label11");
    Etotale = Find<QLineEdit>(this, "Etotale");
    BCalcola = Find<QPushButton>(this, "BCalcola");
    CBRiporto = Find<QCheckBox>(this, "CBRiporto");
    PageControl2 = Find<QTabWidget>(this, "PageControl2");
    TabSheet5 = Find<QWidget>(this, "TabSheet5");
    TabSheet6 = Find<QWidget>(this, "TabSheet6");
    Edit1 = Find<QLineEdit>(this, "Edit1");
    CheckBox1 = Find<QCheckBox>(this, "CheckBox1");
    CheckBox2 = Find<QCheckBox>(this, "CheckBox2");
    Button1 = Find<QPushButton>(this, "Button1");
    DTP3 = Find<QDateEdit>(this, "DTP3");
    Edit2 = Find<QLineEdit>(this, "Edit2");
    Edit3 = Find<QLineEdit>(this, "Edit3");
    CBRiepilogo = Find<QCheckBox>(this, "CBRiepilogo");
    TabSheet2 = Find<QWidget>(this, "TabSheet2");
    ECompetenze = Find<QLineEdit>(this, "ECompetenze");
    EspeseE = Find<QLineEdit>(this, "EspeseE");
    EspeseI = Find<QLineEdit>(this, "EspeseI");
    Label1 = Find<QLabel>(this, "Label1");
    Label2 = Find<QLabel>(this, "Label2");
    Label3 = Find<QLabel>(this, "Label3");
    CBRFSG = Find<QCheckBox>(this, "CBRFSG");
    CBImposta = Find<QCheckBox>(this, "CBImposta");
    Button2 = Find<QPushButton>(this, "Button2");
    Label4 = Find<QLabel>(this, "Label4");
    Label5 = Find<QLabel>(this, "Label5");
    Label6 = Find<QLabel>(this, "Label6");
    SpeedButton1 = Find<QToolButton>(this, "SpeedButton1");
    CheckBox3 = Find<QCheckBox>(this, "CheckBox3");
    TabSheet4 = Find<QWidget>(this, "TabSheet4");
    Memo1 = Find<QPlainTextEdit>(this, "Memo1");
    CBINV = Find<QCheckBox>(this, "CBINV");
    ETotaleInv = Find<QLineEdit>(this, "ETotaleInv");
    LBTotale = Find<QLabel>(this, "LBTotale");
}

void TFCalcolina::ConnectHandlers() {
    ui::ConnectHandler(BCalcola, &QPushButton::clicked, this, [this] { BCalcolaClick(); });
    ui::ConnectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::ConnectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Every change of the box, by click, key or screen reader, switches the mode.
    ui::ConnectHandler(CBINV, &QCheckBox::toggled, this, [this] { CBINVClick(); });
    ui::ConnectHandler(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    for (QWidget* field : std::initializer_list<QWidget*>{
             ECapitale, EInizio, EFine, Edit1, ECompetenze, EspeseE, EspeseI, ETotaleInv})
        ui::KeyPressFilter::Install(
            field, [this](QObject* sender, char& key) { Solonumeri(sender, key); });
    ui::KeyPressFilter::Install(Edit2,
                                [this](QObject* sender, char& key) { Edit2KeyPress(sender, key); });
    ui::KeyPressFilter::Install(Edit3,
                                [this](QObject* sender, char& key) { Edit3KeyPress(sender, key); });
}

void TFCalcolina::FormCreate() {
    DTP3->setDate(QDate::currentDate());
}

void TFCalcolina::FormClose(CloseAction& action) {
    action = CloseAction::Free;
    FCalcolina = nullptr;
    FRiepiloghi = nullptr;
}

void TFCalcolina::closeEvent(QCloseEvent* event) {
    CloseAction action = CloseAction::Hide;
    FormClose(action);
    if (action == CloseAction::None) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the program, whatever else the action says; the program
    // entry then destroys both windows.
    QCoreApplication::quit();
}

void TFCalcolina::Solonumeri(QObject* /*sender*/, char& key) {
    if (!ui::ApplyNumericKeyRule(key)) ui::SystemBeep();
}

void TFCalcolina::BCalcolaClick() {
    const HourglassCursor hourglass;
    const int todayYear = QDate::currentDate().year();
    const calc::DayNumber start =
        calc::ParseDateText(EInizio->maskedText().toStdString(), todayYear);
    const calc::DayNumber end = calc::ParseDateText(EFine->maskedText().toStdString(), todayYear);
    const calc::PeriodDays days = calc::CountPeriodDays(start, end);
    const calc::Amount capital = ReadAmount(ECapitale);
    EInteressi->setText(FormatMoney(calc::InterestValue(capital, days)));
    // The total adds the interest as shown, rounded to the cent.
    const calc::Amount interest = ReadAmount(EInteressi);
    Etotale->setText(FormatMoney(calc::TotalValue(interest, capital)));
    if (CBRiepilogo->isChecked()) {
        AppendSummaryLines(calc::InterestSummaryLines({
            .capitalText = ECapitale->text().toStdString(),
            .startText = EInizio->maskedText().toStdString(),
            .endText = EFine->maskedText().toStdString(),
            .interestText = EInteressi->text().toStdString(),
            .totalText = Etotale->text().toStdString(),
            .capital = capital,
            .days = days,
        }));
        FRiepiloghi->ShowSummaries();
    }
    if (CBRiporto->isChecked()) ECapitale->setText(Etotale->text());
}

void TFCalcolina::Button2Click() {
    // Every field is read, in both modes, before anything is appended.
    calc::FeeNoteInput input;
    input.fees = ReadAmount(ECompetenze);
    input.exemptExpenses = ReadAmount(EspeseE);
    input.taxableExpenses = ReadAmount(EspeseI);
    if (CBINV->isChecked()) input.total = ReadAmount(ETotaleInv);
    input.flatReimbursement = CBRFSG->isChecked();
    input.withholdingTax = CBImposta->isChecked();
    input.inverse = CBINV->isChecked();
    const calc::FeeNote note = calc::ComputeFeeNote(input);
    AppendSummaryLines(calc::FeeNoteLines(note));
    FRiepiloghi->ShowSummaries();
}

void TFCalcolina::CBINVClick() {
    CBRFSG->setChecked(true);
    // Flipped, not derived from CBINV: each click swaps the two sets of controls.
    for (QWidget* control : {static_cast<QWidget*>(EspeseI), static_cast<QWidget*>(CBRFSG),
                             static_cast<QWidget*>(LBTotale), static_cast<QWidget*>(ETotaleInv)})
        control->setHidden(!control->isHidden());
}

void TFCalcolina::Edit2KeyPress(QObject* /*sender*/, char& key) {
    ui::ApplyNumericKeyRule(key);
    if (key != kCarriageReturn) return;
    const calc::Amount lire = ReadAmount(Edit2);
    Edit3->setText(FormatMoney(calc::LireToEuro(lire)));
    FRiepiloghi->AppendSummaryLine(QString());
    FRiepiloghi->AppendSummaryLine(
        FromCore(calc::LireToEuroLine(Edit2->text().toStdString(), Edit3->text().toStdString())));
}

void TFCalcolina::Edit3KeyPress(QObject* /*sender*/, char& key) {
    ui::ApplyNumericKeyRule(key);
    if (key != kCarriageReturn) return;
    const calc::Amount euro = ReadAmount(Edit3);
    Edit2->setText(FromCore(calc::FormatNumber(calc::EuroToLire(euro), kPrecision, kLireDecimals)));
    FRiepiloghi->AppendSummaryLine(QString());
    FRiepiloghi->AppendSummaryLine(
        FromCore(calc::EuroToLireLine(Edit3->text().toStdString(), Edit2->text().toStdString())));
}

void TFCalcolina::Button1Click() {
    const calc::DayNumber start = DayOf(DTP3->date());
    const std::int32_t days = calc::ParseInteger(Edit1->text().toStdString());
    const calc::DayNumber deadline =
        calc::ComputeDeadline(start, days, CheckBox1->isChecked(), CheckBox2->isChecked());
    CalcolinaApplication::ShowMessage(FromCore(calc::LongItalianDate(deadline)));
    if (CheckBox3->isChecked()) DTP3->setDate(DateOf(deadline));
}

void TFCalcolina::SpeedButton1Click() {
    FRiepiloghi->ShowSummaries();
}
