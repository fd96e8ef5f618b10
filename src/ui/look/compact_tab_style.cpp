#include "ui/look/compact_tab_style.h"

#include <QStyleOptionTab>
#include <algorithm>

namespace ui {
namespace {

constexpr int kVerticalSpace = 6;

int CaptionWidth(const QStyleOptionTab& tab) {
    return tab.fontMetrics.size(Qt::TextShowMnemonic, tab.text).width();
}

}  // namespace

CompactTabStyle::CompactTabStyle(const QString& baseStyleName) : QProxyStyle(baseStyleName) {}

int CompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
    switch (metric) {
        case PM_TabBarTabHSpace:
            return 2 * kCaptionPadding;
        case PM_TabBarTabVSpace:
            return kVerticalSpace;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

// The caption gets the whole tab but the padding; a style that is itself a proxy of another
// (the qt6ct style over Fusion) would otherwise take its own, wider, spacing from the tab that
// was sized with this one, and cut the caption at both ends.
QRect CompactTabStyle::subElementRect(SubElement element, const QStyleOption* option,
                                      const QWidget* widget) const {
    QRect rect = QProxyStyle::subElementRect(element, option, widget);
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (element != SE_TabBarTabText || !tab || !tab->icon.isNull() ||
        tab->shape != QTabBar::RoundedNorth)
        return rect;
    rect.setLeft(tab->rect.left() + kCaptionPadding);
    rect.setRight(tab->rect.right() - kCaptionPadding);
    return rect;
}

QSize CompactTabStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                        const QSize& size, const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        type == CT_TabBarTab && tab)
        result.setWidth(std::max(result.width(), CaptionWidth(*tab) + 2 * kCaptionPadding));
    return result;
}

void CompactTabStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (element != CE_TabBarTabLabel || !tab || !baseStyle()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The base style places the caption in its own text rectangle: widen the tab it is given
    // until that rectangle is this style's.
    const QRect wanted = subElementRect(SE_TabBarTabText, tab, widget);
    const QRect given = baseStyle()->subElementRect(SE_TabBarTabText, tab, widget);
    QStyleOptionTab widened(*tab);
    widened.rect.adjust(wanted.left() - given.left(), 0, wanted.right() - given.right(), 0);
    baseStyle()->drawControl(element, &widened, painter, widget);
}

}  // namespace ui
