// An open frame window as the frame reaches it: the view that shows the frame's contents in
// its MDI child window. The window side implements it; the frame only asks and tells.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/EdgeRects.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/DropEffect.h"

#include <string>

class CDragDropData;

class KORVANT_CORE_API FrameView {
public:
    virtual ~FrameView();

    // The visible part of the view in pixels, and how far its contents are scrolled.
    virtual DeviceContext::Size clientSize() const = 0;
    virtual DeviceContext::Point scrollPosition() const = 0;
    // The size of the scrolled contents and of a page, in pixels.
    virtual void setScrollSizes(DeviceContext::Size total, DeviceContext::Size page) = 0;
    virtual void scrollTo(DeviceContext::Point position) = 0;
    // Everything is painted again, once the window system asks.
    virtual void invalidate() = 0;
    // The pixels from (left, top) to (right, bottom) are painted now, through the frame's
    // paintWindow.
    virtual void repaintNow(int left, int top, int right, int bottom) = 0;
    // The frame window is the active MDI child.
    virtual bool isActive() const = 0;
    virtual void activate() = 0;
    virtual void setTitle(const std::u16string& title) = 0;
    // The child window's place and size in the MDI area.
    virtual DeviceContext::Point windowPosition() const = 0;
    virtual DeviceContext::Size windowSize() const = 0;
    // Closes the frame window; it reports its destruction to the frame.
    virtual void close() = 0;
    // The mouse pointer's shape over the view while a drag of the frame's asks for one; the
    // arrow gives the view its own pointer back.
    virtual void setCursor(EdgeRects::Cursor cursor) = 0;
    // Drags the data out of the view until the user drops it on a window that takes it, or
    // gives up; copy, move and link are offered. The effect the drop had.
    virtual DropEffect dragObjects(const CDragDropData& data) = 0;
};
