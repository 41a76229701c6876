/*
 * Finds an icon for a file name through a chain of fallbacks and paints it onto an opaque image of
 * the wanted size. The size is checked before the application is asked for, and an icon missing at
 * every stage ends in no picture.
 */
#include "platform/ui/FileTypeIcons.h"

#include "platform/ui/UiApplication.h"

#include <QColor>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QString>

std::optional<ImageFile::Picture> FileTypeIcons::picture(std::string_view path, int width,
                                                         int height, std::uint32_t background) {
    if (width <= 0 || height <= 0 || !UiApplication::ensure()) {
        return std::nullopt;
    }
    const QString name = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    // The theme's icon of the type first, then the file manager's for the file, then its
    // icon of any file.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    // The type came from the name's extension alone, so nothing is read from the disk for it.
    QIcon icon = QIcon::fromTheme(type.iconName());
    const QFileIconProvider provider;
    if (icon.isNull()) {
        icon = provider.icon(QFileInfo(name));
    }
    if (icon.isNull()) {
        icon = provider.icon(QAbstractFileIconProvider::File);
    }
    if (icon.isNull()) {
        return std::nullopt;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(background));
    {
        // The painter's scope ends before the image is converted, so painting is finished by then.
        QPainter painter(&image);
        icon.paint(&painter, 0, 0, width, height);
    }
    ImageFile::Picture drawn = ImageFile::fromImage(image);
    // The background already fills what the icon leaves clear, so the alpha has nothing to say.
    drawn.hasAlpha = false;
    return drawn;
}
