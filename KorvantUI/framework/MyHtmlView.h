// The view of a browser window: the page with its zoom. Ctrl and the mouse wheel zoom in or
// out by 5 percent a turn; with Ctrl (and not Alt), 0 sets 100 percent, plus adds 25 up to
// 1000 and minus takes 25 down to 25.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "platform/ui/HtmlBrowser.h"

class KORVANT_UI_API MyHtmlView : public HtmlBrowser {
public:
    static constexpr int normalZoom = 100;
    // The range the view lays the page out in.
    static constexpr int smallestZoom = 10;
    static constexpr int largestZoom = 1000;

    explicit MyHtmlView(QWidget* parent = nullptr);

    // In percent.
    int zoom() const { return zoom_; }
    void setZoom(int percent);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The font size at 100 percent.
    double normalPointSize_;
    int zoom_ = normalZoom;
};
