// A frame's picture at a small size, drawn off the screen as its window shows it: the frame's
// background, then the current icon of each object at its place, the whole content scaled down
// to fit. The model file keeps such a picture as its preview.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <memory>

class Network;
class PictureCanvas;

class KORVANT_CORE_API FramePreview {
public:
    // The size of a model file's preview.
    static constexpr int previewWidth = 280;
    static constexpr int previewHeight = 170;

    // The content starts at the frame's top-left corner and is never enlarged.
    static std::unique_ptr<PictureCanvas> draw(const Network& frame, int width, int height);
};
