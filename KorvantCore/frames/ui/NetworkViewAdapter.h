// A frame's open window as the frame reaches it: the MDI child window and its view, which the
// adapter belongs to and goes with.
#pragma once

#include "KorvantCore/frames/FrameView.h"

#include <QObject>

class QWidget;

class CNetworkFrame;
class CNetworkView;

class NetworkViewAdapter final : public QObject, public FrameView {
public:
    // Owned by the window from now on.
    explicit NetworkViewAdapter(CNetworkFrame& window);

    DeviceContext::Size clientSize() const override;
    DeviceContext::Point scrollPosition() const override;
    void setScrollSizes(DeviceContext::Size total, DeviceContext::Size page) override;
    void scrollTo(DeviceContext::Point position) override;
    void invalidate() override;
    void repaintNow(int left, int top, int right, int bottom) override;
    bool isActive() const override;
    void activate() override;
    void setTitle(const std::u16string& title) override;
    DeviceContext::Point windowPosition() const override;
    DeviceContext::Size windowSize() const override;
    void close() override;
    void setCursor(EdgeRects::Cursor cursor) override;
    DropEffect dragObjects(const CDragDropData& data) override;

    // The window the frame's contents are painted in, whose pixels the view's are; null once
    // the view went.
    QWidget* viewWindow() const;

private:
    CNetworkView* view() const;

    CNetworkFrame& window_;
};
