// The "Structure" page of an HTML report's dialog: the tree of the report's pages, the rows of
// the selected result page in a grid (a headline and three cells each), whether the tree is the
// origin's, the buttons that add a page below the selected one and delete it, and those that
// insert a row before the grid's current one and cut it. The core fills the page and reads it
// back; each change of the user's is handed to the report. The context menus of a tree item
// and of a cell hold the page's and the cell's commands; "Format" (or a double click on a cell
// other than the headline) opens the modal format dialog of the page or of the cell, which the
// core reaches here while it is open. A read-only page (an inherited tree) offers only the
// commands that change nothing. The user opens only pages without pages below them; the root
// stays expanded.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"

#include <cstddef>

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
    static constexpr int cutAction = 370;
    static constexpr int copyAction = 371;
    static constexpr int pasteAction = 372;
    static constexpr int deleteAction = 373;
    static constexpr int renameAction = 374;
    static constexpr int newAction = 379;
    static constexpr int selectAction = 380;
    static constexpr int cellCutAction = 383;
    static constexpr int cellCopyAction = 384;
    static constexpr int cellPasteAction = 385;
    static constexpr int cellDeleteAction = 386;
    static constexpr int insertRowAction = 387;
    static constexpr int cutRowAction = 388;
    static constexpr int gridColumns = 4;
    // The item data that holds a tree item's page number.
    static constexpr int pageRole = Qt::UserRole;
    // The commands of the tree's context menu.
    static constexpr int cutCommand = 34016;
    static constexpr int copyCommand = 34017;
    static constexpr int pasteCommand = 34018;
    static constexpr int renameCommand = 34019;
    static constexpr int deleteCommand = 34020;
    static constexpr int formatCommand = 34021;
    static constexpr int newCommand = 34022;
    static constexpr int openCommand = 34023;
    // The commands of the grid's context menu.
    static constexpr int cellCutCommand = 34004;
    static constexpr int cellCopyCommand = 34005;
    static constexpr int cellPasteCommand = 34006;
    static constexpr int cellDeleteCommand = 34007;
    static constexpr int insertRowCommand = 34008;
    static constexpr int cutRowCommand = 34009;
    static constexpr int cellFormatCommand = 34024;
    // One entry of a context menu; command 0 is a separator.
    struct MenuEntry {
        int command;
        const char* text;
    };

    CHtmlReportStructure();

    // The format dialog being shown, null when none is.
    CHtmlPageFormatDialog* inqPageFormatDlg() const { return pageFormatDlg_; }
    CHtmlObjectFormatDialog* inqObjectFormatDlg() const { return objectFormatDlg_; }
    // Set while the tree is the origin's: nothing of it can be changed here.
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // The page format of the item's page, modal.
    void showPageFormat(const QTreeWidgetItem& item);
    // The format of the grid's current cell, modal; after OK the cell shows the object the
    // dialog names. Nothing for a headline or without a current cell.
    void showObjectFormat();
    // The context menus as they would show at the point, built afresh; null where none shows.
    QMenu* treeMenuAt(const QPoint& point);
    QMenu* gridMenuAt(const QPoint& point);
    // A command of the tree's menu on the current item, or of the grid's on the current cell.
    void doTreeCommand(int command);
    void doGridCommand(int command);
    // Whether the item's label may be edited: not the root's, not on a read-only page.
    bool canRename(const QTreeWidgetItem& item) const;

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
    // Whether the command acts on the current item or cell: only those that change nothing on
    // a read-only page.
    bool treeCommandEnabled(int command) const;
    bool gridCommandEnabled(int command) const;
    template <std::size_t Count>
    QMenu* freshMenu(QMenu*& menu, const MenuEntry (&entries)[Count],
                     bool (CHtmlReportStructure::*enabled)(int) const,
                     void (CHtmlReportStructure::*run)(int));
    void send(int action);
    void startRename();

    CHtmlPageFormatDialog* pageFormatDlg_ = nullptr;
    CHtmlObjectFormatDialog* objectFormatDlg_ = nullptr;
    bool readOnly_ = false;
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
