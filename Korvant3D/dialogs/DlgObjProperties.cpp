/*
 * Opens and runs the modeless properties dialog of an object or scene path: a name field, a sheet
 * of pages, the buttons and a menu bar. The static open functions bring an open dialog forward or
 * build one, bind it, and let it own itself once it is shown. OnInitDialog builds the controls,
 * loads them and lays them out in that order, since the button positions follow from the size of
 * the sheet. loading_ decides whether LoadValues reaches the pages or just the name. Menu commands
 * and accelerators both go through updateCommand for their state and OnCommand for their effect.
 */
#include "Korvant3D/dialogs/DlgObjProperties.h"

#include "Korvant3D/dialogs/CPropertiesTabArea.h"
#include "Korvant3D/dialogs/DlgNodeProperties.h"
#include "Korvant3D/dialogs/DlgSingleProperty.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/scene/KvObject.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogMenus.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/HeldObjLink.h"
#include "KorvantUI/framework/ObjectNameRule.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <array>

namespace {

constexpr std::uint32_t stateGroupTitleText = 5681;
constexpr const char16_t* caption = u"3D Properties";
// The margin of the template around the sheet and the buttons, and the gap between buttons.
constexpr int margin = 7;
constexpr int buttonGap = 7;

constexpr std::array<DialogControlRow, 8> rows = {{
    {DlgObjProperties::separatorLineId, DialogControlKind::staticText, 0, 0, 0, 435, 1, u""},
    {DlgObjProperties::nameLabelId, DialogControlKind::staticText, 0, 7, 9, 30, 8, u"Name:"},
    {DlgObjProperties::nameFieldId, DialogControlKind::placeholder, 0, 40, 7, 388, 14},
    {DlgObjProperties::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 26, 421, 203},
    {DlgObjProperties::openButtonId, DialogControlKind::button, 0, 7, 235, 50, 14, u""},
    {DlgBase::okButtonId, DialogControlKind::button, 0, 264, 235, 50, 14, u"OK"},
    {DlgBase::cancelButtonId, DialogControlKind::button, 0, 321, 235, 50, 14, u"Cancel"},
    {DlgBase::applyButtonId, DialogControlKind::button, 0, 378, 235, 50, 14, u"Apply"},
}};
constexpr DialogTemplate propertiesLayout{DlgObjProperties::templateId, 0, 435, 256, rows};

using C = DlgObjProperties;
// A row with id 0 and no text separates groups of items.
constexpr std::array<DialogMenuItem, 8> navigateItems = {{
    {C::openLocationCommand, u"Open &Location"},
    {C::openOriginCommand, u"Open &Origin"},
    {C::goToOriginCommand, u"Go to Origi&n"},
    {0, nullptr},
    {C::openClassCommand, u"Open &Class"},
    {C::goToClassCommand, u"Go to Clas&s"},
    {0, nullptr},
    {C::openCommand, u"Open"},
}};
constexpr std::array<DialogMenuItem, 1> viewItems = {{{C::refreshCommand, u"Refresh"}}};
constexpr std::array<DialogMenuItem, 8> toolItems = {{
    {C::shiftCalendarCommand, u"Select S&hift Calendar..."},
    {C::ribbonTabConfigureCommand, u"Ribbon Tab: &Configure..."},
    {C::ribbonTabInheritCommand, u"Ribbon Tab: &Inherit"},
    {C::contextMenuConfigureCommand, u"Context Menu: &Configure..."},
    {C::contextMenuInheritCommand, u"Context Menu: &Inherit"},
    {C::replacementMergeCommand, u"Replacement Mode: &Merge"},
    {C::replacementExchangeCommand, u"Replacement Mode: E&xchange"},
    {C::replacementInheritCommand, u"Replacement Mode: &Inherit"},
}};
constexpr std::array<DialogMenuItem, 4> helpItems = {{
    {35241, u"&Contents"},
    {57666, u"&Index"},
    {C::helpOnDialogCommand, u"Help on &Dialog"},
    {C::helpOnObjectCommand, u"Help on &Object"},
}};
constexpr std::array<DialogMenuPopup, 4> frameMenu = {{
    {u"&Navigate", navigateItems},
    {u"&View", viewItems},
    {u"&Tools", toolItems},
    {u"&Help", helpItems},
}};
// The frame menu without its Tools popup, whose commands OnCommand carries out for a frame only.
constexpr std::array<DialogMenuPopup, 3> objectMenu = {{
    {u"&Navigate", navigateItems},
    {u"&View", viewItems},
    {u"&Help", helpItems},
}};
constexpr DialogMenuLayout frameMenuLayout{C::frameMenuId, frameMenu};
constexpr DialogMenuLayout objectMenuLayout{C::objectMenuId, objectMenu};

// The dialog's menu bar carries the frame menu for a frame and the object menu otherwise.
const DialogMenuLayout* menuLayoutOf(int menuId) {
    return menuId == C::frameMenuId ? &frameMenuLayout : &objectMenuLayout;
}

constexpr std::array<DialogAccelerator, 5> accelerators = {{
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), C::helpOnObjectCommand},
    {QKeyCombination(Qt::Key_F5), C::refreshCommand},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_Home), C::goToOriginCommand},
    {QKeyCombination(Qt::AltModifier, Qt::Key_Home), C::openClassCommand},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_2), C::openCommand},
}};

