// The "Simulation" page of the preferences and model-settings dialog: the interpreter's limits,
// the tolerance of about-equal comparisons and the animation's frame rates.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

class KORVANT_UI_API CPredestSimulation : public QWidget {
public:
    CPredestSimulation();

    // The animation interval in milliseconds, shown as frames per second (1 to 100).
    void setAniEventLoopTime(int milliseconds);
    int getAniEventLoopTime() const;
    // The display panels' share of the frames: 1 to 5, 10 or 20.
    void setDashboardFPSDivider(int divider);
    int getDashboardFPSDivider() const;

    QLineEdit* maxCallDepth;
    QLineEdit* maxCallChains;
    QLineEdit* maxSuspended;
    QLineEdit* maxSamples;
    QLineEdit* epsilon;
    QLineEdit* frameRate;
    QComboBox* panelRate;
    QLabel* panelRateText;

private:
    void showPanelRate();
};
