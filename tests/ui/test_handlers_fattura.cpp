// Button2Click and CBINVClick: the fee note table appended to the summaries window in normal
// and inverse mode, and the switch between the modes.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "calcolina_test_main.h"
#include "core/errors.h"
#include "main_window_test_support.h"
#include "ui/FrCalcolina.h"
#include "ui/FrRiepiloghi.h"

namespace {

using main_window_test::ErrorOf;
using main_window_test::SummaryLines;

const QStringList kLabels{"Competenze",       "Spese esenti",
                          "Spese imponibili", "Rimborso forfettario",
                          "Imponibile CNAP",  "CNAP",
                          "Imponibile IVA",   "IVA",
                          "Totale Generale",  "Ritenuta acconto",
                          "Netto a pagare"};

}  // namespace

class TestHandlersFattura : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        main_window_test::CreateWindows(window_, summaries_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() { main_window_test::DestroyWindows(window_, summaries_); }

    void feeNote_data() {
        QTest::addColumn<QStringList>("inputs");  // fees, exempt, taxable[, total]
        QTest::addColumn<bool>("rfsg");
        QTest::addColumn<bool>("imposta");
        QTest::addColumn<QStringList>("amounts");

        QTest::newRow("RFSG") << QStringList{"1000", "0", "0"} << true << false
                              << QStringList{"1.000,00", "0,00",  "0,00",     "125,00",
                                             "1.125,00", "22,50", "1.147,50", "229,50",
                                             "1.377,00", "0,00",  "1.377,00"};
        QTest::newRow("RFSG, Imposta, both expenses")
            << QStringList{"1.000", "50", "100"} << true << true
            << QStringList{"1.000,00", "50,00",  "100,00",   "125,00", "1.225,00", "24,50",
                           "1.249,50", "249,90", "1.549,40", "245,00", "1.304,40"};
        QTest::newRow("Imposta only")
            << QStringList{"1000", "0", "0"} << false << true
            << QStringList{"1.000,00", "0,00",   "0,00",     "0,00",   "1.000,00", "20,00",
                           "1.020,00", "204,00", "1.224,00", "200,00", "1.024,00"};
        // Inverse mode: EspeseI is read but its value replaced by 0.
        QTest::newRow("Inversa, Imposta")
            << QStringList{"0", "100", "500", "1252"} << true << true
            << QStringList{"1.000,00", "100,00", "0,00",     "125,00", "1.125,00", "22,50",
                           "1.147,50", "229,50", "1.477,00", "225,00", "1.252,00"};
        QTest::newRow("Inversa") << QStringList{"0", "0", "0", "1000"} << true << false
                                 << QStringList{"726,22",   "0,00",  "0,00",    "90,78",
                                                "816,99",   "16,34", "833,33",  "166,67",
                                                "1.000,00", "0,00",  "1.000,00"};
    }

    // Through the check boxes and the button, as the user does it.
    void feeNote() {
        QFETCH(QStringList, inputs);
        QFETCH(bool, rfsg);
        QFETCH(bool, imposta);
        QFETCH(QStringList, amounts);
        window_->ECompetenze->setText(inputs[0]);
        window_->EspeseE->setText(inputs[1]);
        window_->EspeseI->setText(inputs[2]);
        if (inputs.size() > 3) {
            QTest::mouseClick(window_->CBINV, Qt::LeftButton);
            window_->ETotaleInv->setText(inputs[3]);
        } else if (!rfsg) {
            QTest::mouseClick(window_->CBRFSG, Qt::LeftButton);
        }
        QCOMPARE(window_->CBRFSG->isChecked(), rfsg);
        if (imposta) QTest::mouseClick(window_->CBImposta, Qt::LeftButton);

        QTest::mouseClick(window_->Button2, Qt::LeftButton);

        const QStringList lines = SummaryLines();
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[0], QString());
        QCOMPARE(lines[1], QStringLiteral("Descrizione") + QString(22, u' ') + "Importi");
        for (int i = 0; i < kLabels.size(); ++i) {
            const QString& line = lines[i + 2];
            QCOMPARE(line.size(), 40);
            QVERIFY2(line.startsWith(kLabels[i]), qPrintable(line));
            QCOMPARE(line.mid(kLabels[i].size()).trimmed(), amounts[i]);
        }
        QVERIFY(summaries_->isVisible());
        // The fee note writes nothing back into the tab.
        QCOMPARE(window_->ECompetenze->text(), inputs[0]);
    }

    void twoClicksAppendTwoTables() {
        window_->ECompetenze->setText(QStringLiteral("1000"));
        window_->Button2Click();
        window_->Button2Click();
        const QStringList lines = SummaryLines();
        QCOMPARE(lines.size(), 26);
        QCOMPARE(lines.mid(13), lines.mid(0, 13));
    }

    // Nothing is appended and the window stays hidden when a read fails.
    void readErrors_data() {
        QTest::addColumn<QStringList>("inputs");  // fees, exempt, taxable, total
        QTest::addColumn<bool>("inverse");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty fees")
            << QStringList{"", "0", "0", "0"} << false << "'' is not a valid floating point value";
        QTest::newRow("fees read first") << QStringList{"1,2,3", "x", "y", "0"} << false
                                         << "'1,2,3' is not a valid floating point value";
        QTest::newRow("exempt") << QStringList{"0", "1.2a", "0", "0"} << false
                                << "'12a' is not a valid floating point value";
        QTest::newRow("taxable") << QStringList{"0", "0", ",,", "0"} << false
                                 << "',,' is not a valid floating point value";
        QTest::newRow("hidden taxable, inverse") << QStringList{"0", "0", "", "1000"} << true
                                                 << "'' is not a valid floating point value";
        QTest::newRow("unused fees, inverse") << QStringList{"a", "0", "0", "1000"} << true
                                              << "'a' is not a valid floating point value";
        QTest::newRow("total, inverse") << QStringList{"0", "0", "0", "1,0,0"} << true
                                        << "'1,0,0' is not a valid floating point value";
    }

    void readErrors() {
        QFETCH(QStringList, inputs);
        QFETCH(bool, inverse);
        QFETCH(QString, message);
        if (inverse) window_->CBINVClick();
        window_->CBINV->setChecked(inverse);
        window_->ECompetenze->setText(inputs[0]);
        window_->EspeseE->setText(inputs[1]);
        window_->EspeseI->setText(inputs[2]);
        window_->ETotaleInv->setText(inputs[3]);
        QCOMPARE(ErrorOf([&] { window_->Button2Click(); }), message);
        QVERIFY(SummaryLines().isEmpty());
        QVERIFY(summaries_->isHidden());
    }

    void totalIgnoredInNormalMode() {
        window_->ETotaleInv->setText(QStringLiteral("not a number"));
        QCOMPARE(ErrorOf([&] { window_->Button2Click(); }), QString());
        QCOMPARE(SummaryLines().size(), 13);
    }

    void inversaSwitchesTheControls() {
        QTest::mouseClick(window_->CBRFSG, Qt::LeftButton);
        QVERIFY(!window_->CBRFSG->isChecked());
        window_->EspeseI->setText(QStringLiteral("500"));

        QTest::mouseClick(window_->CBINV, Qt::LeftButton);
        QVERIFY(window_->CBINV->isChecked());
        QVERIFY(window_->CBRFSG->isChecked());
        QVERIFY(window_->EspeseI->isHidden());
        QVERIFY(window_->CBRFSG->isHidden());
        QVERIFY(!window_->LBTotale->isHidden());
        QVERIFY(!window_->ETotaleInv->isHidden());
        QVERIFY(!window_->Label3->isHidden());

        QTest::mouseClick(window_->CBINV, Qt::LeftButton);
        QVERIFY(!window_->CBINV->isChecked());
        QVERIFY(window_->CBRFSG->isChecked());
        QVERIFY(!window_->EspeseI->isHidden());
        QVERIFY(!window_->CBRFSG->isHidden());
        QVERIFY(window_->LBTotale->isHidden());
        QVERIFY(window_->ETotaleInv->isHidden());
        QCOMPARE(window_->EspeseI->text(), QStringLiteral("500"));
    }

    // Each change swaps every control's visibility from what it is, not from the box's state.
    void visibilitiesAreFlippedNotDerived() {
        window_->EspeseI->hide();  // out of step with the mode on purpose
        QTest::mouseClick(window_->CBINV, Qt::LeftButton);
        QVERIFY(window_->CBINV->isChecked());
        QVERIFY(!window_->EspeseI->isHidden());
        QVERIFY(window_->CBRFSG->isHidden());
        QVERIFY(!window_->LBTotale->isHidden());
        QVERIFY(!window_->ETotaleInv->isHidden());
    }

    // A screen reader toggles the box without a click; the mode must follow all the same.
    void toggleWithoutClickSwitchesTheMode() {
        window_->CBRFSG->setChecked(false);
        window_->CBINV->toggle();
        QVERIFY(window_->CBRFSG->isChecked());
        QVERIFY(window_->EspeseI->isHidden());
        QVERIFY(!window_->ETotaleInv->isHidden());
        window_->CBINV->toggle();
        QVERIFY(!window_->EspeseI->isHidden());
        QVERIFY(window_->ETotaleInv->isHidden());
    }

  private:
    std::unique_ptr<TFCalcolina> window_;
    std::unique_ptr<TFRiepiloghi> summaries_;
};

CALCOLINA_TEST_MAIN(TestHandlersFattura)
#include "test_handlers_fattura.moc"