// The frame commands the core carries out, with the flag that checks each (0: none) and
// whether it needs an origin to inherit from or is barred by a flag.
struct FrameCommand {
    int command;
    // A negative number reverses the test: the item is checked while that flag is clear. Merge has
    // 18 and Exchange -18, so exactly one of the two is checked.
    int checkFlag;
    bool radio;
    bool needsOrigin;
    // The item is disabled while this flag is set; 0 means that no flag bars it.
    int barringFlag;
};
// Configure is barred by the flag that checks the matching Inherit item, 14 for the ribbon tab and
// 15 for the context menu, so a setting that is inherited cannot be configured until Inherit is
// off.
constexpr std::array<FrameCommand, 8> frameCommands = {{
    {C::shiftCalendarCommand, 30, false, false, 0},
    {C::ribbonTabConfigureCommand, 31, false, false, 14},
    {C::ribbonTabInheritCommand, 14, false, true, 0},
    {C::contextMenuConfigureCommand, 32, false, false, 15},
    {C::contextMenuInheritCommand, 15, false, true, 0},
    {C::replacementMergeCommand, 18, true, false, 0},
    {C::replacementExchangeCommand, -18, true, false, 0},
    {C::replacementInheritCommand, 17, false, true, 0},
}};

// Null tells OnCommand and updateCommand that the command is not one of the frame's.
const FrameCommand* frameCommandOf(int command) {
    for (const FrameCommand& row : frameCommands)
        if (row.command == command)
            return &row;
    return nullptr;
}

// The object's own origin, not the object itself.
GraphObject* originOf(GraphObject* object) {
    GraphObject* origin = object ? object->getOrigin() : nullptr;
    // An object that is its own origin counts as having none, which turns the origin commands off
    // for it.
    return origin != object ? origin : nullptr;
}

void bringForward(DlgBase& dialog) {
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

// Shown once the window is made and titled; false when it could not be made.
bool createAndShow(DlgObjProperties& dialog, const QString& baseTitle) {
    if (!dialog.Create())
        return false;
    // An empty title keeps the one the dialog already has. The base title has to be in place
    // before SetTitle is called.
    dialog.setBaseTitle(baseTitle.isEmpty() ? dialog.baseTitle() : baseTitle);
    dialog.SetTitle();
    dialog.show();
    return true;
}

// The core allows another dialog and the window could be made; else the dialog goes.
DlgObjProperties* opened(std::unique_ptr<DlgObjProperties> dialog, const KvPath* path,
                         GraphObject* object, const QString& baseTitle) {
    // The unique pointer still owns the dialog here, so each early return destroys it.
    if (VantrixAPI::checkTooManyPropertyDialogs())
        return nullptr;
    // The object wins over the path when both are given. The binding comes before creation,
    // because OnInitDialog already loads values from it.
    if (object)
        dialog->SetGraphObject(object);
    else if (path && path->length() > 0)
        dialog->SetScenePath(*path);
    if (!createAndShow(*dialog, baseTitle))
        return nullptr;
    // The dialog deletes itself once it closes.
    return dialog.release();
}

} // namespace

