// "Model Comparison Results": the tree of compared objects beside the list of the selected
// object's attributes with their values in both models. The core fills both through the
// operations below; every command of the window goes back to the core through the facade with
// the entry it concerns and an action number. The window owns its layout and the filter.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <QColor>

#include <cstdint>
#include <string>
#include <vector>

struct CompAttrRecord;
class CompTreeEntry;
class QAction;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

class KORVANT_UI_API CShowCompTree : public CBaseDialog {
public:
    // The actions the window hands to the core.
    enum Action : int {
        actionOpen = 1,
        actionCompareTexts = 2,
        actionFind = 3,
        actionShow = 6,
        actionFillList = 15,
        actionClosed = -4,
    };
    // The filter's buttons: the result bits each one toggles.
    static constexpr unsigned onlyCurrentBits = 2;
    static constexpr unsigned onlyComparedBits = 4;
    static constexpr unsigned differentBits = 8 | 16 | 64 | 128;
    static constexpr unsigned identicalBits = 1;

    // The root entry is what the actions on the whole window carry.
    explicit CShowCompTree(CompTreeEntry* root);
    ~CShowCompTree() override;

    // The kinds of results shown; it keeps its value until the program ends.
    static unsigned s_filter;
    static unsigned getEntryFilter() { return s_filter; }
    // Toggles the bits, as the filter's buttons do, and has the core rebuild the tree.
    void toggleFilter(unsigned bits);

    void setPaths(const std::u16string& compared, const std::u16string& current);
    // Each model's version as "%d.%d.%d".
    void setVersions(const int (&compared)[3], const int (&current)[3]);

    // The tree, filled by the core.
    void clearTree();
    // A new item under the parent (null: a top item); up to three colours, the first shown.
    QTreeWidgetItem* addItem(QTreeWidgetItem* parent, const char* text, CompTreeEntry* entry,
                             const std::vector<QColor>& colours);
    static CompTreeEntry* entryOf(const QTreeWidgetItem* item);
    static std::vector<QColor> coloursOf(const QTreeWidgetItem* item);
    // The items in pre-order.
    std::vector<QTreeWidgetItem*> items() const;
    QTreeWidgetItem* selectedItem() const;
    // Null clears the selection.
    void selectItem(QTreeWidgetItem* item);
    CompTreeEntry* selectedEntry() const;

    // The list, filled by the core.
    void clearList();
    void addRow(const char* name, const char* current, const char* compared,
                CompAttrRecord* record);
    // By the name column, ordinal.
    void sortRows();
    int rowCount() const;
    std::u16string cellText(int row, int column) const;
    CompAttrRecord* recordAt(int row) const;
    // The row last double-clicked, or null.
    CompAttrRecord* clickedRecord() const { return clicked_; }
    // As a double click on the row.
    void activateRow(int row);

    std::u16string searchText() const;
    void setSearchText(const std::u16string& text);
    void find();
    // Whether the context menu offers Open and Show, and Expand and Collapse, for the item.
    void contextMenuState(QTreeWidgetItem* item, bool& openShow, bool& expandCollapse) const;

    QTreeWidget* tree() const { return tree_; }
    QTableWidget* list() const { return list_; }

protected:
    // Escape closes the window as its caption button does.
    void reject() override { close(); }
    void closeEvent(QCloseEvent* event) override;

private:
    void send(CompTreeEntry* entry, int action);
    void refreshFilterButtons();
    void showContextMenu(const QPoint& position);

    CompTreeEntry* root_;
    QTreeWidget* tree_;
    QTableWidget* list_;
    QLabel* comparedPath_;
    QLabel* comparedVersion_;
    QLabel* currentPath_;
    QLabel* currentVersion_;
    QLineEdit* search_;
    std::vector<std::pair<QAction*, unsigned>> filterButtons_;
    CompAttrRecord* clicked_ = nullptr;
};
