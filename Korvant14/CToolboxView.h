// The toolbox pane ("Toolbox"): its tab control, which the core fills with the building blocks
// of the model's toolbox toolbars.
#pragma once

#include <QDockWidget>

class CToolboxTabCtrl;

class CToolboxView : public QDockWidget {
public:
    static constexpr int paneId = 33009;

    explicit CToolboxView(QWidget* parent = nullptr);

    CToolboxTabCtrl* tabs() const { return tabs_; }

private:
    CToolboxTabCtrl* tabs_;
};