// A menuId of 0 means a dialog with neither menu bar nor Apply button.
DlgObjProperties::DlgObjProperties(bool watchesPath, int menuId, QWidget* parent)
    : DlgBase(templateId, watchesPath, parent), menuId_(menuId) {
    DialogTemplates::add(propertiesLayout);
    setWindowTitle(QString::fromUtf16(caption));
    // The dialog is placed beside its owner at the end of OnInitDialog instead.
    setCentres(false);
    setSizeGripEnabled(true);
    tabArea_ = std::make_unique<CPropertiesTabArea>(*this);
}

DlgObjProperties::~DlgObjProperties() {
    // The pages go before the dialog they refer to.
    tabArea_.reset();
}

DlgObjProperties* DlgObjProperties::openPropertiesDialog(GraphObject* object) {
    if (!object)
        return nullptr;
    // One dialog per object: a second request brings the open one forward.
    if (auto* open = findOpenObjectDialog<DlgObjProperties>(objectPath(*object))) {
        bringForward(*open);
        return open;
    }
    // The menu is chosen here once and stays, even if the dialog is later bound to another object.
    const int menu = object->isMemberOf(Network3D::myClass) ? frameMenuId : objectMenuId;
    return opened(std::make_unique<DlgObjProperties>(false, menu), nullptr, object, QString());
}

DlgObjProperties* DlgObjProperties::openNodePropertiesDialog(const KvPath& path) {
    // A path of one node is the object itself and gets the object's dialog.
    if (path.length() == 1)
        return openPropertiesDialog(path.graphObject());
    // A state group directly below the object gets just the transformation page; a longer path
    // goes on to the node dialog.
    if (path.length() == 2 && isStateGroupPath(path))
        return openSinglePropertyDialog(path, PropPageBase::Kind::transformation);
    if (auto* open = findOpenObjectDialog<DlgNodeProperties>(path)) {
        bringForward(*open);
        return open;
    }
    return opened(std::make_unique<DlgNodeProperties>(objectMenuId), &path, nullptr, QString());
}

DlgObjProperties* DlgObjProperties::openSinglePropertyDialog(const KvPath& path,
                                                             PropPageBase::Kind page) {
    if (auto* open = findOpenObjectDialog<DlgSingleProperty>(path)) {
        bringForward(*open);
        return open;
    }
    return opened(std::make_unique<DlgSingleProperty>(objectMenuId, page), &path, nullptr,
                  QString::fromStdU16String(EngineStrings::text(stateGroupTitleText)));
}

GraphObject* DlgObjProperties::GetLocationObject() const {
    GraphObject* object = GetGraphObject();
    return object ? object->parent() : nullptr;
}

bool DlgObjProperties::HasInheritableName() const {
    GraphObject* object = GetGraphObject();
    // A folder's name is not inherited, so its field gets no change flag.
    return object && !object->isKindOf(NwObjFolder3D::myClass);
}

bool DlgObjProperties::HasObjectOrPath() const {
    return GetGraphObject() != nullptr;
}

void DlgObjProperties::setTransformationOwned(bool position, bool rotation) {
    positionSet_ = position;
    rotationSet_ = rotation;
}

