#include "ui/look/toolbar_pictures.h"

#include <QPixmap>

// The resources sit in a static library: nothing would pull them into the program otherwise.
// Q_INIT_RESOURCE must be used outside any namespace.
static void InitPictures() {
    Q_INIT_RESOURCE(toolbar_pictures);
}

namespace ui {

QImage ToolbarPictureImage(const QString& name) {
    static const bool initialised = (InitPictures(), true);
    (void)initialised;
    return QImage(QStringLiteral(":/pictures/%1.xpm").arg(name));
}

QIcon IconFromPicture(const QImage& picture) {
    if (picture.isNull()) return {};
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == transparent) line[x] = qRgba(0, 0, 0, 0);
    }
    const int half = image.width() / 2;
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(image.copy(0, 0, half, image.height())), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(image.copy(half, 0, half, image.height())), QIcon::Disabled);
    return icon;
}

QIcon ToolbarPicture(const QString& name) {
    return IconFromPicture(ToolbarPictureImage(name));
}

}  // namespace ui
