/*
 * Lays out eight labelled edit fields and a button, then builds the fields on their placeholders
 * at initialisation. The three numeric fields get a restricted character set, and a click on the
 * button goes to the page's owner as an action.
 */
#include "KorvantUI/objectdialogs/pages/CHtmlReportGeneral.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

#include <array>

namespace {

// The captions share id 0, as no code here looks them up; fields and button need ids of their own.
// Fields are 16 units apart, from 7 down to 119. The last one ends at 90 + 60 = 150, which leaves
// room for the button at 180 in the same line.
constexpr std::array<DialogControlRow, 17> generalRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 80, 10, u"Simulation:"},
    {CHtmlReportGeneral::simNameId, DialogControlKind::placeholder, 0, 90, 7, 170, 12},
    {0, DialogControlKind::staticText, 0, 7, 25, 80, 10, u"Version:"},
    {CHtmlReportGeneral::simVersionId, DialogControlKind::placeholder, 0, 90, 23, 170, 12},
    {0, DialogControlKind::staticText, 0, 7, 41, 80, 10, u"Person in charge:"},
    {CHtmlReportGeneral::inChargeId, DialogControlKind::placeholder, 0, 90, 39, 170, 12},
    {0, DialogControlKind::staticText, 0, 7, 57, 80, 10, u"Directory:"},
    {CHtmlReportGeneral::saveDirId, DialogControlKind::placeholder, 0, 90, 55, 170, 12},
    {0, DialogControlKind::staticText, 0, 7, 73, 80, 10, u"File name:"},
    {CHtmlReportGeneral::saveFileId, DialogControlKind::placeholder, 0, 90, 71, 170, 12},
    {0, DialogControlKind::staticText, 0, 7, 89, 80, 10, u"Window width:"},
    {CHtmlReportGeneral::windowWidthId, DialogControlKind::placeholder, 0, 90, 87, 60, 12},
    {0, DialogControlKind::staticText, 0, 7, 105, 80, 10, u"Window height:"},
    {CHtmlReportGeneral::windowHeightId, DialogControlKind::placeholder, 0, 90, 103, 60, 12},
    {0, DialogControlKind::staticText, 0, 7, 121, 80, 10, u"Refresh interval:"},
    {CHtmlReportGeneral::refreshIntervalId, DialogControlKind::placeholder, 0, 90, 119, 60, 12},
    {CHtmlReportGeneral::showId, DialogControlKind::button, 0, 180, 119, 80, 14, u"Show Report"},
}};
constexpr DialogTemplate generalLayout{CHtmlReportGeneral::templateId, 0, 270, 140, generalRows};

} // namespace

CHtmlReportGeneral::CHtmlReportGeneral() : CBasePropertyPage(templateId) {
    DialogTemplates::add(generalLayout);
    setWindowTitle(QStringLiteral("General"));
}

bool CHtmlReportGeneral::OnInitDialog() {
    // Each control is paired with its placeholder's id in one entry, so the order of the list
    // matters only for which field is created first.
    const std::pair<EditChCtrl*, int> fields[] = {
        {&simName, simNameId},           {&simVersion, simVersionId},
        {&inCharge, inChargeId},         {&saveDir, saveDirId},
        {&saveFile, saveFileId},         {&windowWidth, windowWidthId},
        {&windowHeight, windowHeightId}, {&refreshInterval, refreshIntervalId},
    };
    for (const auto& [field, id] : fields)
        if (!field->createControl(*this, id, 0))
            return false;
    // Runs after the loop, when all the fields have been created. The other five keep the
    // character set they were created with.
    for (EditChCtrl* number : {&windowWidth, &windowHeight, &refreshInterval})
        number->SetCharSet(ValidSyntax::unsignedDecimal);
    // A missing button is tolerated: the page still initialises, without the connection.
    if (auto* show = button(showId))
        connect(show, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, showAction, false); });
    return true;
}
