// The icon editor's pixel canvas: the core paints it and takes its mouse messages, in canvas
// pixels, and the files and objects dropped onto it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class KORVANT_UI_API CIconEditorGrid : public QWidget {
public:
    static constexpr int mouseMove = 512;
    static constexpr int leftDown = 513;
    static constexpr int leftUp = 514;
    static constexpr int rightDown = 516;
    static constexpr int rightUp = 517;
    static constexpr int mouseHover = 673;
    static constexpr int mouseLeave = 675;

    explicit CIconEditorGrid(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The pointer resting over the canvas asks for the tip there.
    bool event(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void send(int message, const QPoint& at);
};
