#include "KorvantUI/framework/CNetworkView.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CNetworkFrame.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/NetworkContextMenus.h"
#include "KorvantUI/framework/ZYQ_ToolTipWnd.h"
#include "platform/ui/QtDeviceContext.h"
#include "platform/ui/QtWindowMessages.h"
#include "platform/ui/WindowMessage.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

CNetworkView::CNetworkView(CNetworkFrame* frame) : CScrollBaseView(frame) {
    setObjectName(windowText);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The core paints every pixel itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAcceptDrops(true);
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
    case QEvent::DragEnter:
    case QEvent::DragMove:
        offerDrop(*static_cast<QDragMoveEvent*>(event));
        return true;
    case QEvent::Drop:
        drop(*static_cast<QDropEvent*>(event));
        return true;
    case QEvent::ToolTip:
        showObjectTooltip(static_cast<QHelpEvent*>(event)->pos());
        return true;
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        ZYQ_ToolTipWnd::trackToolTipMouse(viewport(), at.x(), at.y());
        break;
    }
    case QEvent::Leave:
        ZYQ_ToolTipWnd::closeToolTipOrHover();
        break;
    default:
        break;
    }
    return tellCore(*event) ? CScrollBaseView::viewportEvent(event) : true;
}

void CNetworkView::showObjectTooltip(const QPoint& at) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = frame()->inqObjLink();
    const QString text =
        facade && link ? facade->NetworkTooltipAt(link, at.x(), at.y()) : QString();
    if (text.isEmpty()) {
        ZYQ_ToolTipWnd::closeToolTip();
        return;
    }
    // Below the pointer, in the system's tip colours.
    ZYQ_ToolTipWnd::openToolTip(text, at.x(), at.y(), 0, tooltipOffsetY, viewport(), Qt::black,
                                u'\n', 0);
}

void CNetworkView::offerDrop(QDragMoveEvent& event) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = frame()->inqObjLink();
    if (!facade || !link || !facade->CanDropOnNetwork(link, event.mimeData())) {
        event.ignore();
        QToolTip::hideText();
        return;
    }
    event.acceptProposedAction();
    const QPoint at = event.position().toPoint();
    const QString hint = facade->DropHintOnNetwork(link, event.mimeData(), at.x(), at.y());
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(viewport()->mapToGlobal(at), hint, viewport());
}

void CNetworkView::drop(QDropEvent& event) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = frame()->inqObjLink();
    const QPoint at = event.position().toPoint();
    if (facade && link &&
        facade->OnDropNetwork(link, event.mimeData(), at.x(), at.y(), event.dropAction()))
        event.acceptProposedAction();
    else
        event.ignore();
}

void CNetworkView::showContextMenu(const QPoint& at) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = frame()->inqObjLink();
    bool useUserMenu = false;
    if (!facade || !link || !facade->OnNetworkContextMenu(link, at.x(), at.y(), useUserMenu))
        return;
    if (useUserMenu) {
        showUserContextMenu(*facade, at);
        return;
    }
    std::unique_ptr<QMenu> menu =
        NetworkContextMenus::load(facade->IsNetworkSelection(link), facade->OffersTuggerTrain());
    QMenu* shown = menu.release();
    shown->setParent(this, shown->windowFlags());
    shown->setAttribute(Qt::WA_DeleteOnClose);
    // The frame's link is read again when an entry is chosen: the frame may go meanwhile.
    connect(shown, &QMenu::triggered, this,
            [this](QAction* chosen) { runContextMenuCommand(chosen->data().toUInt()); });
    // The ribbon's toolbar over the menu; the menu alone where the core shows none.
    const QPoint global = viewport()->mapToGlobal(at);
    if (!facade->ShowPopupToolbar(frame(), facade->GetNwObj(link),
                                  facade->GetNetworkContextObject(), global.x(), global.y(),
                                  shown) &&
        !shown->isVisible())
        shown->popup(global);
}

void CNetworkView::runContextMenuCommand(unsigned command) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = frame()->inqObjLink();
    if (!facade || !link)
        return;
    if (NetworkContextMenus::actsOnContextObject(command))
        facade->OnNetworkEvent(link, static_cast<CNetworkFrame*>(frame()), this,
                               static_cast<int>(command));
    else
        facade->OnNetworkCommand(link, command, false);
}

void CNetworkView::showUserContextMenu(VantrixAPI& facade, const QPoint& at) {
    // The clicked object, also when it is one of several selected.
    ObjLink* clicked = facade.GetObjLink(facade.GetNetworkContextObject());
    std::unique_ptr<QMenu> menu =
        facade.CreateUserDefinedNetworkContextMenu(facade.GetNwObj(clicked));
    if (!menu) {
        facade.ForgetObjLink(clicked);
        return;
    }
    QMenu* shown = menu.release();
    shown->setParent(this, shown->windowFlags());
    shown->setAttribute(Qt::WA_DeleteOnClose);
    VantrixAPI* owner = &facade;
    // The link, not the object: the object may go while the menu is open.
    connect(shown, &QMenu::triggered, this, [owner, clicked](QAction* chosen) {
        owner->ProcessUserDefinedNetworkContextMenuCommand(owner->GetNwObj(clicked),
                                                           chosen->data().toUInt());
    });
    connect(shown, &QObject::destroyed, shown, [owner, clicked] { owner->ForgetObjLink(clicked); });
    shown->popup(viewport()->mapToGlobal(at));
}

void CNetworkView::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Keyboard) {
        CScrollBaseView::contextMenuEvent(event);
        return;
    }
    // The keyboard asks at the mouse pointer, kept inside the view.
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    const QRect client = viewport()->rect();
    showContextMenu({std::clamp(pointer.x(), client.left(), client.right()),
                     std::clamp(pointer.y(), client.top(), client.bottom())});
    event->accept();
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
