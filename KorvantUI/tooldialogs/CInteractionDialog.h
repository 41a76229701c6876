// "Controls": the control methods of one object, one path field a happening (created, deleted,
// opened, renamed, failed, ...), each with its browse button and its inherit button. The dialog
// only shows and collects the texts: the core fills the fields as the dialog opens and reads
// them back on OK, both through the facade with the object's control list. The dialog type,
// which the core chooses by the object's class, disables the fields of happenings that the
// object does not have.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

#include <array>
#include <cstdint>

class EditInterface;
class IntActList;
class ObjLink;
class TolvaneObject;

// 0 and any number outside 1 to 14 disable the same fields.
using IADialogType = int;

class KORVANT_UI_API CInteractionDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1318;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr std::uint32_t captionText = 1037;
    // The actions the facade receives with the control list.
    static constexpr int actionFill = -3;
    static constexpr int actionApply = -2;
    // Entries 20 and 21 of the control list have no field here.
    static constexpr int fieldCount = 20;

    // The field and the label of a control list entry, and the kind of control method its
    // browse button offers or makes.
    struct Field {
        int labelId;
        const char16_t* label;
        int fieldId;
        CObjectEdit::MethodType methodKind;
        // The row of the template, top to bottom.
        int row;
    };
    static const std::array<Field, fieldCount>& fields();
    // Entry of the Open control, whose field also accepts user-defined dialogs.
    static constexpr int openEntry = 3;
    static constexpr int selectEntry = 2;

    // The parent is the window of the table that shows the object, else the main window (the
    // core's choice). Holds a link to the object (none without object or facade); the control
    // list is the core's, handed back unchanged.
    CInteractionDialog(QWidget* parent, TolvaneObject* object, IntActList* controls,
                       IADialogType type);
    ~CInteractionDialog() override;

    // Sets the field's text from UTF-8, then its change flag: set, the path is the object's
    // own; clear, it is inherited from the object's class.
    void writeEntry(EditInterface* field, bool changed, const char* path);
    // The field of a control list entry; null for entries without one.
    EditInterface* field(int entry);
    EditPushChCtrl* fieldControl(int entry);
    QWidget* labelOf(int entry) const;

    ObjLink* getObjLink() const { return link_; }
    IntActList* controls() const { return controls_; }
    IADialogType dialogType() const { return type_; }
    // Whether the dialog type leaves the entry's field editable.
    static bool enabledByType(IADialogType type, int entry);

    // The core reads the fields back, then the dialog ends as Cancel ends it.
    void OnOK();
    // Ends the dialog; nothing is written back.
    void OnCancel();

    // Escape and the window's close button cancel.
    void reject() override { OnCancel(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The opening, once the window exists: fields disabled by type, the caption, the filling.
    void open();
    void setEntryEnabled(int entry, bool enabled);

    std::array<EditPushChCtrl, fieldCount> fields_;
    ObjLink* link_ = nullptr;
    IntActList* controls_;
    IADialogType type_;
    bool opened_ = false;
};
