#include "ui/look/design_font.h"

namespace ui {

QFont DesignFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStretch(95);
    return font;
}

}  // namespace ui