void DlgObjProperties::OnInitDialog() {
    DlgBase::OnInitDialog();
    // The menu bar is made now, but the other controls move down for it at the first show. All
    // positions computed in this method therefore leave its height out.
    if (menuId_)
        createMenuBar();
    nameField_ = std::make_unique<EditChCtrl>();
    nameField_->createControl(*this, nameFieldId, 0);
    // Virtual, so that a node's dialog can allow other characters than an object's name.
    setNameCharacters();
    // The pages have to exist before the sheet is embedded and before LoadValues goes through
    // them.
    tabArea_->AddFittingPages();
    EmbedPropertySheet(sheetPlaceholderId, *tabArea_);
    // Lets LoadValues reach the pages as well; without it only the name would be loaded.
    loading_ = true;
    LoadValues();
    nameField_->SetChangeFlagWindowVisible(HasInheritableName());
    QWidget* label = control(nameLabelId);
    nameField_->setVisible(showName_);
    if (label)
        label->setVisible(showName_);
    if (!showName_ && label) {
        const int top = std::min(label->y(), nameField_->y());
        // Without a name the sheet takes over the name row and grows by as much as it moves up, so
        // its bottom edge stays. A sheet at y 50 with height 300 and a name row at 15 ends up at y
        // 15 with height 335, and the bottom is 350 both times.
        tabArea_->setGeometry(tabArea_->x(), top, tabArea_->width(),
                              tabArea_->height() + tabArea_->y() - top);
    }
    QWidget* open = control(openButtonId);
    GraphObject* object = GetGraphObject();
    VantrixAPI* facade = DialogIF::facade();
    // The Open button needs an object with a core counterpart, and it is also hidden for a frame
    // when the model is 3D only.
    const bool showsOpen =
        object && object->coreObject() &&
        !(object->isMemberOf(Network3D::myClass) && facade && facade->is3DOnlyModel());
    if (open)
        open->setVisible(showsOpen);
    // The button row sets the least width of the sheet. Three buttons of 80 and two gaps of 7 make
    // 254; an Open button of 80 with its gap makes it 341.
    int minimumWidth = 0;
    for (int id : {okButtonId, cancelButtonId, applyButtonId})
        if (QWidget* button = control(id))
            minimumWidth += button->width();
    minimumWidth += 2 * buttonGap;
    if (showsOpen && open)
        minimumWidth += open->width() + buttonGap;
    // The sheet may get a new size here, and layOutButtons places the buttons by the sheet's
    // edges, so it has to come after.
    tabArea_->LayoutPages(minimumWidth);
    loading_ = false;
    layOutButtons();
    PlaceBesideOwner();
}

void DlgObjProperties::setNameCharacters() {
    nameField_->field().SetValidCharSet(ValidSyntax::custom, &ObjectNameRule::validation());
}

// Places the buttons under the sheet and fits the window around them. It reads the sheet's current
// geometry, so it has to run after any change to the sheet.
void DlgObjProperties::layOutButtons() {
    QWidget* ok = control(okButtonId);
    QWidget* cancel = control(cancelButtonId);
    QWidget* apply = control(applyButtonId);
    QWidget* open = control(openButtonId);
    // QRect::bottom() is the last row inside the rectangle, hence the added 1. A sheet at y 40
    // with height 300 gives 339, and the buttons start at 347.
    const int y = tabArea_->geometry().bottom() + 1 + margin;
    int right = tabArea_->geometry().right() + 1;
    // Apply rightmost; without a menu there is no Apply, and Cancel and OK take its places.
    const bool withApply = menuId_ != 0;
    if (apply)
        apply->setVisible(withApply);
    // Placed from right to left. With the sheet's edge at 500 and buttons 80 wide, Apply stands at
    // 420, Cancel at 333 and OK at 246; without Apply, Cancel is at 420 and OK at 333.
    for (QWidget* button : {withApply ? apply : nullptr, cancel, ok}) {
        if (!button)
            continue;
        button->move(right - button->width(), y);
        right -= button->width() + buttonGap;
    }
    if (open)
        open->move(open->x(), y);
    const int bottom = ok ? ok->geometry().bottom() + 1 : y;
    // The width can only grow here, while the height is set to fit the buttons exactly.
    resize(std::max(width(), tabArea_->geometry().right() + 1 + margin), bottom + margin);
}

