// The "2D" page of the preferences and model-settings dialog: what frames show, the selection
// of objects through transparent icon areas and the frames' grid spacing.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLineEdit;

class KORVANT_UI_API CPredestModeling : public QWidget {
public:
    // The frame settings, in this order.
    enum Show {
        objectNames,
        unitNames,
        objectLabels,
        predecessors,
        successors,
        displayPanels,
        objectBorders,
        connections,
        comments,
        grid,
        showCount,
    };

    CPredestModeling();

    std::array<QCheckBox*, showCount> show;
    QCheckBox* ignoreTransparentArea;
    QLineEdit* gridX;
    QLineEdit* gridY;
};
