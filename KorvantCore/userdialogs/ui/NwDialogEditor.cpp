/*
 * Connects dialog objects with the windows that edit them. Events of the definition dialog arrive
 * in onDialogEvent, which copies the object's settings into the pages or back, while its buttons
 * and tree reach the object through action. Item dialogs run modally through runItemDialog, and
 * the shared pointer to the running one lets item events, raising and ending find it. The item
 * tree is rebuilt from the object's items on each fill or refresh, keeping selection and collapsed
 * branches.
 */
#include "KorvantCore/userdialogs/ui/NwDialogEditor.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/userdialogs/DialogItem.h"
#include "KorvantCore/userdialogs/DialogItemTypes.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/userdialogs/ui/NwDialogItemFields.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantUI/tooldialogs/CNwDialogButtonDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogCheckDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogComboboxDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogDefintionDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogEditDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogGroupDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogImageDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogItems.h"
#include "KorvantUI/tooldialogs/CNwDialogListboxDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogListctrlDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogMenuDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogMethod.h"
#include "KorvantUI/tooldialogs/CNwDialogRadioDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogStaticDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogTabcontrolDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogTabpageDialog.h"
#include "KorvantUI/tooldialogs/CUserDialogPosition.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QTreeWidget>

#include <array>
#include <iostream>
#include <memory>
#include <set>
#include <string>

namespace {

// Set only while runItemDialog is inside its modal call, and shared by all dialog objects. Being a
// QPointer, it also turns null if the dialog is destroyed early.
QPointer<CNwDialogItemDialog> running;

struct InsertAction {
    const char* text;
    std::uint8_t type;
};
// Maps the insert actions to item types. The size must match the rows: a spare element would have
// a null text, which action would pass on to the name comparison.
constexpr std::array<InsertAction, 13> insertActions = {{
    {"insert_text", DialogItem::typeStatic},
    {"insert_edit", DialogItem::typeEdit},
    {"insert_image", DialogItem::typeImage},
    {"insert_button", DialogItem::typeButton},
    {"insert_radio", DialogItem::typeRadio},
    {"insert_check", DialogItem::typeCheck},
    {"insert_poptext", DialogItem::typeComboBox},
    {"insert_listbox", DialogItem::typeListBox},
    {"insert_listview", DialogItem::typeListCtrl},
    {"insert_tab", DialogItem::typeTab},
    {"insert_tabpage", DialogItem::typeTabPage},
    {"insert_group", DialogItem::typeGroup},
    {"insert_menu", DialogItem::typeMenu},
}};

// The view is copied into a string first, because the comparison takes null-terminated text and a
// string_view need not end in a null.
bool is(std::string_view action, const char* name) {
    return compareNamesNoCase(std::string(action).c_str(), name) == 0;
}

// Null when the object has no open dialog or one of another class; callers must check.
CNwDialogDefintionDialog* definitionDialogOf(NwDialog& object) {
    return dynamic_cast<CNwDialogDefintionDialog*>(ObjectDialogs::dialogOf(object));
}

// Picks the dialog class by item type. A type without a dialog gives null, which runItemDialog
// reports as false.
std::unique_ptr<CNwDialogItemDialog> makeItemDialog(DialogItem& item, QWidget* parent) {
    switch (item.type()) {
    case DialogItem::typeStatic:
        return std::make_unique<CNwDialogStaticDialog>(&item, parent);
    case DialogItem::typeEdit:
        return std::make_unique<CNwDialogEditDialog>(&item, parent);
    case DialogItem::typeButton:
        return std::make_unique<CNwDialogButtonDialog>(&item, parent);
    case DialogItem::typeComboBox:
        return std::make_unique<CNwDialogComboboxDialog>(&item, parent);
    case DialogItem::typeGroup:
        return std::make_unique<CNwDialogGroupDialog>(&item, parent);
    case DialogItem::typeCheck:
        return std::make_unique<CNwDialogCheckDialog>(&item, parent);
    case DialogItem::typeListBox:
        return std::make_unique<CNwDialogListboxDialog>(&item, parent);
    case DialogItem::typeListCtrl:
        return std::make_unique<CNwDialogListctrlDialog>(&item, parent);
    case DialogItem::typeTab:
        return std::make_unique<CNwDialogTabcontrolDialog>(&item, parent);
    case DialogItem::typeRadio:
        return std::make_unique<CNwDialogRadioDialog>(&item, parent);
    case DialogItem::typeImage:
        return std::make_unique<CNwDialogImageDialog>(&item, parent);
    case DialogItem::typeTabPage:
        return std::make_unique<CNwDialogTabpageDialog>(&item, parent);
    case DialogItem::typeMenu:
        return std::make_unique<CNwDialogMenuDialog>(&item, parent);
    default:
        return nullptr;
    }
}

// "Name (Type, C)": C marks an item of the dialog's own.
QString labelOf(const DialogItem& item) {
    QString label = QString::fromStdString(item.name()) + QStringLiteral(" (") +
                    QString::fromUtf8(DialogItemTypes::of(item.type())->name);
    if (!item.inherited())
        label += QStringLiteral(", C");
    return label + QLatin1Char(')');
}

// Adds the items depth first, in their stored order; a null parent entry means the top level. The
// collapsed and selected items are remembered pointers that are only compared by address, so one
// whose item is gone simply matches nothing.
void addEntries(const DialogItem::Children& items, QTreeWidgetItem* under, QTreeWidget& tree,
                const std::set<const DialogItem*>& collapsed, const DialogItem* selected) {
    for (const auto& item : items) {
        auto* entry = under ? new QTreeWidgetItem(under) : new QTreeWidgetItem(&tree);
        entry->setText(0, labelOf(*item));
        CNwDialogItems::setItemOf(*entry, item.get());
        if (item->children()) {
            addEntries(*item->children(), entry, tree, collapsed, selected);
            // Only branches remembered as collapsed stay shut, so a new branch appears open.
            entry->setExpanded(!collapsed.contains(item.get()));
        }
        if (item.get() == selected)
            tree.setCurrentItem(entry);
    }
}

void collectCollapsed(const QTreeWidgetItem& entry, std::set<const DialogItem*>& collapsed) {
    // Entries without children are not counted as collapsed, so an item that receives its first
    // child is shown open after the rebuild.
    if (entry.childCount() && !entry.isExpanded())
        collapsed.insert(CNwDialogItems::itemOf(&entry));
    for (int child = 0; child < entry.childCount(); ++child)
        collectCollapsed(*entry.child(child), collapsed);
}

void fillTree(NwDialog& object, CNwDialogItems& page) {
    QTreeWidget& tree = page.tree();
    // What is collapsed and selected has to be read before the tree is cleared, since it is kept
    // only in the entries.
    std::set<const DialogItem*> collapsed;
    for (int top = 0; top < tree.topLevelItemCount(); ++top)
        collectCollapsed(*tree.topLevelItem(top), collapsed);
    const DialogItem* selected = CNwDialogItems::itemOf(tree.currentItem());
    // A drag under way names entries that go now.
    page.beginDrag(nullptr);
    tree.clear();
    addEntries(object.items(), nullptr, tree, collapsed, selected);
}

} // namespace

