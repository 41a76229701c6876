// An up-down control: two arrow buttons that step a position within a range, held down they
// repeat, and the arrow keys step it while it has the focus. Before each step it asks
// deltaPos, which may move the position the step starts from or refuse the step. It may name
// a buddy window, the field it steps.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <QPointer>
#include <QWidget>

class QToolButton;

class KORVANT_3D_API UpDownCtrl : public QWidget {
public:
    // A step about to be taken: the position it starts from and the change.
    struct Delta {
        int position;
        int delta;
    };

    explicit UpDownCtrl(QWidget* parent = nullptr);

    void setRange(int lower, int upper);
    int lower() const { return lower_; }
    int upper() const { return upper_; }
    // Clamped to the range.
    void setPosition(int position);
    int position() const { return position_; }
    void setBuddy(QWidget* buddy) { buddy_ = buddy; }
    // Null when there is none or it has gone.
    QWidget* buddy() const { return buddy_; }

    // Asks deltaPos, then moves from the position it leaves by the change, within the range.
    void step(int delta);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

protected:
    // False refuses the step.
    virtual bool deltaPos(Delta& change);
    void keyPressEvent(QKeyEvent* event) override;

private:
    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
    QPointer<QWidget> buddy_;
    QToolButton* up_;
    QToolButton* down_;
};
