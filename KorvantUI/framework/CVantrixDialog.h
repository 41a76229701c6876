// The base of every dialog that edits one model object. It holds a counted link to the object,
// a menu bar of its own under the caption, the OK, Cancel and Apply panel, name and label
// fields, a minimum size and accelerators; it holds no model data: every OK, Cancel, Apply
// and menu command goes to the object's dialog handler in the core as an action code.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/CDialogMenu.h"

#include <QSize>

#include <memory>

class EditChCtrl;
class ObjLink;
class QKeyEvent;

class KORVANT_UI_API CVantrixDialog : public CBaseDialog {
public:
    static constexpr int nameFieldId = 1587;
    static constexpr int labelFieldId = 1589;
    static constexpr int edit3DButtonId = 3530;
    // The actions of OK, Cancel and Apply.
    static constexpr int actionDiscard = -1;
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionClose = -4;

    // Takes over one user of the link; null for a dialog without object. No menu bar.
    explicit CVantrixDialog(ObjLink* link);
    ~CVantrixDialog() override;

    // Each concrete dialog makes its window, normally through Create.
    virtual int CreateDlg() = 0;
    virtual void OnApply();
    // The link the list commands act on.
    virtual ObjLink* getListObjLink() const { return link_; }
    void OnOK();
    // A dialog may ask before its changes are dropped.
    virtual void OnCancel();

    // Makes the dialog from its template with its accelerator table (0: none) and the menu
    // the template is listed with: 1, or 0 when the window was not made.
    int Create(int templateId, int acceleratorId);

    ObjLink* getObjLink() const { return link_; }
    // The large (7 x 7) or small (4 x 4) padding in pixels.
    QSize getPadding(bool large) const;
    CDefaultButtons& getDefaultButtons() { return defaultButtons_; }
    // In pixels; a width of 0 means none.
    void setMinSize(int width, int height);
    // In average character widths and character heights of the dialog's font.
    void setMinSize2(int columns, int rows);
    QSize minTrackSize() const { return minTrackSize_; }
    bool isNameVisible() const;
    bool isLabelVisible() const;
    EditChCtrl* nameField() const { return nameField_.get(); }
    EditChCtrl* labelField() const { return labelField_.get(); }
    // The bar while it holds a menu, else null.
    CDialogMenu* GetDlgMenu();
    // A key of the dialog's accelerator table runs its command, unless the command is disabled:
    // true. Only while the focus lies in the dialog.
    bool handleAccelerators(QKeyEvent* event);
    void reposDefaultButtons(int width, int height);
    // The main window's status text; null gives the idle prompt.
    static void showMessageInStatusBar(const char16_t* text);
    // 0 an empty text, -1 the idle prompt, any other id the library's text up to its first
    // line feed.
    static void showMessageInStatusBar(int stringId);

    // A command of the menu bar, an accelerator or a control; true when handled.
    virtual bool OnCommand(int command);
    // The state of a menu item as its pop-up opens.
    virtual void updateMenuItem(CTestCmdUI& probe);

protected:
    CVantrixDialog(int templateId, ObjLink* link);

    void OnInitDialog() override;
    void updateCommand(CTestCmdUI& probe) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    // The bar's items run and ask the dialog's own (overridable) command handlers.
    DialogMenuCommands menuCommands();
    void createFields();
    void runAcceleratorCommand(int command);
    void layOutBelowMenuBar();
    void installAccelerators();
    bool objectCommand(int command);
    bool listCommand(int command);
    // Without asking the core: the dialog's object is gone or its list is closed.
    void destroyWindow();

    std::unique_ptr<EditChCtrl> nameField_;
    std::unique_ptr<EditChCtrl> labelField_;
    ObjLink* link_;
    CDialogMenu menuBar_;
    bool menuBarLaidOut_ = false;
    CDefaultButtons defaultButtons_;
    QSize minTrackSize_;
    int acceleratorId_ = 0;
};
