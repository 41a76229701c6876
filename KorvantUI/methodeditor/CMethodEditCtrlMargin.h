// The side widget of a method editor control: the line numbers (30 pixels) and, beside them,
// the markers (bookmarks, class and instance breakpoints) and the outline's collapse boxes
// (20 pixels). A click in the outline column toggles the block that starts on that line.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class CMethodEditCtrl;

class KORVANT_UI_API CMethodEditCtrlMargin : public QWidget {
public:
    explicit CMethodEditCtrlMargin(CMethodEditCtrl& control);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CMethodEditCtrl& control_;
};
