#include "KorvantUI/framework/CNetworkView.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CNetworkFrame.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/QtDeviceContext.h"
#include "platform/ui/QtWindowMessages.h"
#include "platform/ui/WindowMessage.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

CNetworkView::CNetworkView(CNetworkFrame* frame) : CScrollBaseView(frame) {
    setObjectName(windowText);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The core paints every pixel itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

bool CNetworkView::tellCore(const WindowMessage& message) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = frame()->inqObjLink();
    return !facade || !link || facade->InvokeNetworkCanvas(link, this, message);
}

void CNetworkView::reportDestroyed() {
    if (destroyedReported_)
        return;
    destroyedReported_ = true;
    tellCore({WindowMessage::destroy, 0, 0});
}

void CNetworkView::paint(const QRect& area) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = frame()->inqObjLink();
    if (!facade || !link || frame()->isBeingDestroyed())
        return;
    QPainter painter(viewport());
    std::unique_ptr<DeviceContext> dc = QtDeviceContext::over(painter);
    facade->OnDrawNetwork(link, *dc, area.left(), area.top(), area.right() + 1, area.bottom() + 1);
}

bool CNetworkView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
        paint(static_cast<QPaintEvent*>(event)->rect());
        return true;
    case QEvent::Resize: {
        const bool handled = CScrollBaseView::viewportEvent(event);
        tellCore({WindowMessage::size, 0,
                  WindowMessage::pointParam(viewport()->width(), viewport()->height())});
        return handled;
    }
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent*>(event)->pos());
        return true;
    default:
        break;
    }
    return tellCore(*event) ? CScrollBaseView::viewportEvent(event) : true;
}

void CNetworkView::showContextMenu(const QPoint& at) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = frame()->inqObjLink();
    bool useUserMenu = false;
    if (!facade || !link || !facade->OnNetworkContextMenu(link, at.x(), at.y(), useUserMenu) ||
        !useUserMenu)
        return;
    // The clicked object, also when it is one of several selected.
    ObjLink* clicked = facade->GetObjLink(facade->GetNetworkContextObject());
    std::unique_ptr<QMenu> menu =
        facade->CreateUserDefinedNetworkContextMenu(facade->GetNwObj(clicked));
    if (!menu) {
        facade->ForgetObjLink(clicked);
        return;
    }
    QMenu* shown = menu.release();
    shown->setParent(this, shown->windowFlags());
    shown->setAttribute(Qt::WA_DeleteOnClose);
    // The link, not the object: the object may go while the menu is open.
    connect(shown, &QMenu::triggered, this, [facade, clicked](QAction* chosen) {
        facade->ProcessUserDefinedNetworkContextMenuCommand(facade->GetNwObj(clicked),
                                                            chosen->data().toUInt());
    });
    connect(shown, &QObject::destroyed, shown,
            [facade, clicked] { facade->ForgetObjLink(clicked); });
    shown->popup(viewport()->mapToGlobal(at));
}

bool CNetworkView::tellCore(const QEvent& event) {
    bool passOn = true;
    for (const WindowMessage& message : QtWindowMessages::of(event))
        passOn = tellCore(message) && passOn;
    return passOn;
}

void CNetworkView::keyPressEvent(QKeyEvent* event) {
    if (tellCore(*event))
        CScrollBaseView::keyPressEvent(event);
}

void CNetworkView::keyReleaseEvent(QKeyEvent* event) {
    if (tellCore(*event))
        CScrollBaseView::keyReleaseEvent(event);
}