void DlgObjProperties::createMenuBar() {
    // The menu calls back into the dialog: a chosen item runs OnCommand, and updateCommand decides
    // whether an item is enabled and checked.
    menuBar_ = new CDialogMenu(*this,
                               {[this](int command) { OnCommand(command); },
                                [this](CTestCmdUI& probe) { updateCommand(probe); }},
                               menuId_, &menuLayoutOf);
    menuBar_->create();
    menuBar_->adjustSize();
    menuBar_->setGeometry(0, 0, width(), menuBar_->sizeHint().height());
}

// Makes room for the menu bar once. The flag keeps a dialog that is hidden and shown again from
// moving its controls down a second time.
void DlgObjProperties::layOutBelowMenuBar() {
    if (!menuBar_ || menuShown_)
        return;
    menuShown_ = true;
    const int height = menuBar_->sizeHint().height();
    // Only direct children are moved; anything inside them goes along with its parent and would
    // otherwise shift twice.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != menuBar_)
            child->move(child->x(), child->y() + height);
    // The window grows by the same height, so the bottom margin stays as layOutButtons left it.
    resize(width(), this->height() + height);
}

void DlgObjProperties::LoadValues() {
    LoadName();
    // Only the first load and rebind set this flag. A call without it, as after Apply, refreshes
    // the name and leaves the pages alone.
    if (loading_)
        for (PropPageBase* page : tabArea_->sheetPages()) {
            // Undo data belongs to the values shown before, so it goes before new ones are loaded.
            page->DiscardUndoData();
            page->LoadValues();
        }
}

void DlgObjProperties::LoadName() {
    GraphObject* object = GetGraphObject();
    if (!object || !nameField_)
        return;
    nameField_->SetEditField(QString::fromUtf8(object->getName()).toStdU16String().c_str());
    Attribute* name = object->attribute(GraphObject::nameAttribute);
    // The flag is set when the object has a name of its own and clear when the name is inherited
    // or has no attribute.
    nameField_->SetChangeFlag(name && name->hasFlag(Attribute::owned));
}

// ApplyName is virtual, so for a node path the node's name is written here and the page handling
// stays the same.
void DlgObjProperties::ApplyValues() {
    ApplyName();
    ApplyPages();
}

void DlgObjProperties::ApplyName() {
    GraphObject* object = GetGraphObject();
    // A name that is not shown is not written either.
    if (!object || !nameField_ || !showName_)
        return;
    // The change flag decides, not the text: set, the name becomes the object's own; clear, the
    // typed text is ignored and the attribute goes back to inheriting.
    if (nameField_->GetChangeFlag()) {
        const std::string name = nameField_->GetEditFieldUtf8();
        VantrixAPI* facade = DialogIF::facade();
        // An object with a core counterpart is renamed through the core interface; one without it,
        // or with no interface present, is renamed directly.
        if (object->coreObject() && facade)
            facade->SetName(object->coreObject(), name.c_str());
        else
            object->setName(name.c_str());
    } else if (Attribute* name = object->attribute(GraphObject::nameAttribute)) {
        PropPageBase::reinheritSetting(*name);
    }
    // The new name may stand in the titles of other open dialogs too.
    DlgBase::refreshDialogTitles();
}

void DlgObjProperties::ApplyPages() {
    for (PropPageBase* page : tabArea_->sheetPages()) {
        page->CommitValues();
        // After the commit, a later Cancel must not go back past these values, so the undo data is
        // dropped page by page.
        page->DiscardUndoData();
    }
    // What setTransformationOwned recorded holds only until the pages have been committed.
    positionSet_ = rotationSet_ = false;
}

