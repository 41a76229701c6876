// The toolbox's tab control: one tab per toolbox toolbar of the model, with the page of the
// selected tab (the toolbar's buttons) on its display area. The core fills the tabs, selects
// them and puts the page; a change of tab is handed to whoever follows it. A selected tab is
// white with dark teal text, the others take the window's button colours.
#pragma once

#include <QWidget>

#include <functional>

class QScrollArea;
class QTabBar;

class CToolboxTabCtrl : public QWidget {
public:
    explicit CToolboxTabCtrl(QWidget* parent = nullptr);

    int addTab(const QString& name);
    void removeTabs();
    int count() const;
    QString tabText(int index) const;
    void selectTab(int index);
    int selectedTab() const;
    // The page the control owns from now on, in place of the one before.
    void setPage(QWidget* page);
    QWidget* page() const;
    // The page's area: the control less its tabs.
    QRect displayArea() const;
    void followTabChanges(std::function<void(int index)> follow);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* tabs_;
    QScrollArea* area_;
    std::function<void(int)> follow_;
};
