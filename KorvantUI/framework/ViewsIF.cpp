/*
 * Opens the child windows for networks, icon editors, methods and tables. Each opener checks the
 * limit on open frames first, has CViewChildFrame::openFrame make the frame through a small
 * factory, and finishes with createView, whose failure also gives null. Networks and methods are
 * announced to the core between these two steps, provided there is a facade.
 */
#include "KorvantUI/framework/ViewsIF.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CIconEditorDlg.h"
#include "KorvantUI/framework/CIconEditorFrame.h"
#include "KorvantUI/framework/CNetworkFrame.h"
#include "KorvantUI/framework/CNetworkView.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/CListViewFrame.h"
#include "KorvantUI/grid/ListView.h"
#include "KorvantUI/grid/ListViewGrp.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlFrame.h"

CNetworkFrame* ViewsIF::OpenNetwork(NwObj* frame, const QRect* rect) {
    if (CViewChildFrame::getInstanceCount() >= CViewChildFrame::maxFrames)
        return nullptr;
    // The static_cast relies on the factory making exactly this frame class; change both together.
    auto* window = static_cast<CNetworkFrame*>(CViewChildFrame::openFrame(
        [](ObjLink* link) -> CViewChildFrame* { return new CNetworkFrame(link); }, frame, rect));
    if (!window)
        return nullptr;
    auto* view = new CNetworkView(window);
    window->setWidget(view);
    // The core hears of the window before createView runs, when the view is already the frame's
    // widget.
    if (VantrixAPI* facade = DialogIF::facade())
        facade->OnOpenNetwork(window->inqObjLink(), window, view);
    return window->createView(view) ? window : nullptr;
}

CIconEditorFrame* ViewsIF::OpenIconEditor(NwObj* object, const QRect* rect) {
    if (CViewChildFrame::getInstanceCount() >= CViewChildFrame::maxFrames)
        return nullptr;
    auto* window = static_cast<CIconEditorFrame*>(CViewChildFrame::openFrame(
        [](ObjLink* link) -> CViewChildFrame* { return new CIconEditorFrame(link); }, object,
        rect));
    if (!window)
        return nullptr;
    // The frame already holds its dialog, which serves as the view; no separate one is made.
    return window->createView(&window->dialog()) ? window : nullptr;
}

CMethodEditCtrlFrame* ViewsIF::OpenMethod(NwObj* object, const QRect* rect) {
    if (CViewChildFrame::getInstanceCount() >= CViewChildFrame::maxFrames)
        return nullptr;
    auto* window = static_cast<CMethodEditCtrlFrame*>(CViewChildFrame::openFrame(
        [](ObjLink* link) -> CViewChildFrame* { return new CMethodEditCtrlFrame(link); }, object,
        rect));
    if (!window)
        return nullptr;
    if (VantrixAPI* facade = DialogIF::facade())
        facade->OnEditorCreate(window->view());
    return window->createView(window->widget()) ? window : nullptr;
}

CListViewFrame* ViewsIF::OpenList(const std::function<CListViewFrame*(ObjLink*)>& make,
                                  ObjLink* editor, const QRect* rect) {
    if (CViewChildFrame::getInstanceCount() >= CViewChildFrame::maxFrames) {
        // A refused table window will not take over the caller's use of the link, so the core is
        // told to forget it.
        if (VantrixAPI* facade = DialogIF::facade())
            facade->ForgetObjLink(editor);
        return nullptr;
    }
    // make is captured by reference, so the factory is usable only as long as the caller's
    // function object lives.
    auto* window = static_cast<CListViewFrame*>(CViewChildFrame::openFrame(
        [&make](ObjLink* link) -> CViewChildFrame* { return make(link); }, editor, rect));
    if (!window)
        return nullptr;
    auto* group = new ListViewGrp(window);
    return window->createView(group) ? window : nullptr;
}
