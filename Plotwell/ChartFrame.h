// The top-level window that shows a chart: it paints through the function it is given and
// tells its owner when the user closes it, clicks it or minimises it.
#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

class ChartFrame : public QWidget {
public:
    struct Handlers {
        std::function<void(QPainter&, const QRect&)> paint;
        std::function<void(unsigned notice)> notify;
        // The window and client rectangles from before minimising, in screen coordinates.
        std::function<void(const QRect& window, const QRect& client)> minimising;
    };

    ChartFrame(QWidget* parent, bool popup, Handlers handlers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rememberNormalRectangles();

    Handlers handlers_;
    QRect normalWindow_;
    QRect normalClient_;
};