void NwDialogEditor::install() {
    // Static, so that the registered pointer outlives this call.
    static NwDialogEditor editor;
    NwDialogEditorWindows::install(&editor);
    // Gives the class a factory for its definition dialog and routes that dialog's events to
    // onDialogEvent.
    ObjectDialogs::registerClass({NwDialog::Class(),
                                  [](NwObj& object) -> CVantrixDialog* {
                                      return new CNwDialogDefintionDialog(object.getObjLink());
                                  },
                                  onDialogEvent, false});
}

void NwDialogEditor::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* definition = dynamic_cast<CNwDialogDefintionDialog*>(dialog);
    // The class check is what makes the static_cast below valid. Events from another kind of
    // dialog or object are ignored.
    if (!definition || !object.isKindOf(NwDialog::Class()))
        return;
    auto& nwDialog = static_cast<NwDialog&>(object);
    if (code == actionFill)
        fill(nwDialog, *definition);
    else if (code == actionApply)
        apply(nwDialog, *definition);
}

// Writes the object's settings into the pages that have been created; a page not created yet has
// no fields to fill. Each field's change flag shows whether the object holds that value as its
// own.
void NwDialogEditor::fill(NwDialog& object, CNwDialogDefintionDialog& dialog) {
    const NwDialog::DefinitionSettings settings = object.definitionSettings();
    // Each bit of settings.own stands for one setting.
    const auto own = [&](std::uint32_t mark) { return (settings.own & mark) != 0; };
    const auto text = [](const std::string& value) {
        return BaseDLL::toUnicodeString(value.c_str());
    };
    if (CNwDialogItems* items = dialog.GetNwDialogItemsPage(); items && items->isCreated()) {
        items->showDefaultButtons.WriteChBox(settings.showStandardButtons,
                                             own(NwDialog::ownShowStandardButtons));
        items->openModal.WriteChBox(settings.openModal, own(NwDialog::ownOpenModal));
        fillTree(object, *items);
    }
    if (CUserDialogPosition* position = dialog.GetUserDialogPositionPage();
        position && position->isCreated()) {
        position->x.SetEditField(text(std::to_string(settings.x)).c_str());
        position->x.SetChangeFlag(own(NwDialog::ownX));
        position->y.SetEditField(text(std::to_string(settings.y)).c_str());
        position->y.SetChangeFlag(own(NwDialog::ownY));
    }
    if (CNwDialogMethod* method = dialog.GetNwDialogMethodPage(); method && method->isCreated()) {
        method->callbackMethod.SetEditField(text(settings.callback).c_str());
        method->callbackMethod.SetChangeFlag(own(NwDialog::ownCallbackMethod));
        // Pairs each argument field with its value and its own bit. The pointers lead into the
        // local settings and are good only within this call.
        const std::pair<EditChCtrl*, std::pair<const std::string*, std::uint32_t>> arguments[] = {
            {&method->openArgument, {&settings.openArgument, NwDialog::ownOpenArgument}},
            {&method->applyArgument, {&settings.applyArgument, NwDialog::ownApplyArgument}},
            {&method->closeArgument, {&settings.closeArgument, NwDialog::ownCloseArgument}}};
        for (const auto& [field, value] : arguments) {
            field->SetEditField(text(*value.first).c_str());
            field->SetChangeFlag(own(value.second));
        }
    }
}

