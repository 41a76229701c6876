// The view of a frame window: the core paints the frame into it through a device context over
// the view's painter, and every input, resize and the view's end reach the core as window
// messages.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CScrollBaseView.h"

class CNetworkFrame;
class QContextMenuEvent;
class QDragMoveEvent;
class QDropEvent;
class QPoint;
class VantrixAPI;
struct WindowMessage;

class KORVANT_UI_API CNetworkView : public CScrollBaseView {
public:
    static constexpr const char* windowText = "NetworkView";
    // How far below the pointer an object's hover text shows, in pixels.
    static constexpr int tooltipOffsetY = 21;

    explicit CNetworkView(CNetworkFrame* frame);

    // The core hears that the view goes; once only.
    void reportDestroyed();

protected:
    bool viewportEvent(QEvent* event) override;
    // Keys reach the view itself, not its viewport; the core takes them first.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // A request from the keyboard comes to the view, not to its viewport.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // False when the core took the message.
    bool tellCore(const WindowMessage& message);
    // False when the core took one of the event's messages.
    bool tellCore(const QEvent& event);
    void paint(const QRect& area);
    // The hover text of the object under the resting pointer, in the tooltip window below it;
    // nothing over empty space.
    void showObjectTooltip(const QPoint& at);
    // Objects dragged over the view are taken when the frame's window takes them, and placed
    // by the core where they are dropped; what the node under the pointer would do with them
    // shows as a tool tip meanwhile.
    void offerDrop(QDragMoveEvent& event);
    void drop(QDropEvent& event);
    // The core prepares the menu for the pixel: a frame's own menu, or the standard selection or
    // frame menu; the chosen entry goes back to the core.
    void showContextMenu(const QPoint& at);
    void showUserContextMenu(VantrixAPI& facade, const QPoint& at);
    // An entry on the object under the menu goes to the frame as a window event, any other as a
    // frame command.
    void runContextMenuCommand(unsigned command);

    bool destroyedReported_ = false;
};
