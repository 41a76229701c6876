// A frame's picture at a small size, painted off the screen as its window paints it: the
// background, the graphics, the children with their icons and names; contents larger than the
// picture are scaled down to fit. The model file keeps such a picture as its preview.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <memory>
#include <vector>

class DeviceContext;
class Network;

class KORVANT_CORE_API FramePreview {
public:
    // The size of a model file's preview.
    static constexpr int previewWidth = 280;
    static constexpr int previewHeight = 170;

    // The content starts at the frame's top-left corner and is never enlarged.
    static std::unique_ptr<DeviceContext> draw(Network& frame, int width, int height);
    // The preview of the model file as a PNG picture; empty when it cannot be encoded.
    static std::vector<unsigned char> png(Network& frame);
};
