// Where a 3D view lands on a printed page: it fills the page's width or its height, whichever
// keeps its aspect, and is centred. The planning view prints to a scale: the exact one of the
// page and the visible area, or, unless the exact scale is asked for, the next lower round scale
// (1, 2 or 5 times a power of ten, at most 5), which prints it smaller.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

class KORVANT_3D_API ViewPrintLayout {
public:
    struct Page {
        int width = 0;
        int height = 0;
        // Pixels an inch along the page's width and its height.
        double dotsPerInchX = 0;
        double dotsPerInchY = 0;
    };
    struct View {
        int width = 0;
        int height = 0;
        bool planning = false;
        // The visible area's extent in metres along the page's width and height (the planning
        // view's visible diagonal).
        double extentX = 0;
        double extentY = 0;
    };

    ViewPrintLayout(const Page& page, const View& view, bool exactScale);

    bool fillsWidth() const { return fillsWidth_; }
    // The printed size in device pixels and its top-left corner, centred on the page.
    int printedWidth() const { return printedWidth_; }
    int printedHeight() const { return printedHeight_; }
    int left() const { return left_; }
    int top() const { return top_; }
    // 1 outside the planning view.
    double scale() const { return scale_; }
    // The size the view is drawn at before it is stretched to the printed size: half of it,
    // a quarter from 16001 pixels across.
    int drawnWidth() const { return printedWidth_ / divisor(); }
    int drawnHeight() const { return printedHeight_ / divisor(); }
    // Nothing is printed for a degenerate drawn size.
    bool printable() const { return drawnWidth() > 0 && drawnHeight() > 0; }

    // The round scale at or below the exact one: 5, 2 or 1 times the largest power of ten not
    // above it (1 for scales of 1 or more).
    static double roundScale(double exact);

private:
    int divisor() const { return printedWidth_ < 16001 ? 2 : 4; }

    bool fillsWidth_ = false;
    int printedWidth_ = 0;
    int printedHeight_ = 0;
    int left_ = 0;
    int top_ = 0;
    double scale_ = 1;
};
