// A print surface that keeps what was drawn on which page, with every character as wide as the
// font's height times 0.6, so that texts measure the same on every machine.
#pragma once

#include "platform/ui/PrintSurface.h"

#include <string>
#include <vector>

class RecordingPrintSurface final : public PrintSurface {
public:
    struct Placed {
        int page;
        int x;
        int y;
        std::u16string text;
    };
    // A picture or black rectangle drawn, with the picture's size (0 for a rectangle).
    struct Painted {
        int page;
        int x;
        int y;
        int width;
        int height;
        int pictureWidth;
    };

    RecordingPrintSurface(int width, int height, int dotsPerInch, std::vector<Placed>& placed,
                          int& pagesStarted)
        : width_(width), height_(height), dotsPerInch_(dotsPerInch), placed_(placed),
          pagesStarted_(pagesStarted) {}

    bool beginDocument(std::u16string_view) override { return true; }
    std::u16string lastErrorText() const override { return {}; }
    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }
    int dotsPerInch() const override { return dotsPerInch_; }
    void selectFont(const Font& font) override { characterWidth_ = font.pixelHeight * 6 / 10; }
    int textWidth(std::u16string_view text) override {
        return static_cast<int>(text.size()) * characterWidth_;
    }
    void drawText(int x, int y, std::u16string_view text) override {
        placed_.push_back({pagesStarted_, x, y, std::u16string(text)});
    }
    void drawLine(int, int, int, int) override {}
    void drawPicture(int x, int y, int width, int height,
                     const ImageFile::Picture& picture) override {
        if (painted_) {
            painted_->push_back({pagesStarted_, x, y, width, height, picture.width});
        }
    }
    void fillRectangle(int x, int y, int width, int height) override {
        if (painted_) {
            painted_->push_back({pagesStarted_, x, y, width, height, 0});
        }
    }
    // Pictures and rectangles go there from now on.
    void recordPaintingInto(std::vector<Painted>& painted) { painted_ = &painted; }
    void startPage() override { ++pagesStarted_; }
    void endPage() override {}
    void endDocument() override {}

private:
    int width_;
    int height_;
    int dotsPerInch_;
    int characterWidth_ = 0;
    std::vector<Placed>& placed_;
    int& pagesStarted_;
    std::vector<Painted>* painted_ = nullptr;
};
