#include "ui/app/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>
#include <algorithm>

namespace ui {
namespace {

// Room a window manager's frame takes around a window.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;
// The widest text column before a long message is wrapped.
constexpr int kWidestColumn = 600;

// Lays out text in lines of at most `width` pixels, breaking between words where it can and
// inside a word that is wider than a line; returns the height the lines take.
int LayOutLines(QTextLayout& layout, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetrics metrics(layout.font());
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += metrics.lineSpacing();
    }
    layout.endLayout();
    return qCeil(height);
}

QString WithLineSeparators(QString text) {
    return text.replace(u'\n', QChar::LineSeparator);
}

// A label whose text breaks inside words that are wider than the label.
class WrappingLabel final : public QLabel {
  public:
    WrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
        setObjectName(QStringLiteral("qt_msgbox_label"));
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        QTextLayout layout(WithLineSeparators(text()), font());
        return LayOutLines(layout, width);
    }
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return {1, fontMetrics().lineSpacing()}; }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        QTextLayout layout(WithLineSeparators(text()), font());
        LayOutLines(layout, width());
        layout.draw(&painter, QPointF(0, 0));
    }
};

class ScreenMessageBox final : public QMessageBox {
  public:
    ScreenMessageBox(Icon icon, const QString& title, const QString& text)
        : QMessageBox(icon, title, text, QMessageBox::Ok) {
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            const QLabel* label = MessageLabel();
            const QString selected = label ? label->selectedText() : QString();
            QGuiApplication::clipboard()->setText(selected.isEmpty() ? text() : selected);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    bool event(QEvent* event) override {
        // QMessageBox sizes itself again on every layout request, past the screen's edge for a
        // long text and back below the caption's width for a short one; once the box has been
        // sized here, that size stays.
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): QMessageBox's own handling is the skip
        if (sized_ && event->type() == QEvent::LayoutRequest) return QDialog::event(event);
        return QMessageBox::event(event);
    }

    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QRect screen = ScreenArea();
        if (!sized_ && !FitsAsIs(screen)) FitText(screen);
        WidenForCaption(screen);
        QRect frame = frameGeometry();
        frame.moveCenter(screen.center());
        move(frame.topLeft());
    }

  private:
    QRect ScreenArea() const {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        return screen->availableGeometry();
    }

    QLabel* MessageLabel() const {
        return findChild<QLabel*>(QStringLiteral("qt_msgbox_label"), Qt::FindDirectChildrenOnly);
    }

    // Whether the box as QMessageBox made it is on the screen with no word cut off.
    bool FitsAsIs(const QRect& screen) const {
        if (width() + kFrameWidth > screen.width() || height() + kFrameHeight > screen.height())
            return false;
        const QLabel* label = MessageLabel();
        if (!label) return true;
        const QFontMetrics metrics(label->font());
        for (const QString& word : text().split(QRegularExpression(QStringLiteral("\\s+"))))
            if (metrics.horizontalAdvance(word) > label->width()) return false;
        return true;
    }

    // Puts the message into a column that wraps inside long words and scrolls when it is taller
    // than the screen.
    void FitText(const QRect& screen) {
        QLabel* old = MessageLabel();
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!old || !grid) return;
        const int chromeWidth = width() - old->width();
        const int chromeHeight = height() - old->height();
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int natural = QFontMetrics(old->font()).boundingRect(QRect(), 0, text()).width() + 1;
        const int column =
            std::max(1, std::min({natural, kWidestColumn,
                                  screen.width() - kFrameWidth - chromeWidth - scrollBar}));

        auto* label = new WrappingLabel(text(), this);
        label->setFont(old->font());
        label->setPalette(old->palette());
        label->setFixedWidth(column);
        label->setFixedHeight(label->heightForWidth(column));
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("MessageScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setBackgroundRole(QPalette::Window);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(label);
        const int visible =
            std::min(label->height(), screen.height() - kFrameHeight - chromeHeight);
        const bool scrolls = visible < label->height();
        scroll->setFixedSize(column + (scrolls ? scrollBar : 0), visible);

        // The old label stays, hidden: QMessageBox keeps using it for its own bookkeeping.
        old->setObjectName(QStringLiteral("qt_msgbox_label_unused"));
        // The layout hands back the old label's item, which is ours to free.
        delete grid->replaceWidget(old, scroll);
        old->hide();
        sized_ = true;
        setFixedSize(chromeWidth + scroll->width(), chromeHeight + visible);
    }

    // The window manager writes the caption in its title bar: keep the box wide enough for it.
    void WidenForCaption(const QRect& screen) {
        QFont captionFont = QApplication::font();
        captionFont.setBold(true);
        captionFont.setPointSizeF(std::max<qreal>(captionFont.pointSizeF(), 10.0));
        const int needed =
            QFontMetrics(captionFont).horizontalAdvance(windowTitle()) + kCaptionAllowance;
        const int wanted = std::min(needed, screen.width() - kFrameWidth);
        if (width() >= wanted) return;
        sized_ = true;
        setFixedSize(wanted, height());
    }

    bool sized_ = false;
};

}  // namespace

void ShowMessageBox(QMessageBox::Icon icon, const QString& text) {
    ShowMessageBox(icon, text, {});
}

int ShowMessageBox(QMessageBox::Icon icon, const QString& text,
                   const QList<MessageButton>& buttons) {
    ScreenMessageBox box(icon, QCoreApplication::applicationName(), text);
    QList<QAbstractButton*> extras;
    for (const MessageButton& button : buttons) {
        QPushButton* made = box.addButton(button.caption, QMessageBox::ActionRole);
        made->setObjectName(button.objectName);
        extras << made;
    }
    // OK stays the button that Enter presses.
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return static_cast<int>(extras.indexOf(box.clickedButton()));
}

}  // namespace ui