// Starts from the object's present settings and overwrites only what created pages show, so a page
// that was never opened leaves its values and own bits as they were.
void NwDialogEditor::apply(NwDialog& object, CNwDialogDefintionDialog& dialog) {
    NwDialog::DefinitionSettings settings = object.definitionSettings();
    std::uint32_t own = settings.own;
    // Sets or clears one bit and keeps the rest: with own 0101, marking 0010 as own gives 0111,
    // and unmarking 0100 gives 0001.
    const auto mark = [&](std::uint32_t bit, bool isOwn) { own = isOwn ? own | bit : own & ~bit; };
    if (CNwDialogItems* items = dialog.GetNwDialogItemsPage(); items && items->isCreated()) {
        bool isOwn = false;
        // ReadChBox fills both the value and isOwn, so mark must follow each read before the next
        // one overwrites isOwn.
        items->showDefaultButtons.ReadChBox(settings.showStandardButtons, isOwn);
        mark(NwDialog::ownShowStandardButtons, isOwn);
        items->openModal.ReadChBox(settings.openModal, isOwn);
        mark(NwDialog::ownOpenModal, isOwn);
    }
    if (CUserDialogPosition* position = dialog.GetUserDialogPositionPage();
        position && position->isCreated()) {
        // A coordinate that is no number keeps the dialog's.
        const auto read = [](EditChCtrl& field, std::int32_t& value) {
            bool number = false;
            // toInt fails on empty text or on something like "4x", and the old value then stays;
            // "40" gives 40.
            const int typed = QString::fromStdString(field.GetEditFieldUtf8()).toInt(&number);
            if (number)
                value = typed;
        };
        read(position->x, settings.x);
        // The own bit follows the change flag even when the typed text was no number.
        mark(NwDialog::ownX, position->x.GetChangeFlag());
        read(position->y, settings.y);
        mark(NwDialog::ownY, position->y.GetChangeFlag());
    }
    if (CNwDialogMethod* method = dialog.GetNwDialogMethodPage(); method && method->isCreated()) {
        // Spaces around the callback are trimmed; the arguments below are taken exactly as typed.
        settings.callback = QString::fromStdString(method->callbackMethod.GetEditFieldUtf8())
                                .trimmed()
                                .toStdString();
        mark(NwDialog::ownCallbackMethod, method->callbackMethod.GetChangeFlag());
        settings.openArgument = method->openArgument.GetEditFieldUtf8();
        mark(NwDialog::ownOpenArgument, method->openArgument.GetChangeFlag());
        settings.applyArgument = method->applyArgument.GetEditFieldUtf8();
        mark(NwDialog::ownApplyArgument, method->applyArgument.GetChangeFlag());
        settings.closeArgument = method->closeArgument.GetEditFieldUtf8();
        mark(NwDialog::ownCloseArgument, method->closeArgument.GetChangeFlag());
    }
    settings.own = own;
    object.applyDefinitionSettings(settings);
    // Filling again shows what the object now holds. A coordinate typed as "4x", for example, is
    // replaced by the number that was kept.
    fill(object, dialog);
}

