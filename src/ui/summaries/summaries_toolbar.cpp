#include "ui/summaries/summaries_toolbar.h"

#include <QFrame>
#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QPalette>
#include <QShortcut>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include "ui/look/toolbar_pictures.h"

namespace ui {
namespace {

constexpr int kPanelHeight = 41;
constexpr int kButtonTop = 2;
constexpr int kButtonHeight = 38;
constexpr int kPictureSpacing = 4;

// A flat toolbar button whose picture and caption are centred together, 4 pixels apart;
// QToolButton itself puts the picture at the left edge.
class SpeedButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        QStyleOptionToolButton panel = option;
        panel.text.clear();
        panel.icon = QIcon();
        painter.drawComplexControl(QStyle::CC_ToolButton, panel);

        const QSize picture = iconSize();
        const int textWidth = option.fontMetrics.horizontalAdvance(text());
        int x = (width() - picture.width() - kPictureSpacing - textWidth) / 2;
        int y = 0;
        if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
            x += style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this);
            y += style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
        }
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        painter.drawPixmap(x, y + (height() - picture.height()) / 2,
                           icon().pixmap(picture, devicePixelRatio(), mode));
        const QRect textRect(x + picture.width() + kPictureSpacing, y, textWidth, height());
        painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                             text(), QPalette::ButtonText);
    }
};

// The toolbar buttons, left to right: the member each fills, its caption, place and picture.
// The member a row fills (an alias: clang-format 14 and 19 space a member pointer differently).
using ButtonField = QToolButton* SummariesToolbar::*;
struct ToolbarButton {
    ButtonField field;
    const char* name;  // the button's object name, the one place it is written
    const char* caption;
    int left;
    int width;
    const char* picture;
    QKeyCombination key;  // named in the tooltip
    bool windowKey;       // a key of the window; the others are the text's own
};

constexpr ToolbarButton kToolbar[] = {
    {&SummariesToolbar::save, "SpeedButton1", "Salva", 2, 57, "salva", Qt::CTRL | Qt::Key_S, true},
    {&SummariesToolbar::open, "SpeedButton2", "Apri", 59, 57, "apri", Qt::CTRL | Qt::Key_O, true},
    {&SummariesToolbar::print, "SpeedButton3", "Stampa", 116, 64, "stampa", Qt::CTRL | Qt::Key_P,
     true},
    // Added after "Stampa": the buttons after it, and the window, make room for it.
    {&SummariesToolbar::pdf, "SpeedButtonPdf", "PDF", 180, kPdfButtonWidth, "pdf",
     Qt::CTRL | Qt::Key_E, true},
    {&SummariesToolbar::cut, "SpeedButton5", "Taglia", 180 + kPdfButtonWidth, 57, "taglia",
     Qt::CTRL | Qt::Key_X, false},
    {&SummariesToolbar::copy, "SpeedButton6", "Copia", 237 + kPdfButtonWidth, 58, "copia",
     Qt::CTRL | Qt::Key_C, false},
    {&SummariesToolbar::paste, "SpeedButton7", "Incolla", 295 + kPdfButtonWidth, 62, "incolla",
     Qt::CTRL | Qt::Key_V, false},
    {&SummariesToolbar::selectAll, "SpeedButton4", "Seleziona", 357 + kPdfButtonWidth, 75,
     "seleziona", Qt::CTRL | Qt::Key_A, true},
};

QToolButton* MakeSpeedButton(QWidget* panel, const ToolbarButton& row) {
    auto* button = new SpeedButton(panel);
    const QString caption = QString::fromUtf8(row.caption);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setText(caption);
    button->setAccessibleName(caption);
    button->setIcon(ToolbarPicture(QString::fromLatin1(row.picture)));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // Never takes the focus, so the caret and selection of the text stay what the buttons act
    // on.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(row.left, kButtonTop, row.width, kButtonHeight);
    const QKeySequence key(row.key);
    button->setToolTip(
        QStringLiteral("%1 (%2)").arg(caption, key.toString(QKeySequence::NativeText)));
    if (row.windowKey) {
        // While the window has the focus, the key clicks the button.
        auto* shortcut = new QShortcut(key, panel->window());
        QObject::connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
    }
    return button;
}

}  // namespace

SummariesToolbar MakeSummariesToolbar(QWidget* window) {
    SummariesToolbar toolbar;
    toolbar.panel = new QFrame(window);
    toolbar.panel->setObjectName(QStringLiteral("Panel2"));
    toolbar.panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    toolbar.panel->setLineWidth(1);
    toolbar.panel->setFixedHeight(kPanelHeight);
    for (const ToolbarButton& row : kToolbar)
        toolbar.*row.field = MakeSpeedButton(toolbar.panel, row);
    return toolbar;
}

}  // namespace ui
