#pragma once
// A date field with the fixed mask "__/__/____": two day, two month and four year positions.
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <optional>

namespace ui {

// Digits go only into digit positions and overwrite them; the separators cannot be typed over
// and the caret jumps past them. Unfilled positions show "_" and read as spaces, so the text the
// handlers read is always ten characters ("  /  /    " untouched). Day and month positions may
// stay unfilled; the year is required once the user has changed the field: leaving the field or
// pressing Enter with an unfilled year position beeps, puts the caret back on that position and
// raises kInvalidInputMessage. A paste (keys, context menu, middle button, assistive technology
// inserting text) takes a whole date in a common shape or nothing: see PastedDate.
class MaskedDateEdit : public QLineEdit {
    Q_OBJECT
  public:
    static constexpr int kLength = 10;
    static constexpr QChar kSeparator = u'/';
    static constexpr QChar kBlank = u'_';
    static const char* const kInvalidInputMessage;

    explicit MaskedDateEdit(QWidget* parent = nullptr);

    // The text as the handlers read it: ten characters, a space for each unfilled position.
    QString MaskedText() const { return chars_; }
    // Replaces the content, taking the digits at digit positions; this is not a user change.
    void SetMaskedText(const QString& text);
    // Whether the user has changed the content since it was last set.
    bool UserChanged() const { return userChanged_; }
    // Escape: the text the field had when the user entered it, as unchanged, so that a date
    // left half typed never keeps the user in the field.
    void RevertToFocusText();

    // The date a pasted text stands for, as the field's ten characters "dd/mm/yyyy": day, month
    // and year as d/m/yyyy (blanks or "_" beside a one-digit day or month allowed), d.m.yyyy or
    // yyyy-mm-dd, surrounding blanks ignored, and a real calendar day. Nothing for any other
    // text: a paste never puts digits where they would mean something else.
    static std::optional<QString> PastedDate(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    static bool IsSeparatorPosition(int position) { return position == 2 || position == 5; }
    static int SkipSeparatorsForward(int position);

    void TypeDigit(QChar digit);
    void EraseBackward();
    void EraseForward();
    void CutSelection();
    void Paste(const QString& text);
    int ClearSelection();
    QString Display() const;
    void Show(int caret);
    // Shows the text after a user's edit; `before` is the text the edit started from. Digits
    // typed one after the other are one step of the history, as in any line edit.
    void ShowEdit(const QString& before, int caret, bool typed = false);
    void TakeForeignEdit(const QString& text);
    void FoldIntoPositions(const QString& text);
    // Takes a whole pasted date, or beeps and keeps the text.
    bool TakePastedDate(const QString& text);

    int FirstUnfilledYearPosition() const;
    void CheckYear();
    void ReclaimFocusAndCheck();
    void RevealInTabs();

    // Ctrl+Z and Ctrl+Shift+Z step through the user's edits; a text set by the program starts
    // a new history.
    void StepHistory(QStringList& from, QStringList& to);

    QString chars_;
    QStringList undone_;   // the texts before each edit, the latest last
    QStringList redone_;   // the texts undone, the latest last
    bool typing_ = false;  // the last edit typed a digit, and nothing came between
    bool userChanged_ = false;
    QString focusText_;  // the text when the user last entered the field
    bool checkPending_ = false;
    bool keyEditing_ = false;  // the line edit's own editing keys are at work
};

}  // namespace ui
