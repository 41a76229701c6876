// The facade's 3D windows and cameras: the frames in the main window's MDI area, the current
// view's camera and its flights, the model's camera marks, video recordings and pictures of a
// scene drawn off-screen.
#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/dialogs/CameraMarks.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ModelStorage3D.h"
#include "Korvant3D/model/ModelViewRecords.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/PointClouds.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "Korvant3D/shell/CSrcView.h"
#include "Korvant3D/shell/CVx3dFrm.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "Korvant3D/shell/VideoRecording.h"
#include "Korvant3D/shell/ViewObjectCommands.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "platform/jt/JtLightSet.h"

#include <QMdiArea>

#include <optional>
#include <utility>
#include <vector>

namespace {

// The open frames from the last to the first; closing one takes it out of the list.
template <typename Test> void closeFramesFromTheLast(Test&& closes) {
    // A copy of the list, so that the walk stays valid while closing frames shortens the original.
    const std::vector<CVx3dFrm*> open = CVx3dFrm::frames();
    for (auto frame3d = open.rbegin(); frame3d != open.rend(); ++frame3d)
        if (closes(**frame3d))
            (*frame3d)->close();
}

// Rendering on while a picture is drawn, then as it was.
class RenderingForPicture {
public:
    // The switch is shared by all views, so its former value is kept here and put back by the
    // destructor on every way out of the scope. If rendering was on already, it stays on
    // afterwards.
    RenderingForPicture() : wasEnabled_(OptViewList::renderingEnabled()) {
        OptViewList::setRenderingEnabled(true);
    }
    ~RenderingForPicture() { OptViewList::setRenderingEnabled(wasEnabled_); }
    // Not copyable, as each copy would put the switch back once more, at a time of its own.
    RenderingForPicture(const RenderingForPicture&) = delete;
    RenderingForPicture& operator=(const RenderingForPicture&) = delete;

private:
    bool wasEnabled_;
};

// The view's image as the core's bitmap: the rows come bottom-up already, red first.
std::unique_ptr<IconBitmap> drawnBitmap(OptView& view, int width, int height) {
    // The 24 asks for three bytes a pixel. When the read fails the result is null, and the
    // half-made bitmap goes with its pointer.
    std::unique_ptr<IconBitmap> bitmap = IconBitmap::create(width, height);
    if (!view.readFramePixels(bitmap->pixels(), width, height, 24))
        return nullptr;
    for (int row = 0; row < height; ++row) {
        // Each row starts anew at a multiple of the stride, since a row may be padded beyond its 3
        // * width bytes. The swap turns red first into blue first: the bytes 10, 20, 30 become 30,
        // 20, 10.
        std::uint8_t* pixel = bitmap->pixels() + bitmap->stride() * static_cast<std::size_t>(row);
        for (int x = 0; x < width; ++x, pixel += 3)
            std::swap(pixel[0], pixel[2]);
    }
    return bitmap;
}

} // namespace

bool Engine3dFacade::hasOpenWindow() {
    return OptViewList::count() > 0;
}

// The limit itself still passes: with exactly that many views open, one more may be opened.
bool Engine3dFacade::canOpenNewWindow() {
    return OptViewList::count() <= ViewObjectCommands::mostViewsForANewWindow;
}

// A null window gives false, as the cast of a null pointer is null.
bool Engine3dFacade::Is3DView(const QWidget* window) {
    return dynamic_cast<const CVx3dFrm*>(window) != nullptr;
}

bool Engine3dFacade::hasSelection() {
    const OptView* view = OptViewList::currentView();
    return view && view->selection().size() > 0;
}

// Opens the windows stored with the model, provided that the root is a RootObject. The walk
// through the records is left to reopenModelWindows; the first callback opens a window and reports
// what became of it, the second brings one to the top by its index. Both share `opened`, which
// lives until the call returns.
void Engine3dFacade::openModelViews() {
    auto* root = dynamic_cast<RootObject*>(currentRoot);
    if (!root)
        return;
    // Counted before the first callback adds frames of its own.
    const int alreadyOpen = static_cast<int>(CVx3dFrm::frames().size());
    std::vector<CVx3dFrm*> opened;
    ModelViewRecords::reopenModelWindows(
        *root, ModelStorage3D::fileCommonVersion(), alreadyOpen,
        [&opened](GraphObject& object, const CameraData& record, std::optional<bool>, int) {
            CVx3dFrm* frame3d = CVx3dFrm::openStored(&object, record);
            // Kept even when null, so that a window that failed to open does not shift the indexes
            // of those after it.
            opened.push_back(frame3d);
            ModelViewRecords::OpenedWindow window;
            const OptView* view = frame3d ? frame3d->optView() : nullptr;
            window.opened = view != nullptr;
            // Without a view the other fields keep their defaults, and `opened` is false.
            if (view) {
                window.gridShown = view->gridVisible();
                window.shadowCaster = view->sunLight() && view->sunLight()->isShadowCaster();
                window.planningMode = view->projection() == OptView::planning;
            }
            return window;
        },
        [&opened](int index) {
            // An index outside the list, or one whose window did not open, brings nothing to the
            // top.
            if (index >= 0 && index < static_cast<int>(opened.size()) &&
                opened[static_cast<std::size_t>(index)])
                opened[static_cast<std::size_t>(index)]->bringToTop();
        });
}

// Null stands for the root of the model here, unlike in the overload below, which does nothing
// without an object.
void Engine3dFacade::openObjectInNewWindow(GraphObject* object) {
    CVx3dFrm::openOrBringToTop(object ? object : currentRoot);
}

