/*
 * Turns what the user does in an object dialog into calls on the core facade, with link_ naming
 * the object. Menu items and accelerators end in OnCommand, which tries the object commands and
 * then the list commands; updateCommand consults the same two tables to enable or disable them.
 * Create stores the accelerator table and the menu before the base makes the window, since
 * OnInitDialog builds the menu bar and the shortcuts from them. OK, Cancel and Apply set the
 * dialog state before they call the core, so the state tells which step is running.
 */
#include "KorvantUI/framework/CVantrixDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/ContextHelpIds.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogMenus.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/ListCommands.h"
#include "KorvantUI/framework/ObjectCommands.h"
#include "KorvantUI/framework/ObjectNameRule.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>

namespace {

constexpr std::uint32_t idlePromptId = 57345;
constexpr int statusTextLength = 256;
// Without a padded window border the panel keeps 5 pixels from the bottom.
constexpr int defaultButtonsBottomGap = 5;

VantrixAPI* dialogFacade() {
    return DialogIF::facade();
}

// An id without a text gives an empty string, so callers need no null check.
std::u16string textOfLibrary(std::uint32_t id) {
    const std::u16string* text = DialogIF::LoadString(id);
    return text ? *text : std::u16string();
}

} // namespace

CVantrixDialog::CVantrixDialog(ObjLink* link)
    : link_(link), menuBar_(*this, menuCommands(), 0), defaultButtons_(*this) {}

CVantrixDialog::CVantrixDialog(int templateId, ObjLink* link)
    : link_(link), menuBar_(*this, menuCommands(), DialogMenus::menuForTemplate(templateId)),
      defaultButtons_(*this) {}

// Each lambda makes its virtual call only when it runs. That is why they can be built in the
// constructor's initializer list and still reach the handlers a derived class overrides.
DialogMenuCommands CVantrixDialog::menuCommands() {
    return {[this](int command) { OnCommand(command); },
            [this](CTestCmdUI& probe) { updateMenuItem(probe); }};
}

// Gives back the one user of the link that the constructor took over.
CVantrixDialog::~CVantrixDialog() {
    if (VantrixAPI* api = dialogFacade())
        api->ForgetObjLink(link_);
}

int CVantrixDialog::Create(int templateId, int acceleratorId) {
    acceleratorId_ = acceleratorId;
    // A template listed without a menu leaves the bar with the menu the constructor gave it.
    if (int menu = DialogMenus::menuForTemplate(templateId))
        menuBar_.SetMenuID(menu);
    return CBaseDialog::Create(templateId) ? 1 : 0;
}

void CVantrixDialog::OnInitDialog() {
    if (inqDialogState() == failed)
        return;
    if (menuBar_.GetMenuID())
        menuBar_.create();
    createFields();
    installAccelerators();
    // Without the placeholder in the template the panel is never embedded, and reposDefaultButtons
    // then does nothing.
    if (control(CDefaultButtons::placeholderId))
        defaultButtons_.embed();
}

void CVantrixDialog::createFields() {
    if (isNameVisible()) {
        nameField_ = std::make_unique<EditChCtrl>();
        nameField_->createControl(*this, nameFieldId,
                                  ContextHelpIds::of(ContextHelpIds::objectHeader, nameFieldId));
        nameField_->field().SetValidCharSet(ValidSyntax::custom, &ObjectNameRule::validation());
        // textChanged also fires when code sets the text, not only when the user types, so
        // OnEditName hears of both.
        QObject::connect(&nameField_->field(), &QLineEdit::textChanged, this, [this] {
            if (VantrixAPI* api = dialogFacade())
                api->OnEditName(this);
        });
    }
    if (isLabelVisible()) {
        labelField_ = std::make_unique<EditChCtrl>();
        labelField_->createControl(*this, labelFieldId,
                                   ContextHelpIds::of(ContextHelpIds::objectHeader, labelFieldId));
    }
}

void CVantrixDialog::installAccelerators() {
    for (const DialogAccelerator& key : DialogMenus::accelerators(acceleratorId_)) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(key.key));
        // The key acts only while the focus is on the dialog or a widget inside it. Two open
        // dialogs with the same key therefore do not make the shortcut ambiguous.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        int command = key.command;
        QObject::connect(action, &QAction::triggered, this,
                         [this, command] { runAcceleratorCommand(command); });
        addAction(action);
    }
}

// Applying comes before closing, each under its own state, so the values reach the object before
// the close action runs.
void CVantrixDialog::OnOK() {
    VantrixAPI* api = dialogFacade();
    if (!api)
        return;
    setDialogState(applying);
    api->InvokeAttribute(link_, actionApply);
    setDialogState(closing);
    api->InvokeAttribute(link_, actionClose);
}

