// The pages a print job draws on: texts and lines in device pixels from the top-left corner of
// the printable area, one page after another. The printer behind it, or a PDF file, is chosen
// where the surface is made (PrinterSurface).
#pragma once

#include "platform/ui/ImageFile.h"

#include <string>
#include <string_view>

class PrintSurface {
public:
    struct Font {
        std::string_view family;
        int pixelHeight = 0;
        bool bold = false;
        bool italic = false;
        bool fixedPitch = false;
    };

    virtual ~PrintSurface() = default;

    // Starts the document with the name; false when the device refuses, lastErrorText says why.
    virtual bool beginDocument(std::u16string_view name) = 0;
    virtual std::u16string lastErrorText() const = 0;
    // The printable area in pixels and the device's vertical resolution in pixels an inch.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual int dotsPerInch() const = 0;

    virtual void selectFont(const Font& font) = 0;
    // The width of the text in the selected font.
    virtual int textWidth(std::u16string_view text) = 0;
    // The text's top-left corner at the point.
    virtual void drawText(int x, int y, std::u16string_view text) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // The picture stretched into the rectangle.
    virtual void drawPicture(int x, int y, int width, int height,
                             const ImageFile::Picture& picture) = 0;
    // The rectangle filled in black.
    virtual void fillRectangle(int x, int y, int width, int height) = 0;

    virtual void startPage() = 0;
    virtual void endPage() = 0;
    virtual void endDocument() = 0;
};
