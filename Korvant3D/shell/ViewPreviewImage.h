// The preview a model file carries of its 3D side: the active 3D view drawn at 280 x 170 pixels
// as a PNG picture in the file's stream "PreviewImage", in place of the one the core wrote.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <filesystem>

class KORVANT_3D_API ViewPreviewImage {
public:
    static constexpr int width = 280;
    static constexpr int height = 170;

    // False, and the file as it was, without an active view, for a path that is no compound
    // file and when the view cannot draw; a preview is no part of the model. The view is left
    // at its own size.
    static bool writePreviewImage(const std::filesystem::path& path);
};
