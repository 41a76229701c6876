// The "Structure" page of an HTML report's dialog: the tree of the report's pages, the rows of
// the selected result page in a grid (a headline and three cells each), whether the tree is the
// origin's, the buttons that add a page below the selected one and delete it, and those that
// insert a row before the grid's current one and remove it. The core
// fills the page and reads it back; each change of the user's is handed to the report. "Format"
// in the context menu of a tree item and of a cell (or a double click on a cell other than the
// headline) opens the modal format dialog of the page or of the cell, which the core reaches
// here while it is open.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"

class CHtmlObjectFormatDialog;
class CHtmlPageFormatDialog;
class QAbstractButton;
class QCheckBox;
class QMenu;
class QTreeWidgetItem;
class QTableWidget;
class QTreeWidget;

class KORVANT_UI_API CHtmlReportStructure : public CBasePropertyPage {
public:
    // The actions the report's object takes for the page.
    static constexpr int inheritAction = 1;
    static constexpr int deleteAction = 373;
    static constexpr int newAction = 379;
    static constexpr int selectAction = 380;
    static constexpr int gridColumns = 4;
    // The item data that holds a tree item's page number.
    static constexpr int pageRole = Qt::UserRole;
    static constexpr int formatCommand = 34021;
    static constexpr int cellFormatCommand = 34024;

    CHtmlReportStructure();

    // The format dialog being shown, null when none is.
    CHtmlPageFormatDialog* inqPageFormatDlg() const { return pageFormatDlg_; }
    CHtmlObjectFormatDialog* inqObjectFormatDlg() const { return objectFormatDlg_; }
    // The page format of the item's page, modal.
    void showPageFormat(const QTreeWidgetItem& item);
    // The format of the grid's current cell, modal; after OK the cell shows the object the
    // dialog names. Nothing for a headline or without a current cell.
    void showObjectFormat();
    // The context menus as they would show at the point, built afresh; null where none shows.
    QMenu* treeMenuAt(const QPoint& point);
    QMenu* gridMenuAt(const QPoint& point);

    QTreeWidget* tree() const { return tree_; }
    QTableWidget* grid() const { return grid_; }
    QCheckBox* inherit() const { return inherit_; }
    QAbstractButton* newPage() const { return newPage_; }
    QAbstractButton* deletePage() const { return deletePage_; }
    // Rows of the grid, taken over when the grid is read back.
    QAbstractButton* insertRow() const { return insertRow_; }
    QAbstractButton* removeRow() const { return removeRow_; }

protected:
    bool OnInitDialog() override;

private:
    QMenu* freshMenu(QMenu*& menu);

    CHtmlPageFormatDialog* pageFormatDlg_ = nullptr;
    CHtmlObjectFormatDialog* objectFormatDlg_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    QMenu* gridMenu_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QCheckBox* inherit_ = nullptr;
    QAbstractButton* newPage_ = nullptr;
    QAbstractButton* deletePage_ = nullptr;
    QAbstractButton* insertRow_ = nullptr;
    QAbstractButton* removeRow_ = nullptr;
};
