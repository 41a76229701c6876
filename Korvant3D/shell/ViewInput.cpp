/*
 * Turns window messages into calls on the view, and maps the view's cursor numbers and Qt's media
 * keys to the values their users expect. Routing returns whether the message counts as taken,
 * which is not always the same as the view having acted on it. Nothing is stored here: the
 * statistics switch, for one, is read from the view and written back inverted.
 */
#include "Korvant3D/shell/ViewInput.h"

#include "Korvant3D/scene/OptView.h"
#include "KorvantCore/frames/MediaKeys.h"
#include "platform/ui/WindowMessage.h"

bool ViewInput::route(OptView& view, const WindowMessage& message) {
    // Read for every message, but only the mouse cases use them; the key cases go by the message
    // itself.
    const std::uint32_t flags = message.flags();
    const int x = message.x();
    const int y = message.y();
    switch (message.message) {
    case WindowMessage::leftButtonDown:
        view.onLeftButtonDown(flags, x, y);
        return true;
    case WindowMessage::leftButtonUp:
        view.onLeftButtonUp(flags, x, y);
        return true;
    case WindowMessage::rightButtonDown:
        view.onRightButtonDown(flags, x, y);
        return true;
    case WindowMessage::rightButtonUp:
        view.onRightButtonUp(flags, x, y);
        return true;
    case WindowMessage::mouseMove:
        view.onMouseMove(flags, x, y);
        return true;
    case WindowMessage::mouseWheel:
        view.onMouseWheel(flags, message.wheelTurn(), x, y);
        return true;
    // preTranslateKey sees each key first; onKeyDown gets only what it left over, and never
    // Escape.
    case WindowMessage::keyDown:
        // Escape is the view's and the window's: it goes on after the view cancelled.
        if (view.preTranslateKey(message) || message.wParam == WindowMessage::escapeKey)
            return true;
        return view.onKeyDown(message);
    case WindowMessage::character:
        // Only the small letter switches the statistics.
        if (message.wParam != u'f')
            return false;
        view.setStatisticsShown(!view.statisticsShown());
        view.requestRedraw();
        return true;
    default:
        // A message numbered from mouseMove to mouseWheel without a case of its own counts as
        // taken although the view gets no call; anything outside that range returns false.
        return message.message >= WindowMessage::mouseMove &&
               message.message <= WindowMessage::mouseWheel;
    }
}

Qt::CursorShape ViewInput::cursorShapeOf(std::int32_t cursor) {
    switch (cursor) {
    case OptView::eyeCursor:
        return Qt::CrossCursor;
    case OptView::zoomCursor:
        return Qt::SizeVerCursor;
    case OptView::orbitCursor:
        return Qt::ClosedHandCursor;
    case OptView::panCursor:
        return Qt::SizeAllCursor;
    case OptView::moveCursor:
        return Qt::DragMoveCursor;
    // A number without a case falls back to the arrow, so the window has a valid shape for any
    // value.
    default:
        return Qt::ArrowCursor;
    }
}

std::uint32_t ViewInput::mediaKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_MediaNext:
        return MediaKeys::nextTrack;
    case Qt::Key_MediaPrevious:
        return MediaKeys::previousTrack;
    case Qt::Key_MediaStop:
        return MediaKeys::stop;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
        return MediaKeys::playPause;
    default:
        return 0;
    }
}
