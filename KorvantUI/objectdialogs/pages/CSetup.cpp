/*
 * Places the set-up controls and keeps their enabled state and contents consistent while the user
 * edits. OnInitDialog swaps placeholders for the member widgets, then connects the signals; from
 * there EnableDisableSetupAfterNParts works out the state of the "After" row from the check boxes.
 * With coupling_ set, that row depends on "Only when empty". The name field beside "Set-up depends
 * on:" is visible only for one list entry and gets its text back when that entry is chosen again.
 */
#include "KorvantUI/objectdialogs/pages/CSetup.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <array>

namespace {

constexpr std::string_view setupPageClass = "CSetup";

constexpr std::array<DialogControlRow, 13> setupRows = {{
    {CSetup::setUpForId, DialogControlKind::staticText, 0, 7, 7, 60, 10, u"Set-up for:"},
    {CSetup::settingUpForId, DialogControlKind::staticText, 0, 7, 7, 60, 10, u"Setting up for:"},
    {CSetup::currentSetUpId, DialogControlKind::staticText, 0, 70, 7, 180, 10},
    {CSetup::automaticId, DialogControlKind::placeholder, 0, 7, 22, 120, 12, u"Automatic"},
    {CSetup::onlyWhenEmptyId, DialogControlKind::placeholder, 0, 130, 22, 120, 12,
     u"Only when empty"},
    {CSetup::afterId, DialogControlKind::checkBox, 0, 7, 38, 40, 10, u"After"},
    {CSetup::partsCountId, DialogControlKind::placeholder, 0, 50, 37, 40, 12},
    {CSetup::partsId, DialogControlKind::staticText, 0, 94, 38, 25, 10, u"parts"},
    {CSetup::countModeId, DialogControlKind::comboBox, 0, 122, 37, 100, 12},
    {CSetup::countInheritId, DialogControlKind::placeholder, 0, 226, 38, 10, 10},
    {2142, DialogControlKind::staticText, 0, 7, 56, 70, 10, u"Set-up depends on:"},
    {CSetup::dependsOnId, DialogControlKind::placeholder, 0, 80, 54, 120, 12},
    {CSetup::dependsOnNameId, DialogControlKind::placeholder, 0, 80, 70, 120, 12},
}};
constexpr DialogTemplate setupLayout{CSetup::templateId, 0, 260, 90, setupRows};

} // namespace

CSetup::CSetup(bool onlyWhenEmptyCoupling)
    : CBasePropertyPage(templateId), coupling_(onlyWhenEmptyCoupling) {
    DialogTemplates::add(setupLayout);
    setWindowTitle(SharedPages::tabTitle(setupPageClass));
}

std::optional<QColor> CSetup::getTabColor() const {
    return SharedPages::tabColor(setupPageClass);
}

QAbstractButton* CSetup::after() const {
    return button(afterId);
}

QLabel* CSetup::currentSetUp() const {
    return qobject_cast<QLabel*>(control(currentSetUpId));
}

QComboBox* CSetup::countMode() const {
    return qobject_cast<QComboBox*>(control(countModeId));
}

// Puts a member widget where the template has a placeholder and gives it the placeholder's id, so
// that lookups by id find the member. The geometry is read before the placeholder is deleted, and
// show() is needed because setParent hides a widget. False means that no control has this id.
bool CSetup::takePlace(QWidget& taking, int id) {
    QWidget* placeholder = control(id);
    if (!placeholder)
        return false;
    taking.setParent(this);
    taking.setGeometry(placeholder->geometry());
    taking.setFont(font());
    delete placeholder;
    DialogTemplates::setControlId(taking, id);
    taking.show();
    return true;
}

