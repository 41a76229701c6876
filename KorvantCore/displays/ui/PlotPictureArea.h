// A control that shows a picture drawn by the kernel, as large as the control: the plot area and
// the legend of a plot window. A double click tells where it hit.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/DeviceContext.h"

#include <QWidget>

#include <functional>
#include <memory>

class KORVANT_CORE_API PlotPictureArea : public QWidget {
public:
    explicit PlotPictureArea(QWidget* parent);

    DeviceContext& picture() { return *picture_; }
    // A new, white picture when the size changed; true then.
    bool fitPicture(int width, int height);
    void setOnDoubleClick(std::function<void(int x, int y)> handler) {
        onDoubleClick_ = std::move(handler);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<DeviceContext> picture_;
    std::function<void(int, int)> onDoubleClick_;
};
