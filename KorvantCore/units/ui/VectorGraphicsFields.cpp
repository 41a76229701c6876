#include "KorvantCore/units/ui/VectorGraphicsFields.h"

#include "KorvantCore/registry/WordValue.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/pages/CMU_VectorgraphicsAttr.h"

#include <QString>

namespace {

using GraphicsField = MatTokenVectorGraphicsPage::Field;
using GraphicsPage = CMU_VectorgraphicsAttr;

// The page's row of each field, in the order of the fields.
constexpr int graphicsRowIds[] = {GraphicsPage::fillColorId,   GraphicsPage::borderColorId,
                                  GraphicsPage::borderWidthId, GraphicsPage::directionArrowId,
                                  GraphicsPage::showStateId,   GraphicsPage::anilineDirectionId};

bool isSwitchField(GraphicsField field) {
    return field == GraphicsField::directionArrow || field == GraphicsField::showState;
}

// The two layouts, first along the rectangle and then across it, by the names of the members.
void fillAnilineChoices(ComboChCtrl& list) {
    if (list.GetCount() > 0)
        return;
    for (std::int32_t direction : {1, 2})
        list.AddString(
            QString::fromUtf8(findWordOf(MatTokenVectorGraphics::anilineDirectionWords, direction))
                .toStdU16String()
                .c_str());
}

} // namespace

VectorGraphicsFields::VectorGraphicsFields(CMU_VectorgraphicsAttr& page) : page_(page) {}

bool VectorGraphicsFields::switchOn() const {
    CheckChCtrl* active = page_.check(GraphicsPage::activeId);
    return active && active->GetCheckBox();
}

bool VectorGraphicsFields::switchOwn() const {
    CheckChCtrl* active = page_.check(GraphicsPage::activeId);
    return !active || active->GetChangeFlag();
}

void VectorGraphicsFields::showSwitch(bool on, bool own) {
    if (CheckChCtrl* active = page_.check(GraphicsPage::activeId))
        active->WriteChBox(on, own);
    page_.OnActiveButton();
}

std::int32_t VectorGraphicsFields::value(Field field) const {
    const int id = graphicsRowIds[field];
    if (isSwitchField(field)) {
        CheckChCtrl* box = page_.check(id);
        return box && box->GetCheckBox() ? 1 : 0;
    }
    if (field == GraphicsField::anilineDirection) {
        ComboChCtrl* list = page_.list(id);
        return list && list->GetCurSel() == 1 ? 2 : 1;
    }
    EditChCtrl* edit = page_.edit(id);
    return edit ? edit->ReadBoxInt() : 0;
}

bool VectorGraphicsFields::own(Field field) const {
    const int id = graphicsRowIds[field];
    if (isSwitchField(field)) {
        CheckChCtrl* box = page_.check(id);
        return box && box->GetChangeFlag();
    }
    if (field == GraphicsField::anilineDirection) {
        ComboChCtrl* list = page_.list(id);
        return list && list->GetChangeFlag();
    }
    EditChCtrl* edit = page_.edit(id);
    return edit && edit->GetChangeFlag();
}

void VectorGraphicsFields::show(Field field, std::int32_t value, bool own) {
    const int id = graphicsRowIds[field];
    if (isSwitchField(field)) {
        if (CheckChCtrl* box = page_.check(id))
            box->WriteChBox(value != 0, own);
    } else if (field == GraphicsField::anilineDirection) {
        if (ComboChCtrl* list = page_.list(id)) {
            fillAnilineChoices(*list);
            list->SetCurSel(value == 2 ? 1 : 0);
            list->SetChangeFlag(own);
        }
    } else if (EditChCtrl* edit = page_.edit(id)) {
        edit->WriteBoxNumber(static_cast<int>(value));
        edit->SetChangeFlag(own);
    }
}