void Engine3dFacade::openObjectInNewWindow(GraphObject* object,
                                           const std::vector<GraphObject*>& shown, bool fit) {
    if (object)
        CVx3dFrm::showObjectsIn(object, shown, fit);
}

// Closes every frame whose view shows this core object, not just the first one found. Frames are
// matched by the core object behind the shown graphic, and a frame without a view or a shown
// object stays open.
void Engine3dFacade::closeWindow(NwObj* object) {
    if (!object)
        return;
    closeFramesFromTheLast([object](const CVx3dFrm& frame3d) {
        const OptView* view = frame3d.optView();
        return view && view->object() && view->object()->coreObject() == object;
    });
}

void Engine3dFacade::closeAllWindows() {
    closeFramesFromTheLast([](const CVx3dFrm&) { return true; });
}

void Engine3dFacade::attachCameraInActiveView(GraphObject* object) {
    if (OptView* view = OptViewList::currentView())
        view->attachCamera(object);
}

void Engine3dFacade::detachCameraInActiveView() {
    if (OptView* view = OptViewList::currentView(); view && view->cameraAttachment())
        view->detachCamera();
}

// The name must match exactly, with regard to case. The loop goes on after a match, so marks
// sharing a name are selected one after the other.
void Engine3dFacade::selectCameraMark(const char* name) {
    OptView* view = OptViewList::currentView();
    if (!view || !name)
        return;
    // Copied: showing a mark's object may change the list.
    const std::vector<CameraMarks::Entry> marks = CameraMarks::engine().entries();
    for (const CameraMarks::Entry& mark : marks)
        if (mark.name == name)
            view->selectCameraMark(mark.camera);
}

// Flights run only in a current view that shows a Network3D; otherwise the call has no effect. The
// views are asked to redraw only if the flight was started.
void Engine3dFacade::animateCamera(const char* name, double time) {
    OptView* view = OptViewList::currentView();
    GraphObject* frame3d = view ? view->object() : nullptr;
    if (!name || !frame3d || !frame3d->isMemberOf(Network3D::myClass))
        return;
    if (AnimationContexts::of(*frame3d).cameraAnimations().start(*frame3d, name, time))
        OptViewList::requestRedraw();
}

// A null path is handed on as an empty string, since a string can't be made from a null pointer.
void Engine3dFacade::recordVideo(const char16_t* path) {
    VideoRecording::start(path ? std::u16string(path) : std::u16string(), true);
}

void Engine3dFacade::pauseVideo() {
    VideoRecording::pause();
}

void Engine3dFacade::finishVideo() {
    VideoRecording::finish(false);
}

// The two angles are the first and third of the view's three; the middle one is fixed at 0.
void Engine3dFacade::configureView(const DCoordinate3d& eye, double firstAngle, double secondAngle,
                                   GraphObject* object) {
    if (OptView* view = OptViewList::currentView())
        view->configureView(eye, {firstAngle, 0, secondAngle}, object);
}

// Draws the object in a temporary off-screen view and returns the picture, or null if the sizes
// are out of range, the view has no root, or drawing or reading fails. Without an eye the camera
// is fitted to the whole scene, without angles it takes the default ones of the 3D frames. Every
// way past the first check closes the temporary view again.
std::unique_ptr<IconBitmap> Engine3dFacade::getSceneBitmap(GraphObject* object, int width,
                                                           int height, const DCoordinate3d* eye,
                                                           const DCoordinate3d* anglesInDegrees) {
    // Both sides must lie between 1 and maxSide, checked before a view or a render context is
    // made.
    if (!object || width < 1 || height < 1 || width > IconBitmap::maxSide ||
        height > IconBitmap::maxSide)
        return nullptr;
    // Remembered before the temporary view exists, to be made current again after that view is
    // closed.
    OptView* current = OptViewList::currentView();
    OptView* view = OptViewList::createView(CSrcView::makeRenderContext(width, height), object);
    std::unique_ptr<IconBitmap> bitmap;
    // If this fails, `bitmap` stays null and control still reaches the clean-up below.
    if (view && view->root()) {
        view->setFrameVisible(true);
        view->resize(width, height);
        if (view->sunLight())
            view->sunLight()->setShadowCaster(true);
        view->rebuildAuxiliaryGeometry();
        // Given angles are turned from degrees into radians, so 90 becomes about 1.5708. The
        // defaults are passed unscaled.
        view->setAngles(anglesInDegrees
                            ? VectorArithmetic::scaled(*anglesInDegrees, radiansPerDegree)
                            : DCoordinate3d{CVx3dFrm::defaultAngleX, 0, CVx3dFrm::defaultAngleZ});
        // The angles are applied before the position is settled, by the given eye or by the fit. A
        // given eye needs the camera applied once more.
        view->applyCamera();
        if (eye) {
            view->setEye(*eye);
            view->applyCamera();
        } else {
            view->fitBox(view->getSceneBox());
        }
        // renderIfNeeded draws on request, so the request has to come first.
        view->requestFullRedraw();
        // Lives to the end of this block, and so covers both the drawing and the reading of the
        // pixels.
        const RenderingForPicture rendering;
        // The point-cloud library's own drawing mode, for a picture drawn at once.
        PointClouds::overrideDrawMode(true);
        // The result is kept, so that the drawing mode is reset whether or not anything was drawn.
        const bool drawn = view->renderIfNeeded();
        PointClouds::overrideDrawMode(false);
        if (drawn)
            bitmap = drawnBitmap(*view, width, height);
    }
    OptViewList::closeView(view);
    if (current)
        OptViewList::makeCurrent(current);
    return bitmap;
}
