#include "KorvantCore/objects/ui/UserAttributesPage.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"

#include <string>
#include <vector>

namespace {

std::u16string wide(const std::string& utf8) {
    return BaseDLL::ConvertToUnicode(utf8.c_str());
}

} // namespace

void UserAttributesPage::fill(const NwIcon& object, CCustomAttr& page) {
    std::vector<CCustomAttr::Row> rows;
    for (const FreeAttr* attribute : object.sortedAttributes())
        rows.push_back({wide(attribute->nameText()), wide(attribute->asString()),
                        wide(FreeAttr::typeName(attribute->type())), attribute->hasOwnName(),
                        !attribute->isValueOwn()});
    page.setRows(rows);
}

void UserAttributesPage::deleteSelected(NwIcon& object, CCustomAttr& page) {
    const int row = page.selectedRow();
    const std::vector<FreeAttr*> attributes = object.sortedAttributes();
    if (row < 0 || row >= static_cast<int>(attributes.size()))
        return;
    const FreeAttr* attribute = attributes[static_cast<std::size_t>(row)];
    if (DeleteConfirmation::askForInstances() &&
        showMessage(ResMessage::loadWith1(deleteQuestion, MsgArg::fromString(attribute->nameText()))
                        .formatWide(),
                    buttonsYesNo, iconQuestion) != answerYes)
        return;
    if (!attribute->hasOwnName()) {
        showMessageId(notCreatedHereMessage, buttonsOk, iconError);
        return;
    }
    object.deleteAttribute(attribute);
    fill(object, page);
}
