// The open 3D views of the process, in the order they opened.
#pragma once

#include "Korvant3D/scene/OptView.h"

#include <cstdint>
#include <vector>

class KORVANT_3D_API OptViewList {
public:
    static const std::vector<OptView*>& views();
    static int count() { return static_cast<int>(views().size()); }
    static void add(OptView* view);
    // Also gives back the bit the list took for the view.
    static void remove(OptView* view);
    // The view a video recording follows; forgotten when the view leaves the list.
    static OptView* followedView();
    static void setFollowedView(OptView* view);

    // A view built into the shown object's scene with the lowest free bit (0 when all 32 are
    // taken), drawing into the render context; it becomes the current view. The list holds it
    // until it is closed.
    static OptView* createView(const JtRef<JtRenderContext>& renderContext, GraphObject* shown);
    // The view's selection is let go first.
    static void closeView(OptView* view);
    // Every object of the tree shows itself and its content in the open views as its
    // settings say.
    static void refreshObjectVisibility(GraphObject& root);
    // The bits of the views the list made.
    static std::uint32_t usedViewBits();
    static OptView* currentView();
    // The view becomes the current one, the one that was current no longer is.
    static void makeCurrent(OptView* view);

    // While switched off no view draws, and the views keep their redraw requests.
    static void setRenderingEnabled(bool on);
    static bool renderingEnabled();
    // No view draws while it lives; then the switch is as it was.
    class KORVANT_3D_API RenderingPaused {
    public:
        RenderingPaused() : wasEnabled_(renderingEnabled()) { setRenderingEnabled(false); }
        ~RenderingPaused() { setRenderingEnabled(wasEnabled_); }
        RenderingPaused(const RenderingPaused&) = delete;
        RenderingPaused& operator=(const RenderingPaused&) = delete;

    private:
        bool wasEnabled_;
    };
    static void requestRedraw();
    static void requestFullRedraw();
    // Every view that shows the object takes its graphic groups and state group again, with
    // withContent its content as well.
    static void rebuildObjectScenes(const GraphObject& object, bool withContent = false);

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
