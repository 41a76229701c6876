/*
 * Renders the current 3D view to an image, encodes it as PNG in memory, and only then opens the
 * model file to replace its preview stream. The view is borrowed for the drawing: it is resized,
 * rendered and put back before any file work starts.
 */
#include "Korvant3D/shell/ViewPreviewImage.h"

#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/CSrcView.h"
#include "KorvantCore/startup/ModelSave.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <memory>

namespace {

// The view drawn at the preview's size, then at its own again.
QImage drawnAtPreviewSize(OptView& view) {
    const int ownWidth = view.width();
    const int ownHeight = view.height();
    view.resize(ViewPreviewImage::width, ViewPreviewImage::height);
    view.requestRedraw();
    QImage image;
    // A null image stays when nothing was rendered; the size is still restored below, and the
    // caller turns the null into false.
    if (view.renderIfNeeded())
        image = CSrcView::drawnImage(view);
    view.resize(ownWidth, ownHeight);
    view.requestRedraw();
    return image;
}

} // namespace

bool ViewPreviewImage::writePreviewImage(const std::filesystem::path& path) {
    OptView* view = OptViewList::currentView();
    if (!view || !CompoundFile::isCompoundFile(path))
        return false;
    const QImage image = drawnAtPreviewSize(*view);
    QByteArray png;
    QBuffer buffer(&png);
    // Encoding completes before the file is opened for writing, so a failed drawing or encoding
    // returns with the file untouched.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return false;
    StorageStatus status;
    std::unique_ptr<CompoundFile> file =
        CompoundFile::open(path, CompoundFile::Mode::readWrite, status);
    if (!file)
        return false;
    std::unique_ptr<CompoundStream> stream =
        file->root().createStream(ModelSave::previewStream, status);
    return stream && stream->write(png.constData(), static_cast<std::size_t>(png.size())) &&
           file->commit();
}