// Finds the action by its name, ignoring case. Change, erase and the tree moves do nothing without
// an item, while an insert passes the item on even when it is null.
void NwDialogEditor::action(NwDialog& object, std::string_view action, DialogItem* item) {
    if (item && !object.holdsItem(*item))
        return;
    if (is(action, "show")) {
        // The window is closed before opening, so that the dialog does not open on top of one
        // still in use.
        object.closeWindow();
        object.openForUse();
    } else if (is(action, "change")) {
        if (item)
            object.changeItem(*item);
    } else if (is(action, "erase")) {
        if (item)
            object.eraseItem(*item);
    } else if (is(action, "tree_move_up") || is(action, "tree_move_down")) {
        // The second argument is true for up and false for down.
        if (item)
            object.moveInTree(*item, is(action, "tree_move_up"));
    } else if (is(action, "drop_item_on_tree")) {
        // Both ends of the drop come from the items page, not from the item parameter. Without an
        // open definition dialog, or when the drag was reset by a rebuild of the tree, there is no
        // dragged item and nothing happens.
        CNwDialogDefintionDialog* dialog = definitionDialogOf(object);
        CNwDialogItems* page = dialog ? dialog->GetNwDialogItemsPage() : nullptr;
        DialogItem* dragged = page ? CNwDialogItems::itemOf(page->draggedItem()) : nullptr;
        if (dragged)
            object.dropOnTree(*dragged, CNwDialogItems::itemOf(page->dropTarget()));
    } else {
        // Any other name is looked up in the insert table; the return on a match keeps the message
        // below for names found nowhere.
        for (const InsertAction& insert : insertActions)
            if (is(action, insert.text)) {
                object.insertNewItem(insert.type, item);
                return;
            }
        std::cerr << "Dialog: Unknown Action!\n";
    }
}

CNwDialogItemDialog* NwDialogEditor::runningItemDialog() {
    return running.data();
}

bool NwDialogEditor::itemDialogEvent(DialogItem& item, int code) {
    // Only the item whose dialog is running is served, so an event for any other item returns
    // false before its code is looked at.
    if (!running || running->inqElement() != &item)
        return false;
    switch (code) {
    case itemFill:
        NwDialogItemFields::fill(item, *running);
        return true;
    case itemOk:
        // The caller gets the result of taking over the fields, unlike fill and cancel, which
        // report true in any case.
        return NwDialogItemFields::apply(item, *running);
    case itemCancel:
        return true;
    default:
        std::cerr << "Dialog: Unknown button for DialogItem !\n";
        return false;
    }
}

void NwDialogEditor::itemsListEvent(DialogItem& item, int code) {
    // The list is null when no item dialog runs, when it belongs to another item, or when it has
    // no items list.
    QComboBox* list = running && running->inqElement() == &item ? running->inqItemsList() : nullptr;
    if (!list)
        return;
    // Inherited items show their entries too, but OK does not write them back. Other codes, cancel
    // among them, change nothing.
    if (code == itemFill)
        NwDialogItemFields::fillEntries(item, *list);
    else if (code == itemOk && !item.inherited())
        NwDialogItemFields::takeEntries(item, *list);
}

// Blocks until the item dialog ends and returns true only if it was accepted. The definition
// dialog becomes the parent if one is open; otherwise the item dialog has none.
bool NwDialogEditor::runItemDialog(DialogItem& item) {
    CNwDialogDefintionDialog* definition = definitionDialogOf(item.dialog());
    std::unique_ptr<CNwDialogItemDialog> dialog = makeItemDialog(item, definition);
    if (!dialog)
        return false;
    // Set before the modal call, because the events that fill and apply the dialog look it up
    // through running while DoModal is still active.
    running = dialog.get();
    const int result = dialog->DoModal();
    // Cleared while the dialog object still exists, so nothing finds a finished dialog before the
    // unique_ptr deletes it on return.
    running = nullptr;
    return result == QDialog::Accepted;
}

// True means an item dialog is already running and has been brought to the front with a beep;
// false means there is none.
bool NwDialogEditor::raiseItemDialog() {
    if (!running)
        return false;
    running->raise();
    running->activateWindow();
    QApplication::beep();
    return true;
}

void NwDialogEditor::endItemDialog(NwDialog& object) {
    // Compares the dialog objects by address, so an item dialog belonging to another object keeps
    // running. Rejected is a result that runItemDialog reports as false.
    if (running && &running->inqElement()->dialog() == &object)
        running->done(QDialog::Rejected);
}

void NwDialogEditor::refreshTree(NwDialog& object) {
    // Without an open definition dialog or a created items page there is no tree to rebuild; a
    // later fill builds it from the items as they are then.
    if (CNwDialogDefintionDialog* dialog = definitionDialogOf(object))
        if (CNwDialogItems* page = dialog->GetNwDialogItemsPage(); page && page->isCreated())
            fillTree(object, *page);
}
