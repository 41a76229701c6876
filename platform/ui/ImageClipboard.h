// Pictures on the desktop's clipboard, in the pixel form of ImageFile's pictures.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/ui/ImageFile.h"

class KORVANT_PLATFORM_API ImageClipboard {
public:
    // False when there is no clipboard to take it.
    static bool put(const ImageFile::Picture& picture);
    // False when the clipboard holds no picture.
    static bool take(ImageFile::Picture& picture);
};
