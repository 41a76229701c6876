// The class-library pane ("Class Library"): the model tree filling the pane, which passes its
// focus on to the tree.
#pragma once

#include <QDockWidget>

class CModelTreeCtrl;

class CModelView : public QDockWidget {
public:
    static constexpr int paneId = 33007;

    explicit CModelView(QWidget* parent = nullptr);

    CModelTreeCtrl* tree() const { return tree_; }

private:
    CModelTreeCtrl* tree_;
};