void DlgObjProperties::OnApplyButton() {
    DlgBase::OnApplyButton();
    // loading_ is false here, so only the name is read again, showing what the object actually
    // took; the pages keep their contents.
    LoadValues();
    for (PropPageBase* page : tabArea_->sheetPages())
        page->setModified(false);
}

void DlgObjProperties::OnOK() {
    if (HasObjectOrPath()) {
        const std::vector<PropPageBase*> pages = tabArea_->sheetPages();
        // The pages are told from last to first, and before the base class ends the dialog. When
        // the object or path is gone, they are not told at all.
        for (auto page = pages.rbegin(); page != pages.rend(); ++page)
            (*page)->OnHostOK();
    }
    DlgBase::OnOK();
}

void DlgObjProperties::OnCancel() {
    // The pages are not told to cancel once the dialog is already closing, or when the object or
    // path they would restore no longer exists.
    if (HasObjectOrPath() && !isClosing()) {
        const std::vector<PropPageBase*> pages = tabArea_->sheetPages();
        // Only a page that previews or edits live has already changed the object before OK, so
        // only such a page is asked to cancel.
        for (auto page = pages.rbegin(); page != pages.rend(); ++page)
            if ((*page)->PreviewsLive() || (*page)->EditsLive())
                (*page)->OnHostCancel();
    }
    DlgBase::OnCancel();
}

void DlgObjProperties::PreviewPages() {
    const std::vector<PropPageBase*> pages = tabArea_->sheetPages();
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        if ((*page)->PreviewsLive())
            (*page)->PreviewValues();
}

// Shows another object in the same window, or reloads the current one for Refresh. The object has
// to be bound first, since the name and title are taken from it.
void DlgObjProperties::rebind(GraphObject* object) {
    SetGraphObject(object);
    loading_ = true;
    LoadValues();
    loading_ = false;
    SetTitle();
}

// Returns true when the command was one of the dialog's, even if nothing came of it. Without a
// bound object no command is handled.
bool DlgObjProperties::OnCommand(int command) {
    GraphObject* object = GetGraphObject();
    if (!object)
        return false;
    switch (command) {
    case openLocationCommand:
        if (GraphObject* location = GetLocationObject())
            openPropertiesDialog(location);
        return true;
    case openOriginCommand:
        // A missing origin needs no test here, because openPropertiesDialog takes null and then
        // opens nothing. The Go to commands do test, since rebind would bind the dialog to
        // nothing.
        openPropertiesDialog(originOf(object));
        return true;
    case goToOriginCommand:
        if (GraphObject* origin = originOf(object))
            rebind(origin);
        return true;
    case openClassCommand:
        openPropertiesDialog(object->findFolderOrigin());
        return true;
    case goToClassCommand:
        if (GraphObject* type = object->findFolderOrigin())
            rebind(type);
        return true;
    case openCommand:
        openCoreObject();
        return true;
    case refreshCommand:
        rebind(object);
        return true;
    default:
        break;
    }
    if (frameCommandOf(command) && object->isMemberOf(Network3D::myClass)) {
        HeldObjLink link(object->coreObject());
        // The core gets the command only if both the interface and the frame's core object exist;
        // otherwise the command still counts as handled.
        if (VantrixAPI* facade = DialogIF::facade(); facade && link)
            facade->OnObjectNetworkCommand(link.get(), static_cast<unsigned>(command), false);
        return true;
    }
    return false;
}

void DlgObjProperties::openCoreObject() {
    VantrixAPI* facade = DialogIF::facade();
    GraphObject* object = GetGraphObject();
    HeldObjLink link(object ? object->coreObject() : nullptr);
    if (!facade || !link)
        return;
    facade->OpenObject(link.get(), true);
    // Holding Shift closes the dialog once the object has been opened. This comes last, so no
    // member is used after the dialog is cancelled.
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier)
        OnCancel();
}

