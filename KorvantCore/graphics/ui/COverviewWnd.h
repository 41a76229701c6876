// The icon editor's overview: a small tool window just above the editor's window that shows
// every icon of the edited object in rows, scrolls by rows and switches the editor to the icon
// clicked.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QWidget>

class QScrollBar;

class KORVANT_CORE_API COverviewWnd : public QWidget {
public:
    // Above the editor's window, as wide as it, at the overview's first height.
    explicit COverviewWnd(QWidget& editorWindow);

    static int initialHeight();
    // The width left of the scroll bar that the icons are laid out in.
    int clientWidth() const;
    QScrollBar& scrollBar() const { return *scrollBar_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollBar* scrollBar_;
};
