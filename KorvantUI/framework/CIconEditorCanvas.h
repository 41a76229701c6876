// One of the icon editor's small surfaces beside the pixel canvas: the icon at its size, the
// palette, the transparency swatch or the current colours. The core paints it and takes its
// mouse messages, in the surface's pixels.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class KORVANT_UI_API CIconEditorCanvas : public QWidget {
public:
    // The surfaces' kinds, as the core numbers them.
    enum Kind : int { previewKind = 1, paletteKind = 2, transparencyKind = 3, colorsKind = 4 };

    explicit CIconEditorCanvas(int kind = previewKind, QWidget* parent = nullptr);

    int kind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The message of the left or right button's event: down, up or double click.
    void sendButton(const QMouseEvent& event, int leftMessage);
    void send(int message, const QPoint& at);

    int kind_;
};
