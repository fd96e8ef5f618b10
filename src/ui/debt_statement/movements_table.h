#pragma once
// The movements of the debt statement as a table the user types into or pastes into from a
// spreadsheet: "Data", "Descrizione", "Importo", "Tipo". A cell that does not read is marked,
// with the reason in its tooltip, as soon as it is written.
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

// The texts of one row, as written.
struct MovementTexts {
    QString date;
    QString description;
    QString amount;
    QString kind;
};

class MovementsTable final : public QTableWidget {
    Q_OBJECT
  public:
    enum Column { kDate, kDescription, kAmount, kKind, kColumnCount };

    // The longest description kept; a longer one is cut there.
    static constexpr int kLongestDescription = 200;
    // A paste of more rows than this is refused whole: no statement has so many.
    static constexpr int kMostPastedRows = 10000;

    // Why a cell's text does not read, or nothing when it reads; given by the window, which
    // knows the rules of dates and amounts.
    using CellCheck = std::function<std::optional<QString>(Column column, const QString& text)>;

    explicit MovementsTable(CellCheck check, QWidget* parent = nullptr);

    // The "Tipo" texts offered, in this order.
    static QStringList KindNames();

    // A new row at the end ("Credito"), its date cell ready for typing.
    void AddRow();
    // Removes the rows that have a selected cell.
    void RemoveSelectedRows();
    // The rows of a spreadsheet's copy (tab between cells, one row per line) added at the end;
    // amounts written in English read as the amount fields read pasted ones. False, with
    // nothing added, for a text with no row or too many.
    bool PasteRows(const QString& text);

    std::vector<MovementTexts> Rows() const;
    // Replaces every row; not a change to save.
    void SetRows(const std::vector<MovementTexts>& rows);

    // Rows changed since the last SetRows or MarkSaved.
    bool Modified() const { return modified_; }
    void MarkSaved() { modified_ = false; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void AppendRow(const MovementTexts& texts);
    void CheckCell(QTableWidgetItem* cell);

    CellCheck check_;
    bool modified_ = false;
    bool filling_ = false;  // rows put in by the program, checked once they are all in
};

}  // namespace ui
