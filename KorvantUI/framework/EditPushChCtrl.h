// An inheritable path field: an object-path field with its browse button ("...") left of the
// inherit button. The path is checked against the model from the control's own context object,
// else from the object of the dialog it sits in; the browse button offers to open the named
// object or to make a new control method; typing into it makes the value the object's
// own, a text the core sets does not.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/TextChCtrl.h"

#include <memory>
#include <string>

class ObjLink;
class QMenu;

class KORVANT_UI_API EditPushChCtrl : public TextChCtrl {
    Q_OBJECT

public:
    // The choices of the browse button's menu.
    enum BrowseChoice { selectObjectChoice = 1, openObjectChoice = 2, createControlChoice = 3 };

    explicit EditPushChCtrl(QWidget* parent = nullptr);

    bool createControl(QWidget& dialog, int id, int helpId) override;
    // A field for a control method of that kind.
    bool createControlWithMType(QWidget& dialog, CObjectEdit::MethodType type, int id, int helpId);
    // Control methods only, offered among the user-defined attributes; a type other than 0 also
    // names a new method.
    void setMethodAttributeFilter(CObjectEdit::MethodType type);

    // The field's context: it holds one user of the link; the previous one is let go.
    void setObjLink(ObjLink* link) { field_.setObjLink(link); }

    void SetEnablePushButtonWindow(int enable);
    int GetPushButtonWindowEnabled() const { return browseShown_; }
    CObjectEdit& field() { return field_; }

    // The browse button's menu: select another path, open the named object, make a new control
    // method; null when neither of the last two can be done, and the selection runs at once.
    std::unique_ptr<QMenu> createBrowseMenu();
    // The modal selection of an object, or of an object or attribute, from the field's context;
    // the path chosen is written into the field.
    void selectPath();

private:
    EditPushChCtrl(QWidget* parent, CObjectEdit& field);

    void browse();

    CObjectEdit& field_;
    bool browseShown_ = false;
};
