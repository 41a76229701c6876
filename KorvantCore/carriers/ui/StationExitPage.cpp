#include "KorvantCore/carriers/ui/StationExitPage.h"

#include "KorvantCore/blocks/ui/AttributeKindBox.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"

#include <QLabel>
#include <QString>

#include <span>

namespace {

using Page = CExitBehavior;

constexpr DistributedTimeField::Offer dwellTimeOffer =
    DistributedTimeField::allButMatrixPlaceAndTypeDependent;
// The label of the successor the strategy aims at next.
constexpr int nextSuccessorId = 1702;
constexpr std::uint8_t lastKind = 23;

constexpr int listRows[] = {Page::openListId, Page::listInheritId};
constexpr int workerRows[] = {Page::servicesId,
                              Page::servicesInheritId,
                              3577,
                              Page::interruptibleId,
                              1668,
                              Page::priorityId,
                              3183,
                              Page::brokerId,
                              3186,
                              Page::unitTargetId,
                              3184,
                              Page::maxDwellTimeId,
                              Page::dwellTimeHintId};
constexpr int attributeRows[] = {Page::attributeTypeLabelId, Page::attributeTypeId,
                                 Page::defaultSuccessorLabelId, Page::defaultSuccessorId};

void showIds(CExitBehavior& page, std::span<const int> ids, bool shown) {
    for (int id : ids)
        PageRows::show(page, {id}, shown);
}

} // namespace

StationExitPage::StationExitPage(CExitBehavior& page, const MatCarrierSelection& strategy)
    : page_(page), station_(strategy.owner()) {
    for (std::uint8_t kind = 1; kind <= lastKind; ++kind)
        if (strategy.offersKind(kind) || kind == strategy.kind())
            kinds_.push_back(kind);
}

void StationExitPage::onDialogEvent(MatCarrierSelection& strategy, int code, CExitBehavior& page) {
    StationExitPage adapter(page, strategy);
    strategy.onDialogEvent(code, adapter);
    if (code == MatCarrierSelection::dialogFill || code == MatCarrierSelection::dialogApply) {
        page.OnToggleTargetDefine();
        page.updateMaxDwellTimeParameterText();
    }
}

void StationExitPage::showKind(std::uint8_t kind, bool changed) {
    ComboChCtrl& box = page_.strategy;
    box.ResetContent();
    long selected = -1;
    for (std::uint8_t listed : kinds_) {
        const char* name = MatCarrierSelection::kindName(listed);
        const long row =
            box.AddString(QString::fromLatin1(name ? name : "").toStdU16String().c_str());
        if (listed == kind)
            selected = row;
    }
    box.SetCurSel(selected);
    box.SetChangeFlag(changed);
}

std::uint8_t StationExitPage::chosenKind() const {
    const long row = page_.strategy.GetCurSel();
    return row >= 0 && static_cast<std::size_t>(row) < kinds_.size() ? kinds_[row] : 0;
}

bool StationExitPage::kindChanged() const {
    return page_.strategy.GetChangeFlag();
}

void StationExitPage::showBlocking(bool checked, bool changed, bool enabled) {
    page_.blocking.WriteChBox(checked, changed);
    page_.blocking.SetEnableCheckBoxWindow(enabled);
}

bool StationExitPage::blockingChecked() const {
    return page_.blocking.GetCheckBox();
}

bool StationExitPage::blockingChanged() const {
    return page_.blocking.GetChangeFlag();
}

void StationExitPage::showGroup(Group group, bool shown) {
    switch (group) {
    case Group::listButtons:
        showIds(page_, listRows, shown);
        return;
    case Group::workerRequest:
        showIds(page_, workerRows, shown);
        return;
    case Group::attributes:
        showIds(page_, attributeRows, shown);
        return;
    }
}

void StationExitPage::showInherited(bool inherited) {
    page_.listInherit.SetCheck(inherited);
}

bool StationExitPage::inheritedSet() const {
    return page_.listInherit.GetCheck();
}

void StationExitPage::showAttributeType(std::int32_t type, bool changed) {
    AttributeKindBox::show(page_.attributeType, type, changed);
}

std::int32_t StationExitPage::chosenAttributeType() const {
    return AttributeKindBox::chosen(page_.attributeType);
}

bool StationExitPage::attributeTypeChanged() const {
    return page_.attributeType.GetChangeFlag();
}

void StationExitPage::showDefaultSuccessor(std::int32_t successor, bool changed) {
    page_.defaultSuccessor.WriteBoxNumber(successor);
    page_.defaultSuccessor.SetChangeFlag(changed);
}

std::int32_t StationExitPage::typedDefaultSuccessor() const {
    PageRows::limitDefaultSuccessor(page_.defaultSuccessor);
    return page_.defaultSuccessor.ReadBoxInt();
}

bool StationExitPage::defaultSuccessorChanged() const {
    return page_.defaultSuccessor.GetChangeFlag();
}

void StationExitPage::showTarget(const PathVar* path, bool local) {
    if (path)
        target_ = *path;
    else
        target_.clear();
    page_.unitTarget.SetChangeFlag(local);
}

const PathVar& StationExitPage::typedTarget() const {
    return target_;
}

bool StationExitPage::targetLocalSet() const {
    return page_.unitTarget.GetChangeFlag();
}

void StationExitPage::showMaxDwellTime(const DistributedTime& time, bool changed) {
    DistributedTimeField::write(time, page_.maxDwellTime, dwellTimeOffer);
    page_.maxDwellTime.SetChangeFlag(changed);
}

const DistributedTime& StationExitPage::typedMaxDwellTime() const {
    // Against no distribution of its own, the field gives what it shows.
    const DistributedTime none;
    bool own = false;
    DistributedTimeField::read(none, page_.maxDwellTime, dwellTimeOffer, &station_, maxDwellTime_,
                               own);
    return maxDwellTime_;
}

bool StationExitPage::maxDwellTimeChanged() const {
    return page_.maxDwellTime.GetChangeFlag();
}

void StationExitPage::showNextSuccessor(const std::optional<std::string>& text) {
    auto* label = qobject_cast<QLabel*>(DialogTemplates::findControl(page_, nextSuccessorId));
    if (!label)
        return;
    label->setText(QString::fromStdString(text.value_or(std::string())));
    label->setVisible(text.has_value());
}
