/*
 * Paints a frame into an off-screen picture of a given size and encodes the preview-sized one as
 * PNG.
 */
#include "KorvantCore/graphics/FramePreview.h"

#include "KorvantCore/frames/Network.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/ImageFile.h"

std::unique_ptr<DeviceContext> FramePreview::draw(Network& frame, int width, int height) {
    auto pixels = std::make_unique<DeviceContext>(width, height, frame.bgColor());
    const Network::ContentRectangle extent = frame.contentExtent(true);
    // One side too large is enough to ask for scaling: an extent of 300 by 100 does at 280 by 170.
    frame.paintInto(*pixels, width, height, extent.width > width || extent.height > height);
    return pixels;
}

std::vector<unsigned char> FramePreview::png(Network& frame) {
    return ImageFile::encode("PNG", draw(frame, previewWidth, previewHeight)->picture());
}
