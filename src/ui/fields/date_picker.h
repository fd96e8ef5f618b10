#pragma once
// The date picker of the deadline tab: day, month and year shown as dd/MM/yyyy, chosen with the
// drop-down calendar, the arrow keys or by typing the date.
#include <QDate>
#include <QDateEdit>
#include <QString>

namespace ui {

// What a run of typed characters makes of a date shown as day, month, year (sections 0, 1, 2).
struct DateTyping {
    int day = 0;
    int month = 0;
    int year = 0;
    int section = 0;     // where the next typed digit goes
    bool whole = false;  // the run is a whole date, whatever section it started in
    bool outOfRange = false;
};

// Folds `typed` (digits and the separators "/", "." or ",") into `start`, beginning at
// `startSection`. A whole date (d/m/yyyy with one or two digit day and month, or ddmmyyyy)
// replaces the three sections; otherwise digits fill the section they are typed in, a full
// section moves on to the next, and a separator moves on unless a full section just did.
DateTyping FoldDateTyping(const QString& typed, int startSection, QDate start);

}  // namespace ui

// The picker leaves on Tab like the other controls, its day, month and year being reached with
// the arrow keys; a click selects the part under it, ready for the digit and arrow keys. Typed
// digits and separators go through FoldDateTyping, counted from the last click, focus change,
// other key or change made by the program.
class DatePicker final : public QDateEdit {
  public:
    explicit DatePicker(QWidget* parent = nullptr);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static bool IsTypedDateCharacter(QChar c);
    void Type(QChar c);
    void EndTyping();
    void SelectSection(int index);

    QString typed_;
    int typedFromSection_ = 0;
    QDate typedFromDate_;
    bool outOfRange_ = false;
    bool applying_ = false;
};
