/*
 * Builds the table of movements: four columns in the order of Column, the "Tipo" cells edited
 * through a list of the kinds and the description editor capped in length. Every cell text is
 * judged by the check given to the constructor. A user's edit arrives through itemChanged and is
 * checked at once. Rows the program puts in (SetRows, PasteRows) go in with filling_ set, so that
 * signal is ignored, and each cell is checked once they are all in. modified_ follows the user's
 * changes and pastes; SetRows clears it. The paste key adds whole rows from the clipboard.
 */
#include "ui/debt_statement/movements_table.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "core/calculators/pasted_amount.h"
#include "ui/app/beep.h"
#include "ui/look/design_palette.h"

namespace ui {
namespace {

// Indexed by Column, so the order must stay kDate, kDescription, kAmount, kKind.
const char* const kHeaders[] = {"Data", "Descrizione", "Importo", "Tipo"};
// kKinds[0] is the kind given to a new row and to a pasted row with an empty "Tipo"; KindNames
// offers the kinds in this order.
const char* const kKinds[] = {"Credito", "Pagamento", "Domanda giudiziale"};

// "Tipo" is chosen from the three kinds.
class KindDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                          const QModelIndex& /*index*/) const override {
        auto* box = new QComboBox(parent);
        box->addItems(MovementsTable::KindNames());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // findText gives -1 for a text not in the list, such as a pasted kind kept as written; max
        // with 0 opens the list on the first kind.
        box->setCurrentIndex(std::max(0, box->findText(index.data().toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // The cell takes the chosen text, so a kind edited through the list is always one of
        // KindNames.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

// A description is cut at its longest.
class DescriptionDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Only a QLineEdit editor gets the cap; any other editor is returned as created. AppendRow
        // cuts at the same length, so typed and loaded descriptions agree.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(MovementsTable::kLongestDescription);
        return editor;
    }
};

// A pasted amount as the amount fields take it: English notation rewritten, anything else kept
// as written, for the check to mark.
QString PastedAmount(const QString& cell) {
    const std::optional<std::string> amount =
        core::calculators::PastedAmountText(cell.trimmed().toStdString());
    // A text PastedAmountText does not recognise comes back empty, and the trimmed cell is kept so
    // the check marks it rather than losing it.
    return amount ? QString::fromStdString(*amount) : cell.trimmed();
}

// A pasted "Tipo": the kind whatever its case, else as written.
QString PastedKind(const QString& cell) {
    // "pagamento " is trimmed, matches "Pagamento" whatever its case, and is stored with the
    // kind's own spelling.
    for (const char* kind : kKinds)
        if (cell.trimmed().compare(QLatin1String(kind), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(kind);
    return cell.trimmed();
}

}  // namespace

MovementsTable::MovementsTable(CellCheck check, QWidget* parent)
    : QTableWidget(0, kColumnCount, parent), check_(std::move(check)) {
    setObjectName(QStringLiteral("TMovimenti"));
    setAccessibleName(QStringLiteral("Movimenti"));
    QStringList headers;
    for (const char* header : kHeaders) headers << QString::fromUtf8(header);
    setHorizontalHeaderLabels(headers);
    // The delegates are parented to the table, which deletes them with itself.
    setItemDelegateForColumn(kKind, new KindDelegate(this));
    setItemDelegateForColumn(kDescription, new DescriptionDelegate(this));
    horizontalHeader()->setSectionResizeMode(kDescription, QHeaderView::Stretch);
    // "Domanda giudiziale" whole, in the cell and in its list's box with the arrow, at any font.
    horizontalHeader()->resizeSection(
        kKind, fontMetrics().horizontalAdvance(QStringLiteral("Domanda giudiziale")) +
                   3 * fontMetrics().height());
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing on a selected cell start editing it.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // The program's own fills and CheckCell's marks also emit itemChanged; filling_ keeps
        // those from counting as a change or being checked twice.
        if (filling_) return;
        modified_ = true;
        CheckCell(item);
    });
}

QStringList MovementsTable::KindNames() {
    QStringList names;
    for (const char* kind : kKinds) names << QString::fromUtf8(kind);
    return names;
}

void MovementsTable::AppendRow(const MovementTexts& texts) {
    const int row = rowCount();
    insertRow(row);
    // Only the description is cut; the other texts go in as given.
    const QString cells[] = {texts.date, texts.description.left(kLongestDescription), texts.amount,
                             texts.kind};
    for (int column = 0; column < kColumnCount; ++column) {
        auto* cell = new QTableWidgetItem(cells[column]);
        // Amounts line up on the right, as in the amount fields and the summaries.
        if (column == kAmount) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, column, cell);
    }
}

void MovementsTable::AddRow() {
    AppendRow({{}, {}, {}, QString::fromUtf8(kKinds[0])});
    // AddRow sets modified_ itself, so the added row counts as a change even before anything is
    // typed into it.
    modified_ = true;
    setCurrentCell(rowCount() - 1, kDate);
    setFocus();
}

void MovementsTable::RemoveSelectedRows() {
    // From the bottom up, so that each number still names its row as the others go.
    std::set<int, std::greater<>> rows;
    for (const QModelIndex& index : selectedIndexes()) rows.insert(index.row());
    // With nothing selected, the row of the current cell is removed.
    if (rows.empty() && currentRow() >= 0) rows.insert(currentRow());
    if (rows.empty()) return;
    // currentColumn is -1 when there is no current cell; the column kept for the next current cell
    // is then the first.
    const int column = std::max(currentColumn(), 0);
    for (const int row : rows) removeRow(row);
    modified_ = true;
    // The row that took the first removed one's place, or the last, is the next to remove:
    // Elimina pressed again goes on, and the keyboard has a cell.
    if (rowCount() > 0) setCurrentCell(std::min(*rows.rbegin(), rowCount() - 1), column);
}

bool MovementsTable::PasteRows(const QString& text) {
    // Removing '\r' makes lines ending in "\r\n" split like those ending in '\n'. Trailing blank
    // lines are dropped, but a blank line in the middle still becomes a row.
    QStringList lines = QString(text).remove(u'\r').split(u'\n');
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    // Refused before any row is added, so a false result leaves the table untouched.
    if (lines.isEmpty() || lines.size() > kMostPastedRows) return false;
    std::vector<MovementTexts> rows;
    rows.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        const QStringList cells = line.split(u'\t');
        // value() gives an empty text for a column the line lacks, and extra cells are ignored:
        // "01/02/2024\tAcconto\t1,234.50" gets an empty kind, which then becomes "Credito".
        MovementTexts row{cells.value(kDate).trimmed(), cells.value(kDescription).trimmed(),
                          PastedAmount(cells.value(kAmount)), PastedKind(cells.value(kKind))};
        if (row.kind.isEmpty()) row.kind = QString::fromUtf8(kKinds[0]);
        rows.push_back(row);
    }
    const int first = rowCount();
    {
        // The rollback resets filling_ when the block ends, before the new cells are checked.
        const QScopedValueRollback<bool> filling(filling_, true);
        for (const MovementTexts& row : rows) AppendRow(row);
    }
    for (int row = first; row < rowCount(); ++row)
        for (int column = 0; column < kColumnCount; ++column) CheckCell(item(row, column));
    modified_ = true;
    setCurrentCell(first, kDate);
    return true;
}

