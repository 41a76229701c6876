/*
 * Builds the form from one table of rows and moves no field value itself: on opening, Apply and OK
 * it calls a fill or apply action on the owner, which works on the dialog's public fields. The
 * field controls are not made in the constructor but by the first data exchange, so DoModal runs a
 * loading exchange before the modal loop starts.
 */
#include "KorvantUI/objectdialogs/CHtmlPageFormatDialog.h"

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using PageDlg = CHtmlPageFormatDialog;

// Fields are 16 units apart (7, 23, 39 and so on) and a caption starts 2 units below the top of
// its field. Captions have id 0, except the one for the bar colour, which must be found again to
// be hidden with its field. A further row means moving the buttons at 106 and the height of 127.
constexpr std::array<DialogControlRow, 14> pageFormatRows = {{
    {0, Kind::staticText, 0, 7, 9, 80, 10, u"Name:"},
    {PageDlg::nameId, Kind::placeholder, 0, 90, 7, 180, 12},
    {0, Kind::staticText, 0, 7, 25, 80, 10, u"Additional HTML code:"},
    {PageDlg::addCodeId, Kind::placeholder, 0, 90, 23, 180, 12},
    {0, Kind::staticText, 0, 7, 41, 80, 10, u"Tooltip:"},
    {PageDlg::toolTipId, Kind::placeholder, 0, 90, 39, 180, 12},
    {0, Kind::staticText, 0, 7, 57, 80, 10, u"Execute before:"},
    {PageDlg::execBeforeId, Kind::placeholder, 0, 90, 55, 180, 12},
    {PageDlg::barColorLabelId, Kind::staticText, 0, 7, 73, 80, 10, u"Color of bars:"},
    {PageDlg::barColorId, Kind::placeholder, 0, 90, 71, 80, 12},
    {PageDlg::expandId, Kind::placeholder, 0, 90, 87, 80, 12},
    {PageDlg::okId, Kind::button, 0, 110, 106, 50, 14, u"OK"},
    {PageDlg::cancelId, Kind::button, 0, 165, 106, 50, 14, u"Cancel"},
    {PageDlg::applyId, Kind::button, 0, 220, 106, 50, 14, u"Apply"},
}};
constexpr DialogTemplate pageFormatLayout{PageDlg::templateId, 0, 277, 127, pageFormatRows};

} // namespace

CHtmlPageFormatDialog::CHtmlPageFormatDialog(int page, QWidget* structurePage)
    : CBaseDialog(structurePage), page_(page) {
    setWindowFlags(Qt::Dialog);
    setWindowTitle(QStringLiteral("HTML Page Format"));
    DialogTemplates::add(pageFormatLayout);
    DialogTemplates::build(pageFormatLayout, *this);
    connect(button(okId), &QAbstractButton::clicked, this, [this] { onOK(); });
    connect(button(cancelId), &QAbstractButton::clicked, this, [this] { reject(); });
    connect(button(applyId), &QAbstractButton::clicked, this, [this] { onApply(); });
}

int CHtmlPageFormatDialog::DoModal() {
    DoDataExchange(false);
    return CBaseDialog::DoModal();
}

// The first call creates the controls over their placeholders and later calls skip that, as OK
// comes through here again. Creation has to come before the owner's action, which needs the fields
// to work on.
void CHtmlPageFormatDialog::DoDataExchange(bool saving) {
    if (!fieldsMade_) {
        const std::pair<EditChCtrl*, int> fields[] = {
            {&name, nameId},         {&addCode, addCodeId},
            {&toolTip, toolTipId},   {&execBefore, execBeforeId},
            {&barColor, barColorId},
        };
        for (const auto& [field, id] : fields) {
            field->createControl(*this, id, 0);
            field->SetChangeFlagWindowVisible(false);
        }
        expand.createControl(*this, expandId, 0);
        expand.SetChangeFlagWindowVisible(false);
        fieldsMade_ = true;
    }
    // The report sets showBarColor during this call, so the visibility of the bar colour row is
    // settled only afterwards; read earlier, the flag would still be at its default of false.
    CBasePropertyPage::invokeOwnerAttribute(this, saving ? applyAction : fillAction, false);
    expand.SetCheckBoxName(QStringLiteral("Expand"));
    control(barColorLabelId)->setVisible(showBarColor);
    barColor.setVisible(showBarColor);
}

void CHtmlPageFormatDialog::onApply() {
    CBasePropertyPage::invokeOwnerAttribute(this, applyAction, false);
}

void CHtmlPageFormatDialog::onOK() {
    onApply();
    DoDataExchange(true);
    accept();
}
