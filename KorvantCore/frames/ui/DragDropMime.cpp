/*
 * Converts dragged objects to MIME data and back. Both directions take the format name from
 * objectsFormat, so a drag from another process does not match it and is read through its plain
 * text.
 */
#include "KorvantCore/frames/ui/DragDropMime.h"

#include "KorvantCore/graphics/CDragDropData.h"

#include <QCoreApplication>
#include <QMimeData>

QString DragDropMime::objectsFormat() {
    return QStringLiteral("Vantrix NwObj") + QString::number(QCoreApplication::applicationPid());
}

std::unique_ptr<QMimeData> DragDropMime::toMime(const CDragDropData& data) {
    auto mime = std::make_unique<QMimeData>();
    const QByteArray paths = QByteArray::fromStdString(data.narrowText());
    // Data without objects goes out as text alone, so a drop in this process takes the text path
    // too.
    if (!data.objects().empty())
        mime->setData(objectsFormat(), paths);
    mime->setText(QString::fromUtf8(paths));
    return mime;
}

CDragDropData DragDropMime::fromMime(const QMimeData& mime) {
    CDragDropData data;
    if (mime.hasFormat(objectsFormat()))
        data.parseObjectPaths(mime.data(objectsFormat()).toStdString());
    else if (mime.hasText())
        data.parseObjectPaths(mime.text().toStdString());
    return data;
}
