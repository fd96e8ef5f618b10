#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <span>
#include <vector>

#include "ui/app/handler_errors.h"
#include "ui/debt_statement/debt_statement_window.h"
#include "ui/fields/empty_paste.h"
#include "ui/look/compact_tab_style.h"
#include "ui/look/design_font.h"
#include "ui/look/design_palette.h"
#include "ui/main_window/calculator_tab.h"
#include "ui/main_window/conversion_tab.h"
#include "ui/main_window/deadline_tab.h"
#include "ui/main_window/fee_note_tab.h"
#include "ui/main_window/info_notes.h"
#include "ui/main_window/interest_tab.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/summaries/summary_log.h"

namespace {

// The "info" memo takes a paste as the summaries do (ui::IsEmptyPaste).
class InfoMemo final : public QPlainTextEdit {
  protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (ui::IsEmptyPaste(source)) return;
        QPlainTextEdit::insertFromMimeData(source);
    }
};

// A page's single control fills it and follows its size.
void Fill(QWidget* page, QWidget* control) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
}

// Adds the pages to the tab widget, each named and captioned as its design, the designs in the
// same order, says.
void AddPages(QTabWidget* tabs, const std::vector<QWidget*>& pages,
              std::span<const ui::PageDesign> designs, std::size_t startPage) {
    for (std::size_t i = 0; i < designs.size(); ++i) {
        QWidget* page = pages.at(i);
        page->setObjectName(QString::fromLatin1(designs[i].name));
        page->setAutoFillBackground(true);
        tabs->addTab(page, QString::fromUtf8(designs[i].caption));
    }
    tabs->setCurrentWidget(pages.at(startPage));
}

}  // namespace

namespace ui {

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FCalcolina"));
    setWindowTitle(QStringLiteral("Calcolina"));
    setFont(DesignFont());
    // Silver window and tab sheets with black text, whatever colours the desktop theme gives.
    setPalette(DesignPalette());
    setAutoFillBackground(true);

    CreateControls();
    ConnectHandlers();
    infoNotes_ = std::make_unique<InfoNotes>(infoText_, InfoNotes::DefaultFilePath(),
                                             &InfoNotes::ShowWarning);

    resize(kMainWindowClientSize);
    move(kMainWindowPosition);
}

void MainWindow::CreateControls() {
    auto* tabStyle = new CompactTabStyle(QApplication::style()->name());
    tabStyle->setParent(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->tabBar()->setStyle(tabStyle);
    Fill(this, tabs_);
    interestTab_ = new InterestTab;
    conversionAndDatesPage_ = new QWidget;
    feeNoteTab_ = new FeeNoteTab;
    infoPage_ = new QWidget;
    AddPages(tabs_, {interestTab_, conversionAndDatesPage_, feeNoteTab_, infoPage_}, OuterPages(),
             kOuterStartPage);

    conversionAndDatesTabs_ = new QTabWidget;
    conversionAndDatesTabs_->setObjectName(QStringLiteral("PageControl2"));
    conversionAndDatesTabs_->tabBar()->setStyle(tabStyle);
    Fill(conversionAndDatesPage_, conversionAndDatesTabs_);
    conversionTab_ = new ConversionTab;
    deadlineTab_ = new DeadlineTab;
    AddPages(conversionAndDatesTabs_, {conversionTab_, deadlineTab_}, InnerPages(),
             kInnerStartPage);

    infoText_ = new InfoMemo;
    infoText_->setObjectName(QStringLiteral("Memo1"));
    infoText_->setAccessibleName(QStringLiteral("info"));
    infoText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    infoText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Fill(infoPage_, infoText_);

    // One tab order through all pages: the outer tabs' pages, then those on "Cambio e Date",
    // then the memo.
    std::vector<QWidget*> tabStops;
    for (const CalculatorTab* tab : {static_cast<const CalculatorTab*>(interestTab_),
                                     static_cast<const CalculatorTab*>(feeNoteTab_),
                                     static_cast<const CalculatorTab*>(conversionTab_),
                                     static_cast<const CalculatorTab*>(deadlineTab_)})
        tabStops.insert(tabStops.end(), tab->TabStops().begin(), tab->TabStops().end());
    tabStops.push_back(infoText_);
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);
}

void MainWindow::ConnectHandlers() {
    // Ctrl+R shows the summaries window from any tab, as "Riepiloghi" does on "Cambio".
    auto* showSummaries = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    ConnectHandler(showSummaries, &QShortcut::activated, this, [this] { ShowSummaries(); });
    // Ctrl+K opens the debt statement from any tab, as "Conteggio…" does on "Interessi".
    auto* openDebtStatement = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    ConnectHandler(openDebtStatement, &QShortcut::activated, this, [this] { OpenDebtStatement(); });
    ConnectHandler(interestTab_, &InterestTab::DebtStatementRequested, this,
                   [this] { OpenDebtStatement(); });
}

// Out of line: InfoNotes is complete here. It writes the notes before the memo goes.
MainWindow::~MainWindow() = default;

void MainWindow::ConnectSummaries(SummaryLog* log) {
    summaries_ = log;
    interestTab_->ConnectSummaries(log);
    feeNoteTab_->ConnectSummaries(log);
    conversionTab_->ConnectSummaries(log);
    deadlineTab_->ConnectSummaries(log);
}

SummaryLog& MainWindow::Summaries() const {
    return ConnectedSummaries(summaries_);
}

void MainWindow::ShowTodayAsDeadlineStart() {
    deadlineTab_->ShowTodayAsStart();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The debt statement's rows and the summaries text are what a close could lose: each asks
    // first when it has changes not yet saved.
    if ((debtStatement_ && !debtStatement_->ConfirmEnd()) ||
        (summaries_ && !summaries_->ConfirmEnd())) {
        event->ignore();
        return;
    }
    event->accept();
    infoNotes_->SaveNow();
    // Closing the main window ends the program; the program entry then destroys both windows.
    QCoreApplication::quit();
}

void MainWindow::ShowSummaries() {
    Summaries().OpenSummaries();
}

void MainWindow::OpenDebtStatement() {
    // Made on first use; it writes to whichever log is connected when it computes.
    if (!debtStatement_)
        debtStatement_ =
            std::make_unique<DebtStatementWindow>([this]() -> SummaryLog& { return Summaries(); });
    debtStatement_->Open(*this);
}

}  // namespace ui
