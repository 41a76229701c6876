// The up and down arrows attached to an edit box, a square of the box's height at its right.
// The up arrow steps the box's number towards the range's second bound, so a range given from
// high to low counts down as the arrow goes up; the number stays within the range.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

class KORVANT_UI_API CSpinButtonCtrl : public QWidget {
public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    // Placed at the box's right edge, the box narrowed by the square.
    void attach(QLineEdit& buddy);
    void setRange(int first, int second);
    void stepUp() { step(first_ < second_ ? 1 : -1); }
    void stepDown() { step(first_ < second_ ? -1 : 1); }
    QToolButton& upArrow() { return *up_; }
    QToolButton& downArrow() { return *down_; }

private:
    void step(int by);

    QLineEdit* buddy_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int first_ = 0;
    int second_ = 100;
};
