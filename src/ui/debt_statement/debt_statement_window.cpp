#include "ui/debt_statement/debt_statement_window.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "core/calculators/debt_statement.h"
#include "core/calendar/dates.h"
#include "core/errors.h"
#include "core/numbers/amount.h"
#include "files/movements_csv.h"
#include "ui/app/handler_errors.h"
#include "ui/app/ui_errors.h"
#include "ui/debt_statement/movements_table.h"
#include "ui/fields/file_dialogs.h"
#include "ui/fields/key_filter.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/look/design_font.h"
#include "ui/look/design_palette.h"
#include "ui/summaries/summary_log.h"

namespace ui {
namespace {

namespace calculators = core::calculators;

const QString kFileTypes = QStringLiteral("Tabella CSV|*.csv|Tutti i file|*");

int TodayYear() {
    return QDate::currentDate().year();
}

// What makes a cell unreadable, in the words of the fields that read the same texts.
std::optional<QString> CellProblem(MovementsTable::Column column, const QString& text) {
    try {
        switch (column) {
            case MovementsTable::kDate:
                core::calendar::ParseDateText(text.toStdString(), TodayYear());
                break;
            case MovementsTable::kAmount:
                core::numbers::ReadAmount(text.toStdString());
                break;
            case MovementsTable::kKind:
                if (!calculators::MovementKindFromName(text.toStdString()))
                    return QStringLiteral(
                               "'%1' non è un tipo: Credito, Pagamento o Domanda "
                               "giudiziale")
                        .arg(text);
                break;
            default:
                break;
        }
    } catch (const core::CalcError& error) {
        return QString::fromStdString(error.what());
    }
    return std::nullopt;
}

// The amount of a claim is not read: it has none.
std::optional<QString> CheckCell(MovementsTable::Column column, const QString& text) {
    if (column == MovementsTable::kAmount && text.trimmed().isEmpty()) return std::nullopt;
    return CellProblem(column, text);
}

QLineEdit* ResultField(const char* name, const char* accessibleName) {
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(QString::fromUtf8(accessibleName));
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, kSilver);
    field->setPalette(palette);
    return field;
}

QPushButton* Button(const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QRadioButton* Choice(const char* name, const char* caption, const char* tip) {
    auto* button = new QRadioButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromUtf8(tip));
    return button;
}

std::vector<calculators::MovementRow> CoreRows(const std::vector<MovementTexts>& texts) {
    std::vector<calculators::MovementRow> rows;
    rows.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const MovementTexts& row = texts[i];
        const auto kind = calculators::MovementKindFromName(row.kind.toStdString());
        // A pasted or loaded "Tipo" that is none of the three stops the computation as an
        // unreadable cell does.
        if (!kind)
            throw core::ConversionError(
                "Riga " + std::to_string(i + 1) + ": " +
                CellProblem(MovementsTable::kKind, row.kind).value_or(QString()).toStdString());
        rows.push_back({row.date.toStdString(), row.description.toStdString(),
                        row.amount.toStdString(), *kind});
    }
    return rows;
}

std::vector<MovementTexts> TableRows(const std::vector<calculators::MovementRow>& rows) {
    std::vector<MovementTexts> texts;
    texts.reserve(rows.size());
    for (const calculators::MovementRow& row : rows)
        texts.push_back({QString::fromStdString(row.date), QString::fromStdString(row.description),
                         QString::fromStdString(row.amount),
                         QString::fromUtf8(calculators::MovementKindName(row.kind).data(),
                                           static_cast<qsizetype>(
                                               calculators::MovementKindName(row.kind).size()))});
    return texts;
}

}  // namespace

DebtStatementWindow::DebtStatementWindow(LogAccess log, QWidget* parent)
    : QWidget(parent, Qt::Window),
      log_(std::move(log)),
      openDialog_(std::make_unique<FileDialogSettings>(QFileDialog::AcceptOpen, kFileTypes)),
      saveDialog_(std::make_unique<FileDialogSettings>(QFileDialog::AcceptSave, kFileTypes,
                                                       QStringLiteral("conteggio.csv"),
                                                       QStringLiteral("csv"))) {
    setObjectName(QStringLiteral("FConteggio"));
    setWindowTitle(QStringLiteral("Conteggio"));
    setFont(DesignFont());
    setPalette(DesignPalette());
    setAutoFillBackground(true);
    BuildControls();
    ConnectHandlers();
    resize(560, 420);
}

DebtStatementWindow::~DebtStatementWindow() = default;

