/*
 * Joins a selection list to the button's dialog and holds, for a list whose items were opened, a
 * separate copy of them for the list editor. The install step registers the factory and the event
 * handler, which gets the action codes and finds the page. On fill and apply the button's own code
 * runs first and the list's part after it, on the same page. The copies sit in one map keyed by
 * the object's address, and edits in them reach the object only on apply.
 */
#include "KorvantCore/displays/ui/NwDropDownListDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/NwDropDownList.h"
#include "KorvantCore/displays/ui/NwButtonDialog.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/objectdialogs/CNwButtonDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwButtonData.h"

#include <QObject>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

// The item lists of the open dialogs.
std::map<const NwObj*, std::unique_ptr<List>>& itemLists() {
    static std::map<const NwObj*, std::unique_ptr<List>> lists;
    return lists;
}

CVantrixDialog* createListDialog(NwObj& object) {
    return new CNwButtonDialog(object.getObjLink());
}

List& openItemList(NwDropDownList& list, CVantrixDialog& dialog) {
    // The subscript adds an empty slot for a new key, and a map's references stay valid while
    // other entries come and go. A list opened for the second time finds its copy here, so rows
    // edited but not yet applied are kept.
    std::unique_ptr<List>& held = itemLists()[&list];
    if (!held) {
        // However the dialog goes, its list goes with it.
        QObject::connect(&dialog, &QObject::destroyed,
                         [key = static_cast<const NwObj*>(&list)] { itemLists().erase(key); });
        held = std::make_unique<List_1D>(nullptr, List::copyMode, ldtString);
        const char* name = list.getName();
        held->setName(NwDropDownList::members
                          .qualifiedMemberName(name ? name : "", NwDropDownList::itemsMemberId)
                          .c_str());
        // Rows count from 1 in the first column: the items A and B go to cells (1, 1) and (1, 2),
        // where rowsOf reads them again.
        std::int32_t row = 1;
        for (const std::string& item : list.items()) {
            TransientObject text;
            text.setString(item.c_str());
            held->setCell(1, row++, text, false);
        }
    }
    ListEditor::open(*held);
    return *held;
}

// The list is editable while the items are own; then the value is own too.
void followItemsInherit(NwDropDownList& list, CNwButtonData& page) {
    // A set change flag means the items are own. It also works before the items were ever opened:
    // itemList then gives null and just the value's flag is touched.
    const bool own = page.itemsInherit.GetChangeFlag();
    if (List* items = NwDropDownListDialog::itemList(list))
        items->setEditMode(own ? List::editableEditMode : List::readOnlyEditMode);
    if (own)
        page.value.SetChangeFlag(true);
}

// A cell that holds no string becomes an empty item instead of being dropped, so the items after
// it keep their positions.
std::vector<std::string> rowsOf(const List& items) {
    std::vector<std::string> rows;
    for (std::int32_t row = 1; row <= items.rowExtent(); ++row) {
        TransientObject cell;
        items.getCell(1, row, cell);
        rows.emplace_back(cell.getKind() == TransientObject::kindString ? cell.getString() : "");
    }
    return rows;
}

void fill(NwDropDownList& list, CNwButtonData& page) {
    const NwDropDownList::ListSettings settings = list.listSettings();
    page.showItemControls(true);
    page.itemsInherit.SetChangeFlag(settings.own & NwDropDownList::ownItems);
    page.value.SetEditField(
        BaseDLL::toUnicodeString(std::to_string(settings.value).c_str()).c_str());
    page.value.SetChangeFlag(settings.own & NwDropDownList::ownValue);
}

// Starts from the list's present settings, so the items stay as they are when they are inherited
// or when no copy was opened.
void apply(NwDropDownList& list, CNwButtonData& page) {
    NwDropDownList::ListSettings wanted = list.listSettings();
    const bool ownItems = page.itemsInherit.GetChangeFlag();
    if (const List* items = NwDropDownListDialog::itemList(list); items && ownItems)
        wanted.items = rowsOf(*items);
    const std::string value = page.value.GetEditFieldUtf8();
    char* end = nullptr;
    // The end pointer tells a missing number from a real 0: "12" gives 12, "0" gives 0, and an
    // empty field or "abc" gives -1.
    const long number = std::strtol(value.c_str(), &end, 10);
    wanted.value = end != value.c_str() ? static_cast<std::int32_t>(number) : -1;
    // The own bits are built anew from the two flags, so a flag cleared in the dialog also clears
    // its bit.
    wanted.own =
        static_cast<std::uint8_t>((ownItems ? NwDropDownList::ownItems : 0) |
                                  (page.value.GetChangeFlag() ? NwDropDownList::ownValue : 0));
    list.applyListSettings(wanted);
}

} // namespace

List* NwDropDownListDialog::itemList(const NwObj& object) {
    const auto found = itemLists().find(&object);
    return found != itemLists().end() ? found->second.get() : nullptr;
}

void NwDropDownListDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* list = dynamic_cast<NwDropDownList*>(&object);
    auto* buttonDialog = dynamic_cast<CNwButtonDialog*>(dialog);
    CNwButtonData* page = buttonDialog ? buttonDialog->GetButtonDataPage() : nullptr;
    // Comes before the checks below because closing must drop the copy even when the dialog is
    // null. Erasing a key that is not there does nothing, so the destroyed handler may run for the
    // same object as well.
    if (code == actionClose)
        itemLists().erase(&object);
    if (!list || !page || !page->isCreated())
        return;
    switch (code) {
    case actionFill:
        NwButtonDialog::fill(*list, *page);
        fill(*list, *page);
        break;
    case actionApply:
        NwButtonDialog::apply(*list, *page);
        apply(*list, *page);
        break;
    case CNwButtonData::itemsAction:
        openItemList(*list, *buttonDialog);
        followItemsInherit(*list, *page);
        break;
    case CNwButtonData::itemsInheritAction:
        followItemsInherit(*list, *page);
        break;
    default:
        break;
    }
}

void NwDropDownListDialog::install() {
    ObjectDialogs::registerClass({NwDropDownList::Class(), createListDialog, onDialogEvent, false});
}