// Controls come first, as the connections and the state update below use them; if one is missing,
// the page fails before connecting anything.
bool CSetup::OnInitDialog() {
    if (!automatic.createControl(*this, automaticId, 0) ||
        !onlyWhenEmpty.createControl(*this, onlyWhenEmptyId, 0) ||
        !dependsOn.createControl(*this, dependsOnId, 0) || !takePlace(partsCount, partsCountId) ||
        !takePlace(countInherit, countInheritId) || !takePlace(dependsOnName, dependsOnNameId) ||
        !after() || !countMode())
        return false;
    automatic.SetCheckBoxName(QStringLiteral("Automatic"));
    onlyWhenEmpty.SetCheckBoxName(QStringLiteral("Only when empty"));
    partsCount.setCharSet(ValidSyntax::unsignedDecimal);
    // Both captions lie at the same place, so exactly one may be visible; the page starts with
    // "Set-up for:".
    SetVisibleDoesSetup(false);

    connect(&onlyWhenEmpty.checkBox(), &QAbstractButton::clicked, this,
            [this] { onOnlyWhenEmptyClicked(); });
    connect(after(), &QAbstractButton::clicked, this, [this] { onAfterClicked(); });
    // The signal also comes when code sets the text, so filling in the field marks the setting as
    // changed too.
    connect(&partsCount, &QLineEdit::textChanged, this, [this] {
        countInherit.SetChangeFlag(true);
        EnableDisableSetupAfterNParts();
    });
    connect(&dependsOn.list(), &QComboBox::currentIndexChanged, this,
            [this] { onDependsOnChanged(); });
    connect(&dependsOnName, &QLineEdit::textChanged, this,
            [this] { dependsOn.SetChangeFlag(true); });
    EnableDisableSetupAfterNParts();
    return true;
}

void CSetup::SetVisibleDoesSetup(bool settingUp) {
    if (QWidget* settingUpFor = control(settingUpForId))
        settingUpFor->setVisible(settingUp);
    if (QWidget* setUpFor = control(setUpForId))
        setUpFor->setVisible(!settingUp);
}

// Two conditions apply: allowed governs the box, its inherit button and "parts", while the count
// and its mode follow the check mark alone. With coupling on and "Only when empty" unchecked,
// "After" is disabled.
void CSetup::EnableDisableSetupAfterNParts() {
    QAbstractButton* afterBox = after();
    if (!afterBox)
        return;
    const bool allowed = !coupling_ || onlyWhenEmpty.GetCheckBox();
    afterBox->setEnabled(allowed);
    countInherit.setEnabled(allowed);
    if (QWidget* parts = control(partsId))
        parts->setEnabled(allowed);
    const bool counting = afterBox->isChecked();
    partsCount.setEnabled(counting);
    countMode()->setEnabled(counting);
}

// Unchecking by code sends no clicked signal, so onAfterClicked does not run and the states are
// updated here. The uncheck comes first, as the update reads the check mark.
void CSetup::onOnlyWhenEmptyClicked() {
    if (coupling_ && !onlyWhenEmpty.GetCheckBox())
        after()->setChecked(false);
    EnableDisableSetupAfterNParts();
}

void CSetup::onAfterClicked() {
    countInherit.SetChangeFlag(true);
    EnableDisableSetupAfterNParts();
    // Checking or unchecking "After" with a count of 0 turns it into 1; other texts, an empty one
    // included, stay.
    if (partsCount.text() == QStringLiteral("0"))
        partsCount.setText(QStringLiteral("1"));
}

// Leaving the name entry with "A" in the field saves "A" and clears the field; coming back
// restores it. The early return matters when moving between two other entries: without it the
// cleared field would overwrite the saved name.
void CSetup::onDependsOnChanged() {
    const bool nameEntry = dependsOn.GetCurSel() == entryWithName;
    dependsOnName.setVisible(nameEntry);
    if (nameEntry == nameEntrySelected_)
        return;
    nameEntrySelected_ = nameEntry;
    if (nameEntry) {
        dependsOnName.setText(savedName_);
        return;
    }
    savedName_ = dependsOnName.text();
    dependsOnName.clear();
}
