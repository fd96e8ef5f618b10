#pragma once
// The "Cambio" tab: lire to euro and back, on Enter in either field.
#include <span>

#include "ui/main_window/calculator_tab.h"
#include "ui/main_window/main_window_builder.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {

class ConversionTab final : public CalculatorTab {
    Q_OBJECT
  public:
    // Builds every control in its designed initial state.
    explicit ConversionTab(QWidget* parent = nullptr);

    // The page's object name, caption and controls as designed.
    static const PageDesign& Page();

    // A key typed in the lire field, or in the euro field: every key goes through the numeric
    // key rule; Enter converts into the other field and appends the summary.
    void ConvertLireOnEnter(char& key);
    void ConvertEuroOnEnter(char& key);
    // Opens the summaries window.
    void ShowSummaries();

  private:
    static std::span<const ControlRow<ConversionTab>> Rows();
    void ConnectHandlers();

    QLabel* lireLabel_ = nullptr;
    QLabel* euroLabel_ = nullptr;
    QLabel* enterHintLabel_ = nullptr;
    QLineEdit* lireField_ = nullptr;
    QLineEdit* euroField_ = nullptr;
    QToolButton* showSummariesButton_ = nullptr;
};

}  // namespace ui
