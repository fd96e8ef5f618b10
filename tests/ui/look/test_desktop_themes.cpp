// The windows under any desktop: the designed colours whatever palette the desktop gives, tab
// captions whole in every style, message boxes wide enough for their caption, the built-in icon.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "calcolina_test_main.h"
#include "main_window_test_support.h"
#include "ui/app/calcolina_application.h"
#include "ui/app/message_box.h"
#include "ui/fields/masked_date_edit.h"
#include "ui/look/design_palette.h"
#include "ui/main_window/main_window.h"
#include "ui/summaries/summaries_window.h"

namespace {

using main_window_test::Control;
// The relative luminance of a colour, as the accessibility guidelines define it.
double Luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The contrast ratio of two colours, from 1 (same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

}  // namespace

namespace {

// A dark desktop palette as a platform theme gives it: every role set, light text.
QPalette DarkDesktopPalette() {
    QPalette dark;
    const QColor window(53, 53, 53), base(30, 30, 30), text(238, 238, 238);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Light, QColor(80, 80, 80));
        dark.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
        dark.setColor(group, QPalette::Mid, QColor(40, 40, 40));
        dark.setColor(group, QPalette::Dark, QColor(20, 20, 20));
        dark.setColor(group, QPalette::Shadow, Qt::black);
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
        dark.setColor(group, QPalette::PlaceholderText, QColor(150, 150, 150));
    }
    return dark;
}

// The contrast between the commonest colour of an image (its background) and the colour
// farthest from it (its text).
double TextContrast(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFF];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) std::tie(background, most) = std::pair(it.key(), it.value());
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, ContrastRatio(QColor(background), QColor(it.key())));
    return best;
}

// The part of a control where its text is drawn.
QRect TextArea(const QWidget* control) {
    QRect area = control->rect();
    if (qobject_cast<const QCheckBox*>(control)) area.setLeft(20);  // right of the box
    if (qobject_cast<const QPushButton*>(control) || qobject_cast<const QLineEdit*>(control))
        area.adjust(3, 3, -3, -3);  // inside the frame
    return area;
}

// The horizontal extent of what the style draws for a tab's caption, on an unclipped image
// wider than the tab; an empty range when nothing is drawn.
std::pair<int, int> CaptionInk(const QTabBar* bar, int index) {
    QStyleOptionTab option;
    option.initFrom(bar);
    option.rect = bar->tabRect(index);
    option.text = bar->tabText(index);
    option.shape = bar->shape();
    const int spare = 200;
    QImage image(bar->width() + 2 * spare, bar->height(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(spare, 0);
        bar->style()->drawControl(QStyle::CE_TabBarTabLabel, &option, &painter, bar);
    }
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) left = std::min(left, x), right = std::max(right, x);
    return {left - spare, right - spare};
}

}  // namespace

