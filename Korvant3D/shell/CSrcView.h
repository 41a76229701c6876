// The window in which one 3D view draws the scene of one object: the only view of its 3D frame
// window. It owns the view and hands it the window's input (the cursor's place, navigating
// drags, the wheel, touch gestures, Escape, "f" for the statistics, the media keys for the
// simulation), keeps the engine's current view in step with the keyboard focus, paints and
// prints what the view drew, names what lies under the resting mouse, and carries the commands
// of the 3D window, each also as an action named by its number for the ribbon and the menus.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtRefCounted.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class CVx3dFrm;
class FullScreenView;
class GraphObject;
class JtRenderContext;
class OptView;
class QAction;
class QMenu;
class SceneList;
class PrintSurface;
class QNativeGestureEvent;
struct WindowMessage;

class KORVANT_3D_API CSrcView : public QWidget {
public:
    struct CommandState {
        bool enabled = false;
        bool checked = false;
        bool operator==(const CommandState&) const = default;
    };
    // What the window draws into: a render context of at least the window's size. Without a
    // maker the window makes an off-screen one through the window-system library, as large as
    // the screen.
    using RenderContextMaker = std::function<JtRef<JtRenderContext>(int width, int height)>;
    static void setRenderContextMaker(RenderContextMaker maker);
    static JtRef<JtRenderContext> makeRenderContext(int width, int height);

    explicit CSrcView(QWidget* parent = nullptr);
    // The view goes with the window.
    ~CSrcView() override;
    CSrcView(const CSrcView&) = delete;
    CSrcView& operator=(const CSrcView&) = delete;

    CVx3dFrm* frame() const { return frame_; }
    void setFrame(CVx3dFrm* frame) { frame_ = frame; }
    // Null until the frame attached its object.
    OptView* view() const { return view_; }
    // The window takes the view over; it draws at the window's size.
    void setView(OptView* view);
    // The window that shows the view; null when none does.
    static CSrcView* windowOf(const OptView* view);
    // The full-screen window while the view's full-screen display is on, else null.
    FullScreenView* fullScreenView() const;
    // The image the view drew, top row first; null when it drew nothing.
    static QImage drawnImage(OptView& view);
    // The object the view shows, null without a view.
    GraphObject* shownObject() const;
    // The scenes the window showed before and after the current one.
    SceneList& scenes() const { return *scenes_; }

    // A command of the window; false when the window does not carry it or its state does not
    // allow it now, so that the frame's own handling runs.
    bool onCommand(unsigned command, bool fromAccelerator);
    // False for a command the window does not carry.
    bool carriesCommand(unsigned command) const;
    CommandState commandState(unsigned command) const;
    // The actions' states follow the commands' states.
    void updateCommandActions();

    // A window message of the window, as its Qt input gives it; true when taken.
    bool handleMessage(const WindowMessage& message);
    // The view on the pages of the surface as ViewPrintLayout places it, the planning view at
    // its exact scale or the next lower round one; false when the document could not start.
    bool print(PrintSurface& surface, bool exactScale);
    // The mouse rested a moment: the tip names what lies under it, unless a drag runs.
    void showHoverTip();
    // How long the mouse rests before the tip shows, in milliseconds.
    static constexpr int hoverDelay = 200;

protected:
    // Touch gestures: pinching zooms, two fingers pan, turning orbits about the scene under
    // them, a two-finger double tap turns the camera a step about the scene in the middle.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Files of the desktop dragged over the window: graphic files are taken into the shown
    // object's graphics; object files and anything else are refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The context-menu key opens the menu of the single selected item, else of the scene.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void makeActions();
    // The right button's release is a click that opens the context menu of what lies under it.
    bool isContextClick(const WindowMessage& message) const;
    // The drop-down menu of a ribbon button: the camera marks under "Mark Camera", the earlier
    // or later scenes under "Previous" and "Next", built anew each time it opens; an item runs
    // its command in this window.
    void makeDropDown(QAction& action, unsigned command);
    void fillDropDown(QMenu& menu, unsigned command);
    void forward(const QEvent& event);
    bool gesture(const QNativeGestureEvent& event);
    // The middle button shows the cursor of the navigation its buttons and keys start, else the
    // view's resting cursor.
    void updateNavigationCursor(std::uint32_t mouseFlags);
    // The keyboard's media keys run the simulation of the shown frame.
    bool mediaKey(int qtKey);
    // The view's full-screen display shows in a window of its own over the whole screen; back
    // in this window it takes this window's size again.
    void showFullScreen3D(bool on);

    CVx3dFrm* frame_ = nullptr;
    OptView* view_ = nullptr;
    std::unique_ptr<SceneList> scenes_;
    // What the view drew last, painted until it draws again.
    QImage image_;
    QTimer hoverTimer_;
    // The last mouse position, in the window's pixels from the top.
    QPoint mouseAt_;
    QPointer<FullScreenView> fullScreenView_;
};
