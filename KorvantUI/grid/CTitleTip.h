// The whole text of a grid cell whose text does not fit, in a small window over the cell. The
// window takes no input: the mouse and the keys reach the grid below as if it were not there,
// and the grid hides it when the mouse leaves the cell.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/grid/GridItem.h"

#include <QWidget>

#include <optional>

class KORVANT_UI_API CTitleTip : public QWidget {
    Q_OBJECT

public:
    // `owner` is the window whose coordinates the rectangles are given in.
    explicit CTitleTip(QWidget* owner);

    // Shows `text` over `titleRect` when it is wider than that, unless the tip is shown
    // already or the mouse is still over the cell it was last asked for (`hoverRect`).
    void Show(QRect titleRect, const QString& text, QRect hoverRect, const QFont& font,
              GridColour textColour, GridColour backColour);
    void Hide() { hide(); }
    // The next Show is for a new cell, even the one before.
    void ForgetHoverRect() { hoverRect_.reset(); }
    // Whether a point of the owner lies over the cell the tip is shown for.
    bool Covers(QPoint point) const { return hoverRect_ && hoverRect_->contains(point); }
    const QString& ShownText() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QRect> hoverRect_;
    QString text_;
    GridColour textColour_ = kGridInheritColour;
    GridColour backColour_ = kGridInheritColour;
};
