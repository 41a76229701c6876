/*
 * Fills the page of user-defined attributes and creates, changes, deletes and opens them. The page
 * knows its attributes by row number only, so a selection is turned back into an attribute by
 * indexing the object's sorted attributes, and the page has to be refilled after each change to
 * keep both in step. Creating and changing share one dialog and differ in who owns the attribute
 * while it is open.
 */
#include "KorvantCore/objects/ui/UserAttributesPage.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/ui/FreeAttrDialogPages.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CValue.h"
#include "KorvantUI/tooldialogs/CCustAttributesDialog.h"

#include <memory>
#include <string>
#include <vector>

namespace {

std::u16string wide(const std::string& utf8) {
    return BaseDLL::ConvertToUnicode(utf8.c_str());
}

// The list a table-, list-, stack- or queue-typed attribute holds, or null.
List* listOf(const FreeAttr& attribute) {
    const ListVar* variable = attribute.listVariable();
    return variable ? variable->list() : nullptr;
}

// The selected row's attribute, or null.
FreeAttr* selectedAttribute(const NwIcon& object, const CCustomAttr& page) {
    // Valid only while the page shows the same attributes in the same order as sortedAttributes.
    // No selection, or a row past the end, gives null.
    const int row = page.selectedRow();
    const std::vector<FreeAttr*> attributes = object.sortedAttributes();
    return row >= 0 && row < static_cast<int>(attributes.size())
               ? attributes[static_cast<std::size_t>(row)]
               : nullptr;
}

} // namespace

void UserAttributesPage::fill(NwIcon& object, CCustomAttr& page) {
    std::vector<CCustomAttr::Row> rows;
    // Rows follow sortedAttributes exactly, because selectedAttribute maps them back by position.
    // The two flags tell whether the name is the object's own and whether the value is inherited.
    for (FreeAttr* attribute : object.sortedAttributes())
        rows.push_back({wide(attribute->nameText()),
                        FreeAttrDialogPages::listValueText(*attribute, object),
                        wide(FreeAttr::typeName(attribute->type())), attribute->hasOwnName(),
                        !attribute->isValueOwn()});
    page.setRows(rows);
}

void UserAttributesPage::edit(NwIcon& object, CCustomAttr& page, bool modify) {
    FreeAttr* existing = modify ? selectedAttribute(object, page) : nullptr;
    if (modify && !existing)
        return;
    // A new attribute starts unnamed with an integer type and belongs to this function until the
    // dialog is accepted; on cancel it is destroyed without the object having seen it.
    std::unique_ptr<FreeAttr> fresh =
        existing ? nullptr : object.newAttribute("", FreeAttr::typeInteger);
    if (!existing && !fresh)
        return;
    // From here on both cases work on the same record, be it owned by the object or still by
    // fresh.
    FreeAttr& record = existing ? *existing : *fresh;
    CCustAttributesDialog dialog(CBasePropertyPage::getOwnerObjLink(&page), &page, modify);
    std::vector<CCustAttributesDialog::Row> rows;
    for (FreeAttr* attribute : object.sortedAttributes())
        rows.push_back(
            {wide(attribute->nameText()), FreeAttrDialogPages::listValueText(*attribute, object),
             wide(FreeAttr::typeName(attribute->type())),
             attribute->hasOwnName() || attribute->hasOwnType(), !attribute->isValueOwn()});
    dialog.setRows(rows);
    CValue& value = dialog.valuePage();
    FreeAttrDialogPages::fillPages(record, value, &dialog.statisticsPage(), false);
    FreeAttrDialogPages::focusValueControl(value);
    // The callback holds references to locals of this function, which is sound because the dialog
    // is declared after the record and does not outlive the call. A set failure bit makes it
    // return false, whatever other bits the result carries.
    dialog.setApply([&] {
        const int applied =
            FreeAttrDialogPages::applyPages(record, value, &dialog.statisticsPage(), object);
        return (applied & FreeAttrDialogPages::applyFailed) == 0;
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Ownership passes to the object, while record goes on referring to the same attribute for the
    // selection below.
    if (fresh)
        object.insertAttribute(std::move(fresh), -1);
    else
        object.passAttributeToDerived(object.userAttributes().indexOf(existing));
    fill(object, page);
    // Selected by name, not by the former row: a new or renamed attribute may have moved in the
    // sorted order.
    page.selectAttrWithName(record.nameText());
}

void UserAttributesPage::deleteSelected(NwIcon& object, CCustomAttr& page) {
    const FreeAttr* attribute = selectedAttribute(object, page);
    if (!attribute)
        return;
    if (DeleteConfirmation::askForInstances() &&
        showMessage(ResMessage::loadWith1(deleteQuestion, MsgArg::fromString(attribute->nameText()))
                        .formatWide(),
                    buttonsYesNo, iconQuestion) != answerYes)
        return;
    // An attribute without a name of its own comes from the origin and has to be deleted there.
    if (!attribute->hasOwnName()) {
        showMessageId(notCreatedHereMessage, buttonsOk, iconError);
        return;
    }
    object.deleteAttribute(attribute);
    // The deleted attribute's row must go at once, or later selections would point one attribute
    // too far.
    fill(object, page);
}

void UserAttributesPage::openSelected(const NwIcon& object, const CCustomAttr& page) {
    const FreeAttr* attribute = selectedAttribute(object, page);
    if (attribute)
        openValue(*attribute);
}

void UserAttributesPage::openValue(const FreeAttr& attribute) {
    // The method is tried first, so the list is looked at only for an attribute that holds no
    // method.
    if (MethodCore* method = attribute.method())
        method->openEditor();
    else if (List* list = listOf(attribute))
        ListEditor::open(*list);
}
