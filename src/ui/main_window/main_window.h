#pragma once
// The main window: legal interest, fee note, lire-euro conversion and deadline, one tab each.
#include <QWidget>

class MaskedDateEdit;
class QCheckBox;
class QCloseEvent;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ui {
class SummaryLog;
}

class TFCalcolina : public QWidget {
    Q_OBJECT
  public:
    // What closing the window does with it: hide it, the default, or free it.
    enum class CloseAction { Hide, Free };

    // Builds every control in its designed initial state; FormCreate is left to the caller,
    // which first publishes the window in FCalcolina.
    explicit TFCalcolina(QWidget* parent = nullptr);

    // The log the calculators write their summaries to; set by the program entry, null to
    // disconnect it before it goes.
    void ConnectSummaries(ui::SummaryLog* log);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* ECapitale = nullptr;
    QLabel* Label8 = nullptr;
    MaskedDateEdit* EInizio = nullptr;
    QLabel* Label9 = nullptr;
    MaskedDateEdit* EFine = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* EInteressi = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Etotale = nullptr;
    QPushButton* BCalcola = nullptr;
    QCheckBox* CBRiporto = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* Button1 = nullptr;
    QDateEdit* DTP3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QCheckBox* CBRiepilogo = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLineEdit* ECompetenze = nullptr;
    QLineEdit* EspeseE = nullptr;
    QLineEdit* EspeseI = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* CBRFSG = nullptr;
    QCheckBox* CBImposta = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* CBINV = nullptr;
    QLineEdit* ETotaleInv = nullptr;
    QLabel* LBTotale = nullptr;
    QCheckBox* CBAttuali = nullptr;
    QCheckBox* CBMoratori = nullptr;
    QCheckBox* CBAnte2013 = nullptr;
    QCheckBox* CBFestivi = nullptr;
    QCheckBox* CBRitroso = nullptr;

    // Event handlers. None catches errors: they end the handler and reach the application's
    // error display, and what was written before stays.
    void BCalcolaClick();
    void Solonumeri(char& key);
    void Button1Click();
    void Edit3KeyPress(char& key);
    void Edit2KeyPress(char& key);
    void Button2Click();
    void FormClose(CloseAction& action);
    void FormCreate();
    void SpeedButton1Click();
    void CBINVClick();
    void CBMoratoriClick();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The connected log; throws when there is none, which would be a wiring fault.
    ui::SummaryLog& Summaries() const;

    ui::SummaryLog* summaries_ = nullptr;

    void CreateControls();
    void ConnectHandlers();
};

// The one main window; set by the program entry, cleared by FormClose.
extern TFCalcolina* FCalcolina;
