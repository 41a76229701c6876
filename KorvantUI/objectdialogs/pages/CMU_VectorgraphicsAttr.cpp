#include "KorvantUI/objectdialogs/pages/CMU_VectorgraphicsAttr.h"

#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <array>

namespace {

using GraphicsPage = CMU_VectorgraphicsAttr;
using FieldKind = FieldPage::Kind;
constexpr std::array<FieldPage::Row, 7> vectorGraphicsRows = {{
    {GraphicsPage::activeId, FieldKind::check, u"Vector graphics active"},
    {GraphicsPage::fillColorId, FieldKind::edit, u"Fill colour:"},
    {GraphicsPage::borderColorId, FieldKind::edit, u"Border colour:"},
    {GraphicsPage::borderWidthId, FieldKind::edit, u"Border width:"},
    {GraphicsPage::directionArrowId, FieldKind::check, u"Direction arrow"},
    {GraphicsPage::showStateId, FieldKind::check, u"Show state"},
    {GraphicsPage::anilineDirectionId, FieldKind::list, u"Aniline direction:"},
}};

} // namespace

CMU_VectorgraphicsAttr::CMU_VectorgraphicsAttr()
    : FieldPage(templateId, "CMU_VectorgraphicsAttr", vectorGraphicsRows) {}

bool CMU_VectorgraphicsAttr::OnInitDialog() {
    if (!FieldPage::OnInitDialog())
        return false;
    if (CheckChCtrl* active = check(activeId))
        connect(&active->checkBox(), &QCheckBox::toggled, this, [this] { OnActiveButton(); });
    return true;
}

void CMU_VectorgraphicsAttr::OnActiveButton() {
    CheckChCtrl* active = check(activeId);
    const bool on = active && active->GetCheckBox();
    for (int id : {fillColorId, borderColorId, borderWidthId})
        if (EditChCtrl* field = edit(id))
            field->EnableWindow(on);
    for (int id : {directionArrowId, showStateId})
        if (CheckChCtrl* box = check(id))
            box->EnableWindow(on);
    if (ComboChCtrl* layout = list(anilineDirectionId))
        layout->EnableWindow(on);
}
