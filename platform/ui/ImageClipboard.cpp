#include "platform/ui/ImageClipboard.h"

#include "platform/ui/UiApplication.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <QStringList>

#include <memory>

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

bool ImageClipboard::addData(std::string_view format, std::span<const std::uint8_t> block) {
    if (!UiApplication::ensure())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard takes a whole new content: what it holds is copied into it first.
    auto content = std::make_unique<QMimeData>();
    if (const QMimeData* held = clipboard->mimeData()) {
        for (const QString& name : held->formats())
            content->setData(name, held->data(name));
        if (held->hasImage())
            content->setImageData(held->imageData());
    }
    content->setData(QString::fromUtf8(format.data(), static_cast<qsizetype>(format.size())),
                     QByteArray(reinterpret_cast<const char*>(block.data()),
                                static_cast<qsizetype>(block.size())));
    clipboard->setMimeData(content.release());
    return true;
}

std::optional<std::vector<std::uint8_t>> ImageClipboard::data(std::string_view format) {
    if (!UiApplication::ensure())
        return std::nullopt;
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    const QString name = QString::fromUtf8(format.data(), static_cast<qsizetype>(format.size()));
    if (!held || !held->hasFormat(name))
        return std::nullopt;
    const QByteArray block = held->data(name);
    return std::vector<std::uint8_t>(block.begin(), block.end());
}
