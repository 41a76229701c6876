/*
 * Carries a primitive from the dialog's controls to its placement in the active view. Opening
 * fills the group list, makes the special controls and then shows the values, in that order. For
 * creation, storeGroupEntry() has to run before finish(), because insertCreatedGraphic() finds the
 * target group by the remembered entry and not by the list. The show and read helpers tolerate a
 * missing control, so a derived dialog can call them by number alone.
 */
#include "Korvant3D/dialogs/PrimitiveDialog.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicTarget.h"
#include "Korvant3D/model/ToolboxObject.h"
#include "Korvant3D/pages/CMaterialButton.h"
#include "Korvant3D/pages/LengthFields.h"
#include "Korvant3D/pages/MaterialDialog.h"
#include "Korvant3D/pages/PagePlaceholders.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

// One string for the whole process, handed out by reference so that storeGroupEntry() can assign
// to it.
QString& PrimitiveDialog::rememberedGroupEntry() {
    static QString entry;
    return entry;
}

PrimitiveDialog::PrimitiveDialog(int templateId, const char16_t* caption)
    : DlgBase(templateId, false) {
    setWindowTitle(QString::fromUtf16(caption));
}

QComboBox* PrimitiveDialog::groupList() const {
    return qobject_cast<QComboBox*>(control(groupId));
}

QPushButton* PrimitiveDialog::createButton() const {
    return qobject_cast<QPushButton*>(control(createId));
}

// Null while the number still belongs to a plain placeholder, so the edits must be made before
// values are shown in them.
CBaseEdit* PrimitiveDialog::edit(int id) const {
    return dynamic_cast<CBaseEdit*>(control(id));
}

CMaterialButton* PrimitiveDialog::materialButton(int id) const {
    return dynamic_cast<CMaterialButton*>(control(id));
}

void PrimitiveDialog::OnInitDialog() {
    DlgBase::OnInitDialog();
    if (QComboBox* list = groupList())
        fillGraphicGroupChoice(*list);
    if (QPushButton* button = createButton()) {
        button->setDefault(true);
        connect(button, &QAbstractButton::clicked, this, [this] { create(); });
    }
    // The controls come before the values: showValues() would otherwise find placeholders in place
    // of the edits and show nothing in them.
    makeControls();
    showValues();
}

void PrimitiveDialog::fillGraphicGroupChoice(QComboBox& list) {
    list.clear();
    const OptView* view = OptViewList::currentView();
    const GraphObject* object = view ? view->object() : nullptr;
    std::vector<std::string> entries;
    int selected = -1;
    if (object)
        object->fillGraphicGroupCombo(entries, selected, !view->showsExternalGraphics());
    for (const std::string& entry : entries)
        list.addItem(QString::fromStdString(entry));
    if (selected >= 0)
        list.setCurrentIndex(selected);
    // Without a view or an object there are no entries, and the list ends up empty and disabled.
    list.setEnabled(entries.size() > 1);
    const QString& remembered = rememberedGroupEntry();
    if (remembered.isEmpty())
        return;
    // The match is by prefix and the first one wins: a remembered "Part" chooses "part 1" even if
    // "Part" follows later in the list. Without a match the object's preselection stays.
    for (int index = 0; index < list.count(); ++index)
        if (list.itemText(index).startsWith(remembered, Qt::CaseInsensitive)) {
            list.setCurrentIndex(index);
            return;
        }
}

// Every check that can refuse the node comes before the first change, so a refusal there leaves
// the node's name, the clipboard and the view as they were.
bool PrimitiveDialog::insertCreatedGraphic(const JtRef<JtNode>& node, const char* name) {
    OptView* view = OptViewList::currentView();
    GraphObject* object = view ? view->object() : nullptr;
    KvGraphic* group =
        object ? object->findGraphicGroupByComboText(rememberedGroupEntry().toStdString())
               : nullptr;
    if (!node || !group || !GraphicTarget::accept(*object, *group))
        return false;
    // A null name leaves the name the node already has.
    if (name)
        setJtNodeName(*node, JtString(name));
    Clipboard* clipboard = Clipboard::holdingGraphic(node, name, *group);
    // A group without the internal flag belongs to the external graphics, so their display is
    // switched on first; otherwise the new graphic would go into a group the view does not show.
    if (!group->hasGraphicFlag(KvGraphic::internal) && !view->showsExternalGraphics()) {
        view->setShowExternalGraphics(true);
        view->requestRedraw();
    }
    return ToolboxObject::placeCreatedGraphic(clipboard, *view);
}

JtRef<JtMaterial> PrimitiveDialog::materialOf(const MaterialSetting& setting) {
    return setting ? createJtMaterial(*setting) : JtRef<JtMaterial>();
}

// The button is edited first and the setting is then read back from it, so the two agree after OK.
// A button left without a material empties the setting.
bool PrimitiveDialog::editMaterialSetting(MaterialSetting& setting, CMaterialButton& button,
                                          QWidget* parent) {
    if (!MaterialDialog::editButtonMaterial(button, parent))
        return false;
    button.update();
    if (const JtMaterial* material = button.material()) {
        MaterialParameters read;
        readJtMaterial(material, read);
        setting = read;
    } else {
        setting.reset();
    }
    return true;
}

