// The images of one object side by side, in rows as wide as the canvas, each in its own size:
// a click on an image selects it and frames it. The rows scroll one at a time; the first shown
// row never lies beyond the last.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class KORVANT_UI_API CImagesOverviewCanvas : public QWidget {
public:
    struct Icon {
        QImage picture;
        std::string name;
        // Where it was last placed; empty while it lies in a row scrolled away.
        QRect drawn;
    };

    explicit CImagesOverviewCanvas(std::vector<Icon> icons, QWidget* parent = nullptr);

    const std::vector<Icon>& icons() const { return icons_; }
    int selected() const { return selected_; }
    // -1 for none; any other index outside the images is ignored.
    void select(int index);
    int firstRow() const { return firstRow_; }
    // Up (negative) or down by rows; not above the first row.
    void scrollRows(int rows);
    // The image under the point of the canvas, -1 beside all images.
    int imageAt(const QPoint& point) const;
    // A double click on the selected image.
    std::function<void()> onDoubleClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Places every image of the shown rows and returns the number of rows; images of rows
    // above the first shown one get an empty rectangle.
    int placeImages();

    std::vector<Icon> icons_;
    int selected_ = -1;
    int firstRow_ = 0;
};
