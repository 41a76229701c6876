// The "Structure" page of an HTML report's dialog: the tree of the report's pages, the rows of
// the selected result page in a grid (a headline and three cells each), whether the tree is the
// origin's, the buttons that add a page below the selected one and delete it, and those that
// insert a row before the grid's current one and remove it. The core
// fills the page and reads it back; each change of the user's is handed to the report.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"

class QAbstractButton;
class QCheckBox;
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

    CHtmlReportStructure();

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
    QTreeWidget* tree_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QCheckBox* inherit_ = nullptr;
    QAbstractButton* newPage_ = nullptr;
    QAbstractButton* deletePage_ = nullptr;
    QAbstractButton* insertRow_ = nullptr;
    QAbstractButton* removeRow_ = nullptr;
};
