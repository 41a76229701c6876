// The 3D properties dialog of one 3D object: its name and the pages that fit the object on
// tabs, a menu bar of navigation, frame and help commands, and OK, Cancel and Apply. It is
// modeless and one per object: opening the properties of an object a dialog shows already
// brings that dialog forward.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/pages/PropPageBase.h"
#include "KorvantUI/framework/CDialogMenu.h"

#include <memory>

class CTestCmdUI;
class EditChCtrl;
class QKeyEvent;

class KORVANT_3D_API DlgObjProperties : public DlgBase {
public:
    static constexpr int templateId = 5112;
    static constexpr int separatorLineId = 5003;
    static constexpr int nameLabelId = 5225;
    static constexpr int nameFieldId = 5226;
    static constexpr int sheetPlaceholderId = 5224;
    static constexpr int openButtonId = 5019;
    static constexpr int frameMenuId = 5067;
    static constexpr int objectMenuId = 5069;
    static constexpr int acceleratorTableId = 5069;
    enum Command : int {
        openLocationCommand = 35003,
        openOriginCommand = 35004,
        goToOriginCommand = 35005,
        openClassCommand = 35006,
        goToClassCommand = 35007,
        openCommand = 5019,
        refreshCommand = 35008,
        shiftCalendarCommand = 34326,
        ribbonTabConfigureCommand = 34184,
        ribbonTabInheritCommand = 34185,
        contextMenuConfigureCommand = 34186,
        contextMenuInheritCommand = 34187,
        replacementMergeCommand = 34210,
        replacementExchangeCommand = 34211,
        replacementInheritCommand = 34212,
        helpOnDialogCommand = 34000,
        helpOnObjectCommand = 35240,
    };

    class CPropertiesTabArea;

    // Menu 0: no menu bar and no Apply button.
    DlgObjProperties(bool watchesPath, int menuId, QWidget* parent = nullptr);
    ~DlgObjProperties() override;

    // The entry points: the dialog of the object (focused when one is open), made only while
    // the core allows another dialog.
    static DlgObjProperties* openPropertiesDialog(GraphObject* object);
    // A path of one node opens its object's dialog, a state group its transformation alone.
    static DlgObjProperties* openNodePropertiesDialog(const KvPath& path);
    static DlgObjProperties* openSinglePropertyDialog(const KvPath& path, PropPageBase::Kind page);

    // Where the object lies: its frame or folder.
    virtual GraphObject* GetLocationObject() const;
    virtual bool HasInheritableName() const;
    virtual bool HasObjectOrPath() const;

    CPropertiesTabArea& tabArea() const { return *tabArea_; }
    int menuId() const { return menuId_; }
    QMenuBar* menuBar() const { return menuBar_; }
    EditChCtrl* nameField() const { return nameField_.get(); }
    bool showsName() const { return showName_; }
    void setShowName(bool show) { showName_ = show; }
    // While set, the pages load and size; they ignore their change notices.
    bool isLoading() const { return loading_; }
    // During Apply: the transformation page sets an own position and rotation of a bound
    // object; pages committed after it read them.
    bool positionSet() const { return positionSet_; }
    bool rotationSet() const { return rotationSet_; }
    void setTransformationOwned(bool position, bool rotation);

    void LoadValues() override;
    void ApplyValues() override;
    void OnApplyButton() override;
    void OnOK() override;
    void OnCancel() override;
    // A page changed a control: every live page previews, the last first.
    void PreviewPages();
    // A command of the menu bar or a key; true when handled.
    bool OnCommand(int command);
    void updateCommand(CTestCmdUI& probe) override;
    // A key of the table 5069 while the focus lies in the dialog runs its command.
    bool TranslateHostAccelerators(QKeyEvent* event);

protected:
    void OnInitDialog() override;
    // The name field and the name into the object.
    virtual void LoadName();
    virtual void ApplyName();
    // What the name field takes: an object's name.
    virtual void setNameCharacters();
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createMenuBar();
    void layOutBelowMenuBar();
    void layOutButtons();
    void ApplyPages();
    void rebind(GraphObject* object);
    void openCoreObject();

    int menuId_;
    std::unique_ptr<EditChCtrl> nameField_;
    std::unique_ptr<CPropertiesTabArea> tabArea_;
    CDialogMenu* menuBar_ = nullptr;
    bool showName_ = true;
    bool menuShown_ = false;
    bool loading_ = false;
    bool positionSet_ = false;
    bool rotationSet_ = false;
};
