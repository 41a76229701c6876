// A chart's own window as a drop target: text dragged onto it, or objects (one at a time), go
// to the chart's drop operation, which makes the objects the text names its channels.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QObject>

class NwChart;
class QWidget;

class KORVANT_CORE_API ChartDropTarget : public QObject {
public:
    // Lives as long as the window, whose drags and drops it takes.
    ChartDropTarget(QWidget& window, NwChart& chart);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NwChart& chart_;
};
