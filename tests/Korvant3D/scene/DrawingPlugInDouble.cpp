// A drawing plug-in for the tests, told by the drawing's file name what to answer: a name
// holding "WxH" reports a drawing W by H units with its origin at (1.5, 2.5); a name beginning
// with "fail" gives no bitmap, any other a bitmap of W / 10 by H / 10 pixels, white on the
// colour asked for with a red top-left pixel. Built without the entry point with
// DRAWING_PLUG_IN_WITHOUT_ENTRY.
#include "platform/ui/DibSection.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#ifndef DRAWING_PLUG_IN_WITHOUT_ENTRY

namespace {

// The paths the tests give are ASCII.
std::string fileNameOf(const char16_t* path) {
    std::string text;
    for (const char16_t* c = path; *c; ++c)
        text += static_cast<char>(*c);
    const std::size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

DibSectionHeader* bitmapOf(int width, int height, std::uint32_t colour) {
    const std::size_t row = DibSectionHeader::rowBytes(width);
    auto* block = static_cast<unsigned char*>(
        std::calloc(1, sizeof(DibSectionHeader) + row * static_cast<std::size_t>(height)));
    auto* header = new (block) DibSectionHeader;
    header->width = width;
    header->height = height;
    header->imageSize = static_cast<std::uint32_t>(row * height);
    unsigned char* bits = block + sizeof(DibSectionHeader);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = bits + row * y + 3 * x;
            pixel[0] = static_cast<unsigned char>(colour >> 16);
            pixel[1] = static_cast<unsigned char>(colour >> 8);
            pixel[2] = static_cast<unsigned char>(colour);
        }
    // The rows run from the bottom: the last row is the picture's top.
    unsigned char* topLeft = bits + row * (height - 1);
    topLeft[0] = 0;
    topLeft[1] = 0;
    topLeft[2] = 255;
    return header;
}

} // namespace

extern "C" __attribute__((visibility("default"))) DibSectionHeader*
readFile2(const char16_t* path, std::uint32_t colour, double* originX, double* originY,
          double* width, double* height, bool* unitsUnknown) {
    const std::string name = fileNameOf(path);
    int w = 0;
    int h = 0;
    for (std::size_t at = 0; at < name.size(); ++at)
        if (name[at] >= '0' && name[at] <= '9' &&
            std::sscanf(name.c_str() + at, "%dx%d", &w, &h) == 2)
            break;
    *originX = 1.5;
    *originY = 2.5;
    *width = w;
    *height = h;
    *unitsUnknown = false;
    if (name.rfind("fail", 0) == 0 || w < 10 || h < 10)
        return nullptr;
    return bitmapOf(w / 10, h / 10, colour & 0xFFFFFF);
}

#else

extern "C" __attribute__((visibility("default"))) int readFile() {
    return 0;
}

#endif
