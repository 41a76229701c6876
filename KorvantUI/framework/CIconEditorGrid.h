// The icon editor's pixel canvas: the core paints it and takes its mouse messages, in canvas
// pixels.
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

    explicit CIconEditorGrid(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void send(int message, const QPoint& at);
};
