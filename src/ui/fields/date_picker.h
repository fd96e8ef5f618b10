#pragma once
// The date picker of the deadline tab: day, month and year shown as dd/MM/yyyy, chosen with the
// drop-down calendar, the arrow keys or by typing the date.
#include <QDate>
#include <QDateEdit>
#include <QScopeGuard>
#include <QString>
#include <functional>

namespace ui {

// What a run of typed characters makes of a date shown as day, month, year (sections 0, 1, 2).
struct DateTyping {
    int day = 0;
    int month = 0;
    int year = 0;
    int section = 0;     // where the next typed digit goes
    bool whole = false;  // the run is a whole date, whatever section it started in
    bool outOfRange = false;
    bool complete = false;  // day, month and a year of two digits or more were typed
};

// Folds `typed` (digits and the separators "/", "." or ",") into `start`, beginning at
// `startSection`. A whole date (d/m/yyyy with one or two digit day and month, or ddmmyyyy)
// replaces the three sections; otherwise digits fill the section they are typed in, a full
// section moves on to the next, and a separator moves on unless a full section just did. A year
// of two typed digits is taken in the century of `todayYear`, as the date fields read it
// ("1/1/25" is 01/01/2025); a third digit makes it a year as written again.
DateTyping FoldDateTyping(const QString& typed, int startSection, QDate start, int todayYear);

// The picker leaves on Tab like the other controls, its day, month and year being reached with
// the arrow keys; a click selects the part under it, ready for the digit and arrow keys. Typed
// digits and separators go through FoldDateTyping, counted from the last click, focus change,
// other key or change made by the program. A typed date that does not exist (31/02/2025) is
// never dropped for the date shown before: the picker beeps and keeps the typed text, through
// the loss of focus too, while date() stays the last real day; whoever reads the picker reads
// its text and refuses it. The next date typed or chosen replaces it.
class DatePicker final : public QDateEdit {
  public:
    explicit DatePicker(QWidget* parent = nullptr);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static bool IsTypedDateCharacter(QChar c);
    void Type(QChar c);
    void EndTyping();
    void SelectSection(int index);
    void HoldTyped(const DateTyping& typed);
    QScopeGuard<std::function<void()>> WithoutValidator();
    void DropHeld();

    QString typed_;
    int typedFromSection_ = 0;
    QDate typedFromDate_;
    bool outOfRange_ = false;
    bool applying_ = false;
    bool holdsTyped_ = false;  // the text is a typed day that does not exist
};

}  // namespace ui