class TestDesktopThemes : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() {
        main_window_test::DestroyWindows(window_, summaries_);
        QApplication::setPalette(QPalette());
        QApplication::setStyle(QStyleFactory::create(defaultStyle_));
    }

    void initTestCase() { defaultStyle_ = QApplication::style()->name(); }

    // Every caption, box, button and field text keeps a contrast of at least 4.5:1.
    void darkDesktopPalette() {
        QApplication::setPalette(DarkDesktopPalette());
        main_window_test::CreateWindows(window_, summaries_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // Interest into 2027, whose legal rate is not published yet: the warning shows too.
        Control<ui::MaskedDateEdit>(*window_, "EInizio")
            ->SetMaskedText(QStringLiteral("01/01/2026"));
        Control<ui::MaskedDateEdit>(*window_, "EFine")->SetMaskedText(QStringLiteral("01/02/2027"));
        Control<QPushButton>(*window_, "BCalcola")->click();
        QVERIFY(!Control<QLabel>(*window_, "LAvvisoTasso")->text().isEmpty());
        for (QWidget* page :
             {Control<QWidget>(*window_, "TabSheet1"), Control<QWidget>(*window_, "TabSheet5"),
              Control<QWidget>(*window_, "TabSheet6"), Control<QWidget>(*window_, "TabSheet2")}) {
            const bool inner = page == Control<QWidget>(*window_, "TabSheet5") ||
                               page == Control<QWidget>(*window_, "TabSheet6");
            Control<QTabWidget>(*window_, "PageControl1")
                ->setCurrentWidget(inner ? Control<QWidget>(*window_, "TabSheet3") : page);
            if (inner) Control<QTabWidget>(*window_, "PageControl2")->setCurrentWidget(page);
            QCoreApplication::processEvents();
            const QImage shot = window_->grab().toImage();
            if (qEnvironmentVariableIsSet("CALCOLINA_SAVE_SHOTS"))
                shot.save(QStringLiteral("/tmp/%1.png").arg(page->objectName()));
            const auto controls = page->findChildren<QWidget*>();
            int checked = 0;
            for (QWidget* control : controls) {
                const bool hasText =
                    qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control) ||
                    qobject_cast<QPushButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                    qobject_cast<QToolButton*>(control);
                if (!hasText || !control->isVisible() || control->parentWidget() != page) continue;
                const QRect area =
                    TextArea(control).translated(control->mapTo(window_.get(), QPoint(0, 0)));
                const double ratio = TextContrast(shot.copy(area));
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 at %3,%4 %5x%6 of %7x%8: %2:1")
                                                      .arg(control->objectName())
                                                      .arg(ratio, 0, 'f', 2)
                                                      .arg(area.x())
                                                      .arg(area.y())
                                                      .arg(area.width())
                                                      .arg(area.height())
                                                      .arg(shot.width())
                                                      .arg(shot.height())));
                ++checked;
            }
            QVERIFY(checked > 0);
        }
        // The summaries text is black on white whatever the desktop.
        const QPalette text = summaries_->summaryEdit->palette();
        QVERIFY(ContrastRatio(text.color(QPalette::Text), text.color(QPalette::Base)) >= 4.5);
    }

    // The warning colours, on the silver face, on a field and on a marked cell, whatever the
    // desktop: the palette is the program's own.
    void warningColoursContrast() {
        for (const QColor& background :
             {ui::kSilver, QColor(Qt::white), ui::kInvalidCellBackground})
            QVERIFY2(ContrastRatio(ui::kWarningText, background) >= 4.5,
                     qPrintable(background.name()));
        QVERIFY(ContrastRatio(QColor(Qt::black), ui::kInvalidCellBackground) >= 4.5);
    }

    // In every style on the system the tab captions are drawn whole within their tabs, and the
    // four tabs fit the window side by side.
    void tabCaptionsWhole_data() {
        QTest::addColumn<QString>("style");
        for (const QString& key : QStyleFactory::keys()) QTest::newRow(qPrintable(key)) << key;
    }

    void tabCaptionsWhole() {
        QFETCH(QString, style);
        QApplication::setStyle(QStyleFactory::create(style));
        main_window_test::CreateWindows(window_, summaries_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        for (QTabWidget* tabs : {Control<QTabWidget>(*window_, "PageControl1"),
                                 Control<QTabWidget>(*window_, "PageControl2")}) {
            tabs->window()->show();
            if (tabs == Control<QTabWidget>(*window_, "PageControl2"))
                Control<QTabWidget>(*window_, "PageControl1")
                    ->setCurrentWidget(Control<QWidget>(*window_, "TabSheet3"));
            QCoreApplication::processEvents();
            const QTabBar* bar = tabs->tabBar();
            for (int i = 0; i < bar->count(); ++i) {
                const QRect tab = bar->tabRect(i);
                const auto [left, right] = CaptionInk(bar, i);
                QVERIFY2(left >= tab.left() && right <= tab.right() && right > left,
                         qPrintable(QStringLiteral("'%1' drawn at %2..%3 in a tab at %4..%5")
                                        .arg(bar->tabText(i))
                                        .arg(left)
                                        .arg(right)
                                        .arg(tab.left())
                                        .arg(tab.right())));
            }
            const int last = bar->tabRect(bar->count() - 1).right();
            QVERIFY2(last < tabs->width(), qPrintable(QString::number(last)));
        }
    }

    // In every style the check boxes added beside the designed ones are wide enough for their
    // box and their whole caption (the designed ones keep their designed widths).
    void checkBoxCaptionsWhole_data() { tabCaptionsWhole_data(); }

    void checkBoxCaptionsWhole() {
        QFETCH(QString, style);
        QApplication::setStyle(QStyleFactory::create(style));
        main_window_test::CreateWindows(window_, summaries_);
        for (const QCheckBox* box :
             {Control<QCheckBox>(*window_, "CBAttuali"), Control<QCheckBox>(*window_, "CBFestivi"),
              Control<QCheckBox>(*window_, "CBRitroso")}) {
            QVERIFY2(box->sizeHint().width() <= box->width(),
                     qPrintable(QStringLiteral("'%1' needs %2 pixels, has %3")
                                    .arg(box->text())
                                    .arg(box->sizeHint().width())
                                    .arg(box->width())));
        }
    }

    // The deadline's dialog is wide enough for the window manager to write its caption.
    void messageBoxWideEnoughForItsCaption() {
        std::optional<int> width;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || width) return;
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        timer.start(0);
        ui::CalcolinaApplication::ShowMessage(QStringLiteral("lunedì 1 giugno 2009"));
        QVERIFY(width);
        QFont caption = QApplication::font();
        caption.setBold(true);
        caption.setPointSizeF(std::max<qreal>(caption.pointSizeF(), 10.0));
        const int title =
            QFontMetrics(caption).horizontalAdvance(QCoreApplication::applicationName());
        QVERIFY2(
            *width >= title + ui::kCaptionAllowance,
            qPrintable(QStringLiteral("%1 < %2").arg(*width).arg(title + ui::kCaptionAllowance)));
    }

    // The window icon comes from the pictures built into the program, once the event loop runs.
    void builtInIcon() {
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(icon.name().isEmpty());  // not an icon of the desktop's theme
        for (const int size : {32, 64, 256})
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
    }

  private:
    QString defaultStyle_;
    std::unique_ptr<ui::MainWindow> window_;
    std::unique_ptr<ui::SummariesWindow> summaries_;
};

CALCOLINA_TEST_MAIN(TestDesktopThemes)

#include "test_desktop_themes.moc"
