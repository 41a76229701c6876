// Fuzz target of the image readers that decode files themselves: any bytes taken for the first
// bytes of a file, a GIF file and an SGI RGB file. Each must end without a fault, and a picture
// it delivers must fill a texture of power-of-two sides with 3 bytes a pixel. Clang's
// -fsanitize=fuzzer links this file with its own main; the replay program runs saved and
// mutated inputs through it.
#include "Meshvert/parsers/images/GifImageReader.h"
#include "Meshvert/parsers/images/ImageKind.h"
#include "Meshvert/parsers/images/ImageRecord.h"
#include "Meshvert/parsers/images/SgiImageReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

bool powerOfTwo(std::int32_t n) {
    return n >= 2 && (n & (n - 1)) == 0;
}

void checkDelivered(int result, const meshvert::ImageRecord& record) {
    if (result != 0 && result != -1)
        fail("a result other than 0 and -1");
    if (result != 0)
        return;
    if (!powerOfTwo(record.textureWidth) || !powerOfTwo(record.textureHeight))
        fail("a texture side that is no power of two");
    if (record.pixelFormat != meshvert::ImageRecord::rgb ||
        record.pixels.size() != std::size_t(record.textureWidth) * record.textureHeight * 3)
        fail("pixels that do not fill the texture with RGB");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace meshvert;
    const ImageKind kind = imageKindOfHeader(data, size);
    if (kind < unknownImage || kind > tiffImage)
        fail("a kind outside 0 to 5");
    ImageRecord gif;
    GifImageReader reader;
    checkDelivered(reader.read(data, size, gif), gif);
    ImageRecord sgi;
    checkDelivered(decodeSgiImage(data, size, sgi), sgi);
    return 0;
}