void CVantrixDialog::OnCancel() {
    VantrixAPI* api = dialogFacade();
    if (!api)
        return;
    if (!api->GetOLObject(link_)) {
        // The object is gone: nobody in the core answers for this window any more.
        destroyWindow();
        return;
    }
    // Discard goes before close, both under the closing state; unlike OnApply, nothing sets the
    // state back to created.
    setDialogState(closing);
    api->InvokeAttribute(link_, actionDiscard);
    api->InvokeAttribute(link_, actionClose);
}

void CVantrixDialog::destroyWindow() {
    hide();
    destroy();
}

// The dialog stays open, so its state returns to created once the core has applied the values.
void CVantrixDialog::OnApply() {
    VantrixAPI* api = dialogFacade();
    if (!api)
        return;
    setDialogState(applying);
    api->OnApply(link_);
    setDialogState(created);
}

QSize CVantrixDialog::getPadding(bool large) const {
    // These are dialog units, converted with the dialog's font, so the padding in pixels grows
    // with the font.
    int units = large ? 7 : 4;
    return DialogTemplates::toPixels(font(), 0, 0, units, units).size();
}

void CVantrixDialog::setMinSize(int width, int height) {
    minTrackSize_ = QSize(width, height);
    // A width of 0 is recorded in minTrackSize_ but leaves the widget's own minimum as it was.
    if (width > 0)
        setMinimumSize(minTrackSize_);
}

// With an average character 6 pixels wide and a font height of 13, 40 columns and 10 rows give 240
// x 130 pixels.
void CVantrixDialog::setMinSize2(int columns, int rows) {
    QFontMetrics metrics(font());
    setMinSize(columns * metrics.averageCharWidth(), rows * metrics.height());
}

// The template's control answers before createFields has run, the field object afterwards, so the
// answer does not depend on the placeholder still being there.
bool CVantrixDialog::isNameVisible() const {
    return nameField_ || control(nameFieldId);
}

bool CVantrixDialog::isLabelVisible() const {
    return labelField_ || control(labelFieldId);
}

CDialogMenu* CVantrixDialog::GetDlgMenu() {
    return menuBar_.GetMenuID() && menuBar_.IsMenuLoaded() ? &menuBar_ : nullptr;
}

bool CVantrixDialog::handleAccelerators(QKeyEvent* event) {
    QWidget* focus = QApplication::focusWidget();
    // Only a focus outside the dialog turns the key away; with no focus widget at all the table is
    // still searched.
    if (focus && focus != this && !isAncestorOf(focus))
        return false;
    // The first row with the key wins. Its command counts as handled even when it is disabled, so
    // keyPressEvent does not pass the key on to the base class.
    for (const DialogAccelerator& key : DialogMenus::accelerators(acceleratorId_))
        if (key.key == event->keyCombination()) {
            runAcceleratorCommand(key.command);
            return true;
        }
    return false;
}

void CVantrixDialog::runAcceleratorCommand(int command) {
    // As in the menu: a key does not run a command that is disabled now.
    CTestCmdUI probe(command);
    updateMenuItem(probe);
    if (probe.enabled())
        OnCommand(command);
}

void CVantrixDialog::keyPressEvent(QKeyEvent* event) {
    if (!handleAccelerators(event))
        CBaseDialog::keyPressEvent(event);
}

void CVantrixDialog::reposDefaultButtons(int width, int height) {
    if (!defaultButtons_.isEmbedded())
        return;
    // Right-aligned and 5 pixels above the bottom: a 200 x 30 panel in a 400 x 300 dialog goes to
    // x 200, y 265.
    defaultButtons_.move(width - defaultButtons_.width(),
                         height - defaultButtonsBottomGap - defaultButtons_.height());
}

void CVantrixDialog::showMessageInStatusBar(const char16_t* text) {
    VantrixAPI* api = dialogFacade();
    IFrameWindowViewers* frame = api ? api->mainFrame() : nullptr;
    if (!frame)
        return;
    std::u16string shown = text ? std::u16string(text) : textOfLibrary(idlePromptId);
    frame->SetStatusText(shown.c_str());
}

void CVantrixDialog::showMessageInStatusBar(int stringId) {
    if (stringId == 0) {
        showMessageInStatusBar(u"");
        return;
    }
    if (stringId == -1) {
        showMessageInStatusBar(static_cast<const char16_t*>(nullptr));
        return;
    }
    std::u16string text = textOfLibrary(static_cast<std::uint32_t>(stringId));
    // Without a line feed, find gives npos, the largest size_t, so the minimum falls back to 256
    // characters. "Ready\nTip" has its line feed at 5 and is cut to "Ready".
    text = text.substr(0, std::min<std::size_t>(text.find(u'\n'), statusTextLength));
    showMessageInStatusBar(text.c_str());
}

// The object commands come first and end the search: a command listed in both tables does not
// reach the list command as well.
bool CVantrixDialog::OnCommand(int command) {
    return objectCommand(command) || listCommand(command);
}

