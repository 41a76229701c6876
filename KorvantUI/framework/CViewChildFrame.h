// The MDI child window in which a model object (a frame, a method, a table) is shown: bound to
// the object through a counted link, holding one view, and counted with every other such
// window so that no more than 40 are open. Its tab caption is the object's path, shortened
// from the left to the tab's width. Closing it asks the core, which decides.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CommandRule.h"

#include <QMdiSubWindow>

#include <functional>

class NwObj;
class ObjLink;
class QIcon;
class QMdiArea;

class KORVANT_UI_API CViewChildFrame : public QMdiSubWindow {
public:
    // The most child windows open at once.
    static constexpr int maxFrames = 40;

    ~CViewChildFrame() override;
    CViewChildFrame(const CViewChildFrame&) = delete;
    CViewChildFrame& operator=(const CViewChildFrame&) = delete;

    // A new child window made by `make` with the object's link, in the main window's MDI area,
    // at the rectangle (in the area's coordinates) or its default place, with the object's
    // small icon and its client made; not yet shown. Null without facade, main window or MDI
    // area, or when the client cannot be made (the window then closes).
    static CViewChildFrame* openFrame(const std::function<CViewChildFrame*(ObjLink*)>& make,
                                      NwObj* object, const QRect* rect);
    // The same for an object named by its link, of which the window takes over one user; the
    // link is let go when no window is made.
    static CViewChildFrame* openFrame(const std::function<CViewChildFrame*(ObjLink*)>& make,
                                      ObjLink* link, const QRect* rect);
    // The MDI area of the main window, or null.
    static QMdiArea* mainMdiArea();
    // The view becomes the window's one widget; the window shows and becomes active.
    bool createView(QWidget* view);
    // Marks the window as going (its view draws no more), then closes it.
    void closeFrame();
    bool isBeingDestroyed() const { return beingDestroyed_; }
    // The small icon of the window's caption and tab.
    void setIcon(const QIcon& icon);
    ObjLink* inqObjLink() const { return link_; }
    // The child windows open now.
    static int getInstanceCount();
    // Moves the window to the rectangle given in screen coordinates, shifted into the MDI
    // area when it would lie partly outside; the top and left edges win.
    void moveToScreenCoord(const QRect& screenRect);
    // The caption the core gives; the tab shows it shortened to its width.
    void setFrameTitle(const QString& title);
    // The caption as the core gave it, not shortened.
    const QString& frameTitle() const { return title_; }
    QString GetFrameText() const;
    // The text shortened from the left, one character at a time behind a leading "…", while
    // it is wider than `width` and a "." is left in the rest.
    static QString elidedCaption(const QString& text, int width, const QFontMetrics& metrics);
    // The caption of any MDI child's tab: shortened as above to the width of the MDI area
    // divided by its tabs, the window counted when it is not among them yet.
    static QString tabCaption(const QMdiSubWindow& window, const QString& title);
    QMdiArea* area() const;
    // A command of the window (its menus', the ribbon's, a shortcut's), which the core carries
    // out: the event controller's commands by the controller, the 3D ones as actions of the
    // object's dialog, any other by the nearest frame. True when the core handled it.
    virtual bool onCommand(unsigned command, bool fromAccelerator);

    struct CommandState {
        bool enabled;
        bool checked;
        bool operator==(const CommandState&) const = default;
    };
    // The event controller's commands follow the object and the run; other commands are
    // enabled and unchecked.
    virtual CommandState commandState(unsigned command) const;

protected:
    explicit CViewChildFrame(ObjLink* link);
    // Once the window exists: the ribbon's speed slider shows the speed of the object's event
    // controller. False when the window cannot go on.
    virtual bool createClient();
    // The window's context tabs, built by the ribbon with this library's texts. True without a
    // ribbon, which has no tabs to show.
    bool registerRibbonContext(int contextId);
    // The link by which the core is asked to close the window: the object's.
    virtual ObjLink* closeRequestLink() const { return link_; }
    // The command's state by the rule.
    CommandState stateBy(const CommandRule& rule) const;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void unregister();
    bool holds(const CommandRule::Condition& condition) const;

    ObjLink* link_;
    bool beingDestroyed_ = false;
    QString title_;
};
