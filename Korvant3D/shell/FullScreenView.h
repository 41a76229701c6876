// The borderless window that shows a 3D view over the whole screen while its full-screen
// display is on. It hands the view the same input as the view window, without capturing the
// mouse, naming what lies under it or a context menu; its media keys run the simulation of
// the shown frame directly. Escape or Space ends the display.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <QImage>
#include <QWidget>

class OptView;
struct WindowMessage;

class KORVANT_3D_API FullScreenView : public QWidget {
public:
    static constexpr const char* title = "Full Screen 3D";

    // The view is not owned; the window goes before its view does.
    FullScreenView(OptView* view, QWidget* parent);

    OptView* view() const { return view_; }
    // A window message of the window, as its Qt input gives it; true when taken.
    bool handleMessage(const WindowMessage& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool forward(const QEvent& event);
    void mediaKey(int qtKey);

    OptView* view_;
    // What the view drew last, painted until it draws again.
    QImage image_;
};
