#pragma once
// What the tabs of the main window share: the summaries log they write to, their tab stops,
// Enter and Escape in their fields, and the passage of texts to and from the core.
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <string>
#include <vector>

class QPushButton;

namespace ui {

class SummaryLog;

// A page of the main window holding one calculator. Its handlers catch no errors: they end the
// handler and reach the application's error display, and what was written before stays.
class CalculatorTab : public QWidget {
    Q_OBJECT
  public:
    // The log the calculator writes its summaries to; null to disconnect it before it goes.
    void ConnectSummaries(SummaryLog* log);

    // The page's tab stops in tab order.
    const std::vector<QWidget*>& TabStops() const { return tabStops_; }

  protected:
    explicit CalculatorTab(QWidget* parent = nullptr);

    // The connected log; throws when there is none, which would be a wiring fault.
    SummaryLog& Summaries() const;

    std::vector<QWidget*> tabStops_;

  private:
    SummaryLog* summaries_ = nullptr;
};

// The connected log; throws when there is none, which would be a wiring fault.
SummaryLog& ConnectedSummaries(SummaryLog* log);

// Enter in one of `fields` computes the tab, as its `calcola` does; every other key goes through
// the numeric key rule, with a beep for a refused one. Escape in a date field gives back the date
// it had when the user entered it.
void ComputeOnEnter(std::initializer_list<QWidget*> fields, QPushButton* calcola);

// The numeric key rule, with a beep for a refused key.
void FilterNumericKey(char& key);

QString FromCore(const std::string& text);
std::string ToCore(const QString& text);

void AppendSummaryLines(SummaryLog& log, const std::vector<std::string>& lines);

}  // namespace ui
