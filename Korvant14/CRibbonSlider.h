// A slider of the ribbon (the simulation speed) with its range, page size and, where the
// layout table asks for them, zoom buttons that move it by a page. Moving it runs its command.
#pragma once

#include <QWidget>

struct RibbonElement;
class QSlider;
class QToolButton;

class CRibbonSlider : public QWidget {
public:
    CRibbonSlider(RibbonElement& element, int minimum, int maximum, int page, bool zoomButtons,
                  QWidget* parent = nullptr);

    RibbonElement& element() const { return element_; }
    QSlider* slider() const { return slider_; }
    int position() const;
    // Moves the slider without running its command.
    void setPosition(int position);

private:
    RibbonElement& element_;
    QSlider* slider_;
};