void DebtStatementWindow::BuildControls() {
    table_ = new MovementsTable(&CheckCell);
    addButton_ = Button("BAggiungi", "Aggiungi");
    removeButton_ = Button("BElimina", "Elimina");
    openButton_ = Button("BApriConteggio", "Apri…");
    saveButton_ = Button("BSalvaConteggio", "Salva…");
    openButton_->setToolTip(QStringLiteral("Apre una tabella di movimenti salvata (CSV)"));
    saveButton_->setToolTip(
        QStringLiteral("Salva i movimenti come tabella CSV, che si apre anche in LibreOffice "
                       "Calc ed Excel"));
    auto* rowButtons = new QHBoxLayout;
    for (QWidget* button : {addButton_, removeButton_}) rowButtons->addWidget(button);
    rowButtons->addStretch();
    for (QWidget* button : {openButton_, saveButton_}) rowButtons->addWidget(button);

    legalButton_ = Choice("RBLegali", "Legali",
                          "Interessi legali (art. 1284 c.c.); dalla domanda giudiziale il tasso "
                          "BCE più 8 punti (art. 1284, 4° comma, c.c.)");
    latePaymentButton_ = Choice("RBMoratori", "Moratori",
                                "Interessi di mora (d.lgs. 231/2002): tasso BCE del semestre più "
                                "8 punti");
    before2013Button_ = Choice("RBAnte2013", "Moratori ante 2013",
                               "Contratto concluso fino al 31/12/2012: tasso BCE più 7 punti");
    legalButton_->setChecked(true);
    auto* choices = new QGroupBox(QStringLiteral("Interessi"));
    auto* choiceLayout = new QVBoxLayout(choices);
    for (QWidget* button : {legalButton_, latePaymentButton_, before2013Button_})
        choiceLayout->addWidget(button);

    endField_ = new MaskedDateEdit;
    endField_->setObjectName(QStringLiteral("EAl"));
    endField_->SetMaskedText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    auto* endLabel = new QLabel(QStringLiteral("Al"));
    endLabel->setBuddy(endField_);
    endField_->setAccessibleName(endLabel->text());
    computeButton_ = Button("BCalcolaConteggio", "Calcola");
    summaryBox_ = new QCheckBox(QStringLiteral("Riepilogo"));
    summaryBox_->setObjectName(QStringLiteral("CBRiepilogoConteggio"));
    summaryBox_->setToolTip(QStringLiteral("Scrive il conteggio, riga per riga, nei Riepiloghi"));
    summaryBox_->setChecked(true);

    capitalField_ = ResultField("ECapitaleResiduo", "Capitale");
    interestField_ = ResultField("EInteressiResidui", "Interessi");
    totalField_ = ResultField("ETotaleDovuto", "Totale dovuto");
    auto* results = new QGridLayout;
    results->addWidget(endLabel, 0, 0);
    results->addWidget(endField_, 0, 1);
    results->addWidget(computeButton_, 1, 0);
    results->addWidget(summaryBox_, 1, 1);
    const struct {
        const char* caption;
        QLineEdit* field;
    } shown[] = {
        {"Capitale", capitalField_}, {"Interessi", interestField_}, {"Totale dovuto", totalField_}};
    int row = 0;
    for (const auto& [caption, field] : shown) {
        auto* label = new QLabel(QString::fromUtf8(caption));
        label->setBuddy(field);
        results->addWidget(label, row, 2);
        results->addWidget(field, row, 3);
        ++row;
    }
    auto* lower = new QHBoxLayout;
    lower->addWidget(choices);
    lower->addLayout(results, 1);

    rateWarning_ = new QLabel;
    rateWarning_->setObjectName(QStringLiteral("LAvvisoTassoConteggio"));
    // No name of its own: assistive technology reads the warning as its name.
    QPalette warning = rateWarning_->palette();
    warning.setColor(QPalette::WindowText, kWarningText);
    rateWarning_->setPalette(warning);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(rowButtons);
    layout->addLayout(lower);
    layout->addWidget(rateWarning_);

    setTabOrder(table_, addButton_);
    setTabOrder(addButton_, removeButton_);
    setTabOrder(removeButton_, openButton_);
    setTabOrder(openButton_, saveButton_);
    // Every choice in the chain: Tab stops at the one ticked, whichever it is.
    setTabOrder(saveButton_, legalButton_);
    setTabOrder(legalButton_, latePaymentButton_);
    setTabOrder(latePaymentButton_, before2013Button_);
    setTabOrder(before2013Button_, endField_);
    setTabOrder(endField_, computeButton_);
    setTabOrder(computeButton_, summaryBox_);
    setTabOrder(summaryBox_, capitalField_);
    setTabOrder(capitalField_, interestField_);
    setTabOrder(interestField_, totalField_);
}

void DebtStatementWindow::ConnectHandlers() {
    ConnectHandler(addButton_, &QPushButton::clicked, this, [this] { table_->AddRow(); });
    ConnectHandler(removeButton_, &QPushButton::clicked, this,
                   [this] { table_->RemoveSelectedRows(); });
    ConnectHandler(openButton_, &QPushButton::clicked, this, [this] { OpenFile(); });
    ConnectHandler(saveButton_, &QPushButton::clicked, this, [this] { SaveFile(); });
    ConnectHandler(computeButton_, &QPushButton::clicked, this, [this] { Compute(); });
    // Enter in "Al" computes; Escape gives back the date it had when the user entered it.
    KeyPressFilter::Install(endField_, [this](char& key) {
        if (key == kEscape) {
            endField_->RevertToFocusText();
            key = 0;
        } else if (key == kCarriageReturn) {
            key = 0;
            computeButton_->click();
        }
    });
}

