// The MDI child window of one 3D window in the main window's MDI area. It holds exactly one 3D
// view window, passes commands to it before its own handling, keeps the view's visibility and
// the engine's current view in step with activation, sizing and closing, and registers with
// the main window's ribbon as a 3D window, so that the ribbon's 3D tabs show while it is
// active.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/shell/CSrcView.h"

#include <QMdiSubWindow>

#include <vector>

struct CameraData;
class GraphObject;
class OptView;
class RootObject;

class KORVANT_3D_API CVx3dFrm : public QMdiSubWindow {
public:
    // The ribbon's window kind of a 3D window.
    static constexpr int ribbonContextId = 2;
    // The first rectangle at 96 pixels per inch, and the least size.
    static constexpr QRect defaultRect{10, 10, 700, 500};
    static constexpr QSize minimumTrackSize{280, 190};
    // The restored rectangle of a window that opens maximised or has no stored one.
    static constexpr QRect defaultRestoredRect{100, 50, 700, 500};
    // The view angles of a new window (radians about x, y and z): 45°, 0° and -15°.
    static constexpr double defaultAngleX = 0.7853981633974483;
    static constexpr double defaultAngleZ = -0.2617993877991494;

    CVx3dFrm();
    // Leaves the list of open frames; the others keep their order.
    ~CVx3dFrm() override;
    CVx3dFrm(const CVx3dFrm&) = delete;
    CVx3dFrm& operator=(const CVx3dFrm&) = delete;

    // The open 3D frames, in the order they were made.
    static const std::vector<CVx3dFrm*>& frames();
    // The first rectangle, scaled by the screen's pixels per inch.
    static QRect initialRect();

    // A new 3D window on the object in the main window's MDI area, active and titled with the
    // object's path, its view seeing the whole scene from the default angles; null without a
    // main window with an MDI area, or when the ribbon refuses the window. Opening while the
    // active window is maximised, it opens maximised too and restores to the default rectangle.
    static CVx3dFrm* openInMainWindow(GraphObject* object);
    // The first open frame whose view shows the object; null when none does.
    static CVx3dFrm* showing(const GraphObject* object);
    // The object's window brought to the top, or a new one; null when none could open.
    static CVx3dFrm* openOrBringToTop(GraphObject* object);
    // The objects selected in the object's window, brought to the top or opened, and seen
    // whole with `fit`.
    static CVx3dFrm* showObjectsIn(GraphObject* object, const std::vector<GraphObject*>& shown,
                                   bool fit);
    // A window the model stored: the record's camera, show state and rectangle, moved into
    // the main window's MDI area.
    static CVx3dFrm* openStored(GraphObject* object, const CameraData& record);
    // Where a stored rectangle opens in an MDI client area of the size: the default rectangle
    // when none is stored, else one of the stored size moved to where the area shows it.
    static QRect storedPlacement(const CameraData& record, QSize clientArea);
    // Where the frame that shows the view lies, as the model stores it: its show state, its
    // restored rectangle and the frames in front of it in its MDI area. A view in no frame has
    // the placement of none (all zero).
    static OptView::FramePlacement placementOf(const OptView& view);
    // Each open view's camera, window and grid into the root's records of the model's
    // windows, which the next open of the model opens again.
    static void storeOpenWindows(RootObject& root);
    // The frame comes to the top of its MDI area, restored when it was minimised.
    void bringToTop();
    // Once the frame is in its MDI area: the registration with the ribbon as a 3D window. False
    // when the ribbon refuses it; without a ribbon nothing is registered.
    bool createClient();
    // The view that shows the object in the frame's view window, now the engine's current view.
    OptView* attachObject(GraphObject* object);

    CSrcView* view() const { return view_; }
    OptView* optView() const { return view_ ? view_->view() : nullptr; }

    // The view window's commands first.
    bool onCommand(unsigned command, bool fromAccelerator);
    CSrcView::CommandState commandState(unsigned command) const;

    // The caption, shortened on the tab from the left while it does not fit.
    void setFrameTitle(const QString& title);
    QString GetFrameText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void stateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
    // The view draws while the frame is neither minimised nor behind a maximised sibling.
    void updateVisibility();
    bool hiddenByMaximisedSibling() const;

    CSrcView* view_;
    QString title_;
};
