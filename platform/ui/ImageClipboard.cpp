#include "platform/ui/ImageClipboard.h"

#include "platform/ui/UiApplication.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

bool ImageClipboard::put(const ImageFile::Picture& picture) {
    if (picture.argb.size() != static_cast<std::size_t>(picture.width) * picture.height ||
        !UiApplication::ensure())
        return false;
    QGuiApplication::clipboard()->setImage(ImageFile::toImage(picture));
    return true;
}

bool ImageClipboard::take(ImageFile::Picture& picture) {
    if (!UiApplication::ensure())
        return false;
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return false;
    picture = ImageFile::fromImage(image);
    return true;
}
