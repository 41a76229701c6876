// "&Windows...": the main frame's open document windows in a list, and what the user does with
// them: activate one, save the model they show, close the chosen ones, and, while the windows
// are not shown as tabs, cascade or tile them or minimise the chosen ones. Run modally.
#pragma once

#include <QDialog>

#include <vector>

class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

class CWindowsManagerDlg : public QDialog {
public:
    CWindowsManagerDlg(QMdiArea& area, QWidget* parent = nullptr);

    // The windows as the list shows them, the active one first.
    std::vector<QMdiSubWindow*> listedWindows() const;
    std::vector<QMdiSubWindow*> chosenWindows() const;

    // The buttons' actions.
    void activateChosen();
    void saveModel();
    void closeChosen();
    void cascade();
    void tile();
    void minimizeChosen();

    QListWidget* list() const { return list_; }
    QPushButton* button(const char* name) const;

private:
    void fill();
    void updateButtons();

    QMdiArea& area_;
    QListWidget* list_;
    std::vector<QMdiSubWindow*> windows_;
};
