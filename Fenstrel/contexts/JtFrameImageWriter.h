// Writes a captured frame as a PNG or JPEG image into a byte stream, top row first (frames are
// read from GL bottom row first).
#pragma once

#include "Fenstrel/FenstrelExport.h"

class JtByteStream;
class JtImage;

namespace JtFrameImageWriter {

// RGB or RGBA frames of unsigned bytes; false, with nothing written, for any other layout or
// when the codec fails.
FENSTREL_API bool writePng(const JtImage& image, JtByteStream& stream);
// RGB frames; quality 0 to 100.
FENSTREL_API bool writeJpeg(const JtImage& image, int quality, JtByteStream& stream);

} // namespace JtFrameImageWriter