std::vector<MovementTexts> MovementsTable::Rows() const {
    std::vector<MovementTexts> rows;
    rows.reserve(static_cast<std::size_t>(rowCount()));
    // A row position without an item reads as empty text.
    const auto text = [this](int row, int column) {
        const QTableWidgetItem* cell = item(row, column);
        return cell ? cell->text() : QString();
    };
    for (int row = 0; row < rowCount(); ++row)
        rows.push_back(
            {text(row, kDate), text(row, kDescription), text(row, kAmount), text(row, kKind)});
    return rows;
}

void MovementsTable::SetRows(const std::vector<MovementTexts>& rows) {
    {
        const QScopedValueRollback<bool> filling(filling_, true);
        setRowCount(0);
        for (const MovementTexts& row : rows) AppendRow(row);
    }
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < kColumnCount; ++column) CheckCell(item(row, column));
    // Loaded rows are what is on disk, so they are not a change to save.
    modified_ = false;
}

void MovementsTable::CheckCell(QTableWidgetItem* cell) {
    // A cell outside the table's columns (none while the table holds it) has nothing to check.
    if (!cell || cell->column() < 0 || cell->column() >= kColumnCount) return;
    // Setting the tooltip and colours emits itemChanged; with filling_ set the handler does not
    // mark the table modified or call CheckCell again.
    const QScopedValueRollback<bool> filling(filling_, true);
    // The cast is in range because of the column check above.
    const std::optional<QString> error = check_(static_cast<Column>(cell->column()), cell->text());
    cell->setToolTip(error.value_or(QString()));
    // An empty QVariant removes the role, so a cell that reads again takes the table's usual
    // colours.
    cell->setData(Qt::BackgroundRole, error ? QVariant(kInvalidCellBackground) : QVariant());
    cell->setData(Qt::ForegroundRole, error ? QVariant(kWarningText) : QVariant());
}

void MovementsTable::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        // The event is not passed on, so QTableWidget's own handling of the paste key never runs;
        // a refused paste only beeps.
        if (!PasteRows(QApplication::clipboard()->text())) SystemBeep();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace ui