bool CVantrixDialog::listCommand(int command) {
    // Closing is handled before the facade is looked up, so it works without the core and needs no
    // row in the table.
    if (command == ListCommands::closeCommand) {
        destroyWindow();
        return true;
    }
    const ListCommands::Row* row = ListCommands::find(command);
    VantrixAPI* api = dialogFacade();
    if (!row || !api)
        return false;
    api->OnListCommand(getListObjLink(), row->code);
    return true;
}

bool CVantrixDialog::objectCommand(int command) {
    const ObjectCommands::Row* row = ObjectCommands::find(command);
    VantrixAPI* api = dialogFacade();
    if (!row || !api)
        return false;
    if (row->call == ObjectCommands::Call::help) {
        // Only the object's own topic names the object.
        api->ShowHelp(row->action,
                      row->action == ObjectCommands::objectHelpAction ? link_ : nullptr);
        return true;
    }
    if (row->call == ObjectCommands::Call::statisticsReport) {
        api->ShowStatisticsreport(link_);
        return true;
    }
    int action = row->action;
    // One command stands for two actions: in a model of 3D only, the 3D action replaces the one in
    // the table.
    if (command == ObjectCommands::openLocationCommand && api->is3DOnlyModel())
        action = ObjectCommands::open3DLocationAction;
    api->InvokeAttribute(link_, action);
    // Shift also dismisses this dialog once the action has been sent. The call goes to the virtual
    // OnCancel, so a dialog that asks before dropping its changes asks here too.
    if (command == ObjectCommands::edit3DPropertiesCommand &&
        (QApplication::keyboardModifiers() & Qt::ShiftModifier))
        OnCancel();
    return true;
}

void CVantrixDialog::updateMenuItem(CTestCmdUI& probe) {
    updateCommand(probe);
}

void CVantrixDialog::updateCommand(CTestCmdUI& probe) {
    VantrixAPI* api = dialogFacade();
    if (!api)
        return;
    // A command may have a row in both tables. The object's row is evaluated second, so its
    // enabling, unless it is always, has the last word.
    const ListCommands::Row* listRow = ListCommands::find(probe.commandId());
    if (listRow && listRow->editorUpdates)
        api->OnListUpdateMenu(getListObjLink(), listRow->code, &probe);
    const ObjectCommands::Row* row = ObjectCommands::find(probe.commandId());
    if (!row)
        return;
    using Enabling = ObjectCommands::Enabling;
    switch (row->enabling) {
    case Enabling::always:
        return;
    case Enabling::hasNwObj:
        probe.Enable(api->GetNwObj(link_) != nullptr);
        return;
    case Enabling::hasOrigin:
        probe.Enable(api->GetOrigin(link_) != nullptr);
        return;
    // The object must exist as well; when it does not, the item is disabled without asking
    // IsClass.
    case Enabling::notClass:
        probe.Enable(api->GetNwObj(link_) && !api->IsClass(link_));
        return;
    case Enabling::commandUI:
        probe.Enable(api->IsCommandUIEnabled(link_, row->enablingCommand));
        return;
    case Enabling::shown3D:
        probe.Enable(api->Is3dStarted() && !api->is3DOnlyModel());
        return;
    case Enabling::started3D:
        probe.Enable(api->Is3dStarted());
        return;
    // The list editor gets the probe itself and sets the state, instead of returning an answer for
    // Enable.
    case Enabling::listEditor:
        api->OnListUpdateMenu(getListObjLink(), row->enablingCommand, &probe);
        return;
    }
}

void CVantrixDialog::showEvent(QShowEvent* event) {
    CBaseDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimized
    // window. Together with the flag, the test keeps the controls from moving down by the bar's
    // height a second time.
    if (!event->spontaneous() && !menuBarLaidOut_ && GetDlgMenu())
        layOutBelowMenuBar();
}

void CVantrixDialog::layOutBelowMenuBar() {
    menuBarLaidOut_ = true;
    // With a bar of 22 pixels, a control at y 10 moves to 32 and a dialog 300 high grows to 322.
    // Child widgets that are windows have positions of their own and stay put. The resize at the
    // end leads to resizeEvent, which places the bar and the button panel for the new size.
    int barHeight = menuBar_.sizeHint().height();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != &menuBar_ && !child->isWindow())
            child->move(child->x(), child->y() + barHeight);
    resize(width(), height() + barHeight);
}

void CVantrixDialog::resizeEvent(QResizeEvent* event) {
    CBaseDialog::resizeEvent(event);
    reposDefaultButtons(width(), height());
    if (menuBar_.isCreated())
        menuBar_.setGeometry(0, 0, width(), menuBar_.sizeHint().height());
}

void CVantrixDialog::changeEvent(QEvent* event) {
    CBaseDialog::changeEvent(event);
    // Qt sends ActivationChange on losing activation too; isActiveWindow lets only the gain
    // through to the core.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        if (VantrixAPI* api = dialogFacade())
            api->OnActivate(this);
}
