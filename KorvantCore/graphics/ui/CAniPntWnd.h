// The window of another object's animation structures while the icon editor links a structure
// of a frame's icon to that object: its current icon enlarged, centred on the screen. One click
// picks the structure nearest to it (left) or gives the link up (right), and the window goes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QWidget>

class KORVANT_CORE_API CAniPntWnd : public QWidget {
public:
    // Owned by the main window, when there is one; sized by the editor's picker.
    explicit CAniPntWnd(QWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
