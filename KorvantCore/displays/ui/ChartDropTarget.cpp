/*
 * Filters the window's events and answers drags by decoding their data on every enter, move and
 * drop. A drag with data and at most one object is accepted; a drop is checked again in the same
 * way and then accepted only if the chart's onDrop agrees. Other events pass through to QObject.
 */
#include "KorvantCore/displays/ui/ChartDropTarget.h"

#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/frames/ui/DragDropMime.h"
#include "KorvantCore/graphics/CDragDropData.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace {

// The window hands on its drops in mode 0: neither a copy nor a move of the objects.
constexpr int windowDropMode = 0;

} // namespace

ChartDropTarget::ChartDropTarget(QWidget& window, NwChart& chart)
    : QObject(&window), chart_(chart) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool ChartDropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto& drag = static_cast<QDragMoveEvent&>(*event);
        const CDragDropData data = DragDropMime::fromMime(*drag.mimeData());
        // One object at a time.
        if (!data.isEmpty() && data.objects().size() <= 1)
            drag.acceptProposedAction();
        else
            drag.ignore();
        // Answering true, for refused drags too, keeps the window's own handlers from seeing the
        // event.
        return true;
    }
    case QEvent::Drop: {
        auto& drop = static_cast<QDropEvent&>(*event);
        const CDragDropData data = DragDropMime::fromMime(*drop.mimeData());
        if (data.isEmpty() || data.objects().size() > 1) {
            drop.ignore();
            return true;
        }
        const QPoint at = drop.position().toPoint();
        if (chart_.onDrop(data, {at.x(), at.y()}, windowDropMode, nullptr))
            drop.acceptProposedAction();
        else
            drop.ignore();
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