// Sets the state of a menu item, and also decides whether an accelerator may run. Commands it does
// not know are left as the probe has them.
void DlgObjProperties::updateCommand(CTestCmdUI& probe) {
    GraphObject* object = GetGraphObject();
    switch (probe.commandId()) {
    case openLocationCommand: {
        GraphObject* location = GetLocationObject();
        // An object directly below the root has no location worth opening, so the item is disabled
        // there; OnCommand does not make this distinction itself.
        probe.Enable(location && !location->isMemberOf(RootObject::myClass));
        return;
    }
    case openOriginCommand:
    case goToOriginCommand:
        probe.Enable(originOf(object) != nullptr);
        return;
    case openClassCommand:
    case goToClassCommand:
        probe.Enable(object && object->findFolderOrigin());
        return;
    case openCommand:
        probe.Enable(object && object->coreObject());
        return;
    // Refresh keeps the state the probe came with.
    case refreshCommand:
        return;
    default:
        break;
    }
    const FrameCommand* row = frameCommandOf(probe.commandId());
    if (!row)
        return;
    VantrixAPI* facade = DialogIF::facade();
    HeldObjLink link(object ? object->coreObject() : nullptr);
    // After Go to Origin or Go to Class, a dialog opened with the frame menu may show something
    // other than a frame, so the class is tested each time.
    if (!object || !object->isMemberOf(Network3D::myClass) || !facade || !link) {
        probe.Enable(false);
        return;
    }
    auto flag = [&](int number) { return facade->IsNetworkFlagSet(link.get(), number); };
    // The need for an origin is tested first; no row in the table has both conditions.
    if (row->needsOrigin)
        probe.Enable(originOf(object) != nullptr);
    else if (row->barringFlag)
        probe.Enable(!flag(row->barringFlag));
    else
        probe.Enable(true);
    // Exchange is the radio item that stands while the merge flag is clear.
    probe.SetCheck(row->checkFlag < 0 ? !flag(-row->checkFlag) : flag(row->checkFlag));
}

bool DlgObjProperties::TranslateHostAccelerators(QKeyEvent* event) {
    QWidget* focus = QApplication::focusWidget();
    // Keys are taken only while the focus is in this dialog, or while no widget has it.
    if (focus && focus != this && !isAncestorOf(focus))
        return false;
    for (const DialogAccelerator& key : accelerators)
        if (key.key == event->keyCombination()) {
            CTestCmdUI probe(key.command);
            updateCommand(probe);
            if (probe.enabled())
                OnCommand(key.command);
            // The key counts as used even if its command is disabled, so it does not go on to the
            // base class.
            return true;
        }
    return false;
}

void DlgObjProperties::changeEvent(QEvent* event) {
    DlgBase::changeEvent(event);
    // The event comes for losing activation as well, and the pages are told only when the window
    // becomes active.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // A node's dialog goes by its path, so it is let through without a bound object.
    if (!dynamic_cast<DlgNodeProperties*>(this) && !GetGraphObject())
        return;
    const std::vector<PropPageBase*> pages = tabArea_->sheetPages();
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        (*page)->OnHostActivated();
}

void DlgObjProperties::resizeEvent(QResizeEvent* event) {
    DlgBase::resizeEvent(event);
    // The menu bar and the separator line stretch with the window; a dialog without a menu has no
    // bar to stretch.
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), menuBar_->height());
    if (QWidget* line = control(separatorLineId))
        line->setGeometry(line->x(), line->y(), width(), 1);
}

void DlgObjProperties::showEvent(QShowEvent* event) {
    DlgBase::showEvent(event);
    // By the first show OnInitDialog has finished its layout, so moving everything down by the
    // bar's height keeps the spacing it computed.
    layOutBelowMenuBar();
}

void DlgObjProperties::keyPressEvent(QKeyEvent* event) {
    // Keys that are no accelerator, or come while the focus is elsewhere, get the base class's
    // handling.
    if (!TranslateHostAccelerators(event))
        DlgBase::keyPressEvent(event);
}
