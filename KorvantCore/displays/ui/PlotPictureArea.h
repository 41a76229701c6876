// A control that shows a picture drawn by the kernel, as large as the control: the plot area and
// the legend of a plot window.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/DeviceContext.h"

#include <QWidget>

#include <memory>

class KORVANT_CORE_API PlotPictureArea : public QWidget {
public:
    explicit PlotPictureArea(QWidget* parent);

    DeviceContext& picture() { return *picture_; }
    // A new, white picture when the size changed; true then.
    bool fitPicture(int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<DeviceContext> picture_;
};
