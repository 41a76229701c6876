// The view of a browser window: the page with its zoom. Ctrl and the mouse wheel zoom in or
// out by 5 percent a turn; with Ctrl (and not Alt), 0 sets 100 percent, plus adds 25 up to
// 1000 and minus takes 25 down to 25. The back and forward buttons and keys go through the
// history. Ctrl+N, Ctrl+O, F5 and F12 are the window's commands: the view lets them go on.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "platform/ui/HtmlBrowser.h"

#include <functional>
#include <string>

class KORVANT_UI_API MyHtmlView : public HtmlBrowser {
public:
    static constexpr int normalZoom = 100;
    // The range the view lays the page out in.
    static constexpr int smallestZoom = 10;
    static constexpr int largestZoom = 1000;

    // Hears why the page behind the address cannot be shown; true keeps the error page away
    // and the page shown before on the view.
    using NavigateError =
        std::function<bool(const std::u16string& address, const std::u16string& reason)>;

    explicit MyHtmlView(QWidget* parent = nullptr);

    // In percent.
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    void setOnNavigateErrorCB(NavigateError callback);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool navigateFailed(std::string_view address, const QString& reason) override;

private:
    // The font size at 100 percent.
    double normalPointSize_;
    int zoom_ = normalZoom;
    NavigateError navigateError_;
};
