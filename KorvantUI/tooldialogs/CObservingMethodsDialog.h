// The modeless list of an object's observers: each row an observed value, the method that runs
// when it changes, and "*" for an observer created here rather than inherited. The core fills
// the list; New..., Edit... and Delete (or Insert, double click and Delete in the list) pass
// the observer edited to the core as an action of the object.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <QSize>

#include <string>

class NwObj;
class ObjLink;
class QTreeWidget;

class KORVANT_UI_API CObservingMethodsDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1556;
    static constexpr int listId = 3177;
    static constexpr int newId = 3179;
    static constexpr int editId = 3180;
    static constexpr int deleteId = 3181;
    // The actions sent to the core.
    static constexpr int actionNew = newId;
    static constexpr int actionChange = editId;
    static constexpr int actionDelete = deleteId;
    static constexpr int actionClose = 33;
    enum Column { attributeColumn, methodColumn, createdColumn };

    explicit CObservingMethodsDialog(NwObj* object);
    ~CObservingMethodsDialog() override;

    // The modeless window: 1, else 0.
    int CreateDlg();
    ObjLink* getObjLink() const { return link_; }
    QTreeWidget& list() const { return *list_; }

    // The first selected row, also stored; -1 for none.
    int getSelectedRow();
    // Focuses the list on the row of that observed value, scrolled into view.
    void selectObserverWithName(const std::u16string& attribute);

    const std::u16string& inqSelectedAttribute() const { return attribute_; }
    const std::u16string& inqSelectedMethod() const { return method_; }
    bool inqSelectedCreated() const { return created_; }
    int inqSelectedRow() const { return row_; }

    // New... from the button, or Enter in the list while it is the default: from the list the
    // selected observer is edited instead.
    void OnObsMethsInsert(bool fromList);
    void OnObsMethsModify();
    void OnObsMethsDelete();
    // With the object alive the core closes the window; otherwise it goes.
    void OnCancel();
    // Cancel, Escape and the window's close button.
    void reject() override { OnCancel(); }

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row's observer becomes the selected one; false without a selected row.
    bool readSelectedRow();
    void openObservingMethsSelect(bool isNew);
    // The modal editor of one observer: whether OK, and then what it holds.
    bool runEditor(std::u16string& attribute, std::u16string& method, bool readOnly);
    void send(int action);
    // Enter: the default button among Edit..., Delete and New...; the core keeps the window
    // open otherwise.
    void onEnter();

    ObjLink* link_;
    QTreeWidget* list_ = nullptr;
    std::u16string attribute_;
    std::u16string method_;
    bool created_ = false;
    int row_ = -1;
    // The smallest size of every observers window: the first one's initial size.
    static QSize minimumTrackSize;
};
