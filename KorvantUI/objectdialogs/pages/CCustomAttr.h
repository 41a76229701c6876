// The "User-defined" page of an object's dialog: the object's user-defined attributes, one row
// each in the core's name order, with their value, type and whether each was created here and
// inherits its value; "Delete" and the Delete key ask the core to delete the selected one; F2,
// and "Edit.." or a double click with Shift held, ask it to open the selected one's value where
// it has an editor (a method, a table or list). "New...", the Insert key, "Edit..." and a double
// click ask the core to open the attribute dialog. The core writes the rows.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

#include <string>
#include <vector>

class QTreeWidget;

class KORVANT_UI_API CCustomAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1230;
    static constexpr int listId = 1584;
    static constexpr int newId = 1639;
    static constexpr int editId = 1570;
    static constexpr int deleteId = 1569;
    static constexpr int actionDelete = 20;
    static constexpr int actionOpenValue = 54;
    static constexpr int actionOpenSelectedValue = 55;

    struct Row {
        std::u16string name;
        std::u16string value;
        std::u16string type;
        bool createdHere;
        bool inherited;
    };

    CCustomAttr();
    std::optional<QColor> getTabColor() const override;

    // The rows anew; the selected row, when one is left, stays selected.
    void setRows(const std::vector<Row>& rows);
    // The selected row, -1 when none.
    int selectedRow() const;
    // Selects the row whose name is exactly the text and brings it into view; nothing when no
    // row has it.
    void selectAttrWithName(const char* utf8Name);
    QTreeWidget* list() const { return list_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool OnInitDialog() override;
    // "Edit..." with a row selected, "Delete" only when the core may delete the attribute.
    void enableButtons();
    void sendForSelected(int action);
    // With Shift held the selected attribute's value opens, else the attribute dialog.
    void editSelected();
    // The core opens the attribute dialog for a new attribute or the selected one.
    void openAttributeDialog(bool modify);

    QTreeWidget* list_ = nullptr;
};
