#pragma once
// The summaries window: an editable rich-text log the calculators append to, with saving,
// loading, printing and the clipboard.
#include <QString>
#include <QWidget>

#include "ui/summaries/summary_dialogs.h"
#include "ui/summaries/summary_log.h"

class QFrame;
class QIODevice;
class QPrinter;
class QTabWidget;
class QTextEdit;
class QToolButton;

class TFRiepiloghi : public QWidget, public ui::SummaryLog {
    Q_OBJECT
  public:
    explicit TFRiepiloghi(QWidget* parent = nullptr);
    ~TFRiepiloghi() override;

    // Appends one line at the end of re1; throws ui::SummaryLineError
    // "RichEdit line insertion error" when the text is not taken whole.
    void AppendSummaryLine(const QString& line) override;
    // The same for each line, as one edit: laid out, scrolled to and shown once.
    void AppendSummaryLines(const QStringList& lines) override;

    // Makes the window visible and brings it to the front, modeless.
    void ShowSummaries() override;

    // What "Salva" and "Apri" do once their dialog is confirmed; callable without a dialog.
    // The stream forms take an open device. All throw ui::FileError.
    void SaveTo(const QString& path);
    void SaveTo(QIODevice& out);
    void LoadFrom(const QString& path);
    void LoadFrom(QIODevice& in);

    // What "Stampa" does once the print dialog is confirmed.
    void PrintTo(QPrinter& printer);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QTextEdit* re1 = nullptr;
    QFrame* Panel2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    ui::FileDialogSettings OpenDialog1;
    ui::FileDialogSettings SaveDialog1;
    ui::PrintDialogSettings PrintDialog1;

  public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Stampa();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void Selezionatutto();
};

// The one summaries window; owned by the program entry, null outside its lifetime.
extern TFRiepiloghi* FRiepiloghi;