// Each placeholder is replaced by an edit under the same number, which edit() then finds. The
// character set keeps signs out of lengths.
void PrimitiveDialog::makeLengthEdits(std::initializer_list<int> ids) {
    for (int id : ids)
        replacePlaceholder<CBaseEdit>(*this, id)->setCharSet(ValidSyntax::nonNegativeFloat);
}

void PrimitiveDialog::makeCountEdits(std::initializer_list<int> ids) {
    for (int id : ids)
        replacePlaceholder<CBaseEdit>(*this, id)->setCharSet(ValidSyntax::unsignedDecimal);
}

void PrimitiveDialog::makeMaterialButton(int id, MaterialSetting& setting) {
    auto* button = replacePlaceholder<CMaterialButton>(*this, id);
    button->setMaterial(materialOf(setting).get());
    // The setting is captured by reference and written on each accepted click, so passing a local
    // variable would leave the handler with a dangling reference.
    connect(button, &QAbstractButton::clicked, this,
            [this, button, &setting] { editMaterialSetting(setting, *button, this); });
}

void PrimitiveDialog::fillChoices(int listId) {
    auto* list = qobject_cast<QComboBox*>(control(listId));
    if (!list)
        return;
    list->clear();
    // Empty parts are skipped and take no index: "A;;B" gives A at 0 and B at 1. Code that uses
    // listIndex() depends on this order.
    for (const QString& choice :
         DialogMessage::caption(static_cast<std::uint32_t>(listId)).split(u';', Qt::SkipEmptyParts))
        list->addItem(choice);
}

void PrimitiveDialog::showLength(int editId, int unitId, double metres) {
    if (CBaseEdit* field = edit(editId))
        LengthFields::show(*field, qobject_cast<QLabel*>(control(unitId)), metres);
}

void PrimitiveDialog::showOptionalLength(int editId, int unitId,
                                         const std::optional<double>& metres) {
    if (metres) {
        showLength(editId, unitId, *metres);
        return;
    }
    // The unit label is still filled for an absent length, so the user sees which unit an entry
    // would be in.
    if (CBaseEdit* field = edit(editId))
        field->clear();
    if (auto* unit = qobject_cast<QLabel*>(control(unitId)))
        unit->setText(LengthFields::unitName());
}

// A missing edit reads as 0.
double PrimitiveDialog::readLength(int editId) const {
    const CBaseEdit* field = edit(editId);
    return field ? LengthFields::read(*field) : 0;
}

std::optional<double> PrimitiveDialog::readOptionalLength(int editId) const {
    const CBaseEdit* field = edit(editId);
    // Emptiness is tested before reading, which keeps "no value" distinct from an entered 0.
    if (!field || field->text().isEmpty())
        return std::nullopt;
    return LengthFields::read(*field);
}

void PrimitiveDialog::showCount(int editId, std::uint32_t count) {
    if (CBaseEdit* field = edit(editId))
        field->setText(QString::number(count));
}

// Text that is no unsigned number in range counts as 0: " 12 " gives 12, while an empty edit and
// "4294967296", where unsigned has 32 bits, both give 0.
std::uint32_t PrimitiveDialog::readCount(int editId) const {
    const CBaseEdit* field = edit(editId);
    bool number = false;
    const unsigned count = field ? field->text().trimmed().toUInt(&number) : 0;
    return number ? count : 0;
}

bool PrimitiveDialog::isChecked(int id) const {
    const auto* box = qobject_cast<const QAbstractButton*>(control(id));
    return box && box->isChecked();
}

void PrimitiveDialog::setChecked(int id, bool on) {
    if (auto* box = qobject_cast<QAbstractButton*>(control(id)))
        box->setChecked(on);
}

// The result is -1 both for a missing list and for one with nothing chosen, so check it before
// using it as an index.
int PrimitiveDialog::listIndex(int id) const {
    const auto* list = qobject_cast<const QComboBox*>(control(id));
    return list ? list->currentIndex() : -1;
}

void PrimitiveDialog::setListIndex(int id, int index) {
    if (auto* list = qobject_cast<QComboBox*>(control(id)))
        list->setCurrentIndex(index);
}

void PrimitiveDialog::storeGroupEntry() {
    if (const QComboBox* list = groupList())
        rememberedGroupEntry() = list->currentText();
}

void PrimitiveDialog::refuse(std::uint32_t text) {
    DialogMessage::show(text, {}, buttonsOk, iconError);
}

// Only a null node brings up a message here. When the insertion returns false, the dialog simply
// stays open with its entries, and OnOK() runs only after a successful placement.
void PrimitiveDialog::finish(const JtRef<JtNode>& node, const char* name) {
    if (!node) {
        refuse(positiveMeasurementsText);
        return;
    }
    if (insertCreatedGraphic(node, name))
        OnOK();
}
