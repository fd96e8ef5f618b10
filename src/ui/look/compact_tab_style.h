#pragma once
// Tabs as wide as their captions plus a small margin, so that the four tabs of the main window fit
// its designed width side by side, in whatever style the desktop gives.
#include <QProxyStyle>
#include <QString>

namespace ui {

class CompactTabStyle final : public QProxyStyle {
  public:
    // Space on each side of a caption.
    static constexpr int kCaptionPadding = 6;

    // Draws everything but the tabs' spacing as the style named `baseStyleName` does (the
    // application's style, as QApplication::style()->name() gives it).
    explicit CompactTabStyle(const QString& baseStyleName);

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace ui
