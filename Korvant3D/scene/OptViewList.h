// The open 3D views of the process, in the order they opened.
#pragma once

#include "Korvant3D/scene/OptView.h"

#include <vector>

class KORVANT_3D_API OptViewList {
public:
    static const std::vector<OptView*>& views();
    static int count() { return static_cast<int>(views().size()); }
    static void add(OptView* view);
    static void remove(OptView* view);
    static void requestRedraw();
    static void requestFullRedraw();

    // The redraw requests of the open views, put back as they were when it goes, so that what
    // happens meanwhile requests no redraw.
    class KORVANT_3D_API KeptRedrawRequests {
    public:
        KeptRedrawRequests();
        ~KeptRedrawRequests();
        KeptRedrawRequests(const KeptRedrawRequests&) = delete;
        KeptRedrawRequests& operator=(const KeptRedrawRequests&) = delete;

    private:
        struct Kept {
            OptView* view;
            bool redraw;
            bool fullRedraw;
        };
        std::vector<Kept> kept_;
    };
};
