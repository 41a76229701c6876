// An inheritable path field: an object-path field with its browse button ("...") left of the
// inherit button. The path is checked against the model from the control's own context object,
// else from the object of the dialog it sits in; the browse button offers to open the named
// object or to make a new control method; typing into it makes the value the object's
// own, a text the core sets does not.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/ChangeArmedText.h"
#include "KorvantUI/framework/ChangeCtrl.h"
#include "KorvantUI/framework/EditInterface.h"

#include <memory>
#include <string>

class ObjLink;
class QMenu;

class KORVANT_UI_API EditPushChCtrl : public ChangeCtrl, public EditInterface {
    Q_OBJECT

public:
    // The choices of the browse button's menu.
    enum BrowseChoice { openObjectChoice = 2, createControlChoice = 3 };

    explicit EditPushChCtrl(QWidget* parent = nullptr);
    ~EditPushChCtrl() override;

    bool createControl(QWidget& dialog, int id, int helpId) override;
    // A field for a control method of that kind.
    bool createControlWithMType(QWidget& dialog, CObjectEdit::MethodType type, int id, int helpId);
    // Control methods only, offered among the user-defined attributes; a type other than 0 also
    // names a new method.
    void setMethodAttributeFilter(CObjectEdit::MethodType type);

    // The control and its field hold one user of the link; the previous one is let go.
    void setObjLink(ObjLink* link);
    void setFilterText(const char* filter) { field_.setObjFilter(filter); }
    void setMethodType(CObjectEdit::MethodType type) { field_.setMethodType(type); }
    void setAttributeFilter(const char* filter, bool builtIn, bool userDefined) {
        field_.setAttributeFilter(filter, builtIn, userDefined);
    }
    void setEditType(int type) { field_.setEditType(type); }
    int getEditType() const { return field_.getEditType(); }
    void setOnlySelf() { field_.setOnlySelf(); }
    void setOnlyWatchable() { field_.setOnlyWatchable(); }
    void useDlgObjLinkAsPathContext() { field_.useDlgObjLinkAsPathContext(); }

    bool GetChangeFlag() override { return ChangeCtrl::GetChangeFlag(); }
    void SetChangeFlag(bool changed) override { ChangeCtrl::SetChangeFlag(changed); }
    std::u16string GetEditField() override;
    // A text the core sets leaves the change flag alone.
    void SetEditField(const char16_t* text) override;
    void SelectEditField() override;
    void SetEnableEditWindow(int enable) override { field_.setEnabled(enable); }
    int GetEditWindowEnabled() override { return field_.isEnabled(); }
    // The text as UTF-8, each surrogate replaced by U+FFFD.
    std::string GetEditFieldUtf8();

    void SetEnablePushButtonWindow(int enable);
    int GetPushButtonWindowEnabled() const { return browseShown_; }
    // The field and the inherit button.
    void EnableWindow(int enable);
    CObjectEdit& field() { return field_; }

    // The browse button's menu: open the named object, make a new control method; null when
    // neither can be done.
    std::unique_ptr<QMenu> createBrowseMenu();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void browse();

    CObjectEdit field_;
    ChangeArmedText typing_;
    ObjLink* link_ = nullptr;
    bool browseShown_ = false;
};