void DebtStatementWindow::Open(const QWidget& beside) {
    if (!isVisible()) {
        // Beside the main window, on its screen, where there is room.
        const QRect screen = beside.screen()
                                 ? beside.screen()->availableGeometry()
                                 : QGuiApplication::primaryScreen()->availableGeometry();
        QPoint place = beside.frameGeometry().topRight() + QPoint(8, 0);
        if (place.x() + width() > screen.right()) place.setX(screen.right() - width());
        place.setX(std::max(place.x(), screen.left()));
        place.setY(std::clamp(place.y(), screen.top(),
                              std::max(screen.top(), screen.bottom() - height())));
        move(place);
    }
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    table_->setFocus();
}

void DebtStatementWindow::ClearResults() {
    for (QLineEdit* field : {capitalField_, interestField_, totalField_}) field->clear();
    rateWarning_->clear();
}

void DebtStatementWindow::Compute() {
    // A failed computation leaves no figure of the one before beside the new rows.
    ClearResults();
    const std::vector<calculators::MovementRow> rows = CoreRows(table_->Rows());
    calculators::DebtStatementFields fields;
    fields.movements = rows;
    fields.interest = before2013Button_->isChecked()
                          ? calculators::DebtInterest::kLatePaymentBefore2013
                      : latePaymentButton_->isChecked() ? calculators::DebtInterest::kLatePayment
                                                        : calculators::DebtInterest::kLegal;
    const std::string end = endField_->MaskedText().toStdString();
    fields.end = end;
    const calculators::DebtStatementShown shown =
        calculators::ComputeDebtStatementShown(fields, TodayYear());
    capitalField_->setText(QString::fromStdString(shown.capitalText));
    interestField_->setText(QString::fromStdString(shown.interestText));
    totalField_->setText(QString::fromStdString(shown.totalText));
    rateWarning_->setText(QString::fromStdString(shown.rateWarning));
    if (!summaryBox_->isChecked()) return;
    QStringList lines;
    for (const std::string& line : shown.summaryLines) lines << QString::fromStdString(line);
    SummaryLog& summaries = log_();
    summaries.AppendSummaryLines(lines);
    summaries.ShowSummaries();
}

void DebtStatementWindow::OpenFile() {
    const std::optional<QString> path = openDialog_->Execute(this);
    if (!path) return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Impossibile aprire il file %1: %2")
                            .arg(*path, file.errorString())
                            .toStdString());
    // One byte more than the largest table read: enough to know the file is too large.
    const QByteArray bytes = file.read(static_cast<qint64>(files::kMaxMovementsFileSize) + 1);
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Impossibile leggere il file %1: %2")
                            .arg(*path, file.errorString())
                            .toStdString());
    std::vector<calculators::MovementRow> rows;
    try {
        rows = files::ReadMovementsCsv(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const files::MovementsFileError& error) {
        throw FileError(QStringLiteral("Il file %1 non è una tabella di movimenti: %2")
                            .arg(*path, QString::fromUtf8(error.what()))
                            .toStdString());
    }
    if (table_->Modified() && table_->rowCount() > 0) {
        const auto answer = QMessageBox::question(
            this, QGuiApplication::applicationDisplayName(),
            QStringLiteral("I movimenti non salvati andranno persi. Aprire il file?"));
        if (answer != QMessageBox::Yes) return;
    }
    table_->SetRows(TableRows(rows));
    ClearResults();
}

void DebtStatementWindow::SaveFile() {
    const std::optional<QString> path = saveDialog_->Execute(this);
    if (path) WriteFile(*path);
}

void DebtStatementWindow::WriteFile(const QString& fileName) {
    // A "Tipo" that is none of the three is refused as Calcola refuses it: the file would not
    // read back.
    const std::vector<calculators::MovementRow> rows = CoreRows(table_->Rows());
    const std::string bytes = files::WriteMovementsCsv(rows);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit())
        throw FileError(QStringLiteral("Impossibile scrivere il file %1: %2")
                            .arg(fileName, file.errorString())
                            .toStdString());
    table_->MarkSaved();
}

bool DebtStatementWindow::ConfirmEnd() {
    if (!table_->Modified() || table_->rowCount() == 0) return true;
    // The rows asked about in sight, even when their window was closed away.
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    return ConfirmEndWithSave(this, QStringLiteral("Salvare i movimenti del conteggio?"),
                              *saveDialog_, [this](const QString& path) { WriteFile(path); });
}

}  // namespace ui
