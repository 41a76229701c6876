// While it lives, what the views are asked to redraw is forgotten at its end: each view's plain
// and full redraw requests are as they were when it began.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <vector>

class OptView;

class KORVANT_3D_API ViewRedrawHold {
public:
    ViewRedrawHold();
    ViewRedrawHold(const ViewRedrawHold&) = delete;
    ViewRedrawHold& operator=(const ViewRedrawHold&) = delete;
    ~ViewRedrawHold();

private:
    struct Requests {
        OptView* view;
        bool redraw;
        bool fullRedraw;
    };
    std::vector<Requests> saved_;
};
