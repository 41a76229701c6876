/*
 * Carries one attribute between its record and the two dialog pages, in both directions. Filling
 * sets each control together with a change flag that stands for "own, not inherited"; applying
 * reads the flags back and takes what is not own from the origin's attribute. Applying goes
 * through name, type, value and statistics in that order, since each step works on the record as
 * the step before left it. Which value control shows depends on the type selected on the page,
 * while the value is read by the type the record has by then.
 */
#include "KorvantCore/objects/ui/FreeAttrDialogPages.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FAStatistics.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/RandomTimeHolder.h"
#include "KorvantCore/attributes/ui/FAStatisticsWindows.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/objectdialogs/pages/CCustAttrStats.h"
#include "KorvantUI/objectdialogs/pages/CValue.h"
#include "KorvantUI/tooldialogs/CCustAttributesDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

// Four less than valueTextLimit, so that a cut path still has room for the mark: 252 + 4 for "
// (?)" = 256.
constexpr std::size_t objectTextLimit = 252;
constexpr std::size_t valueTextLimit = 256;
constexpr const char* unresolvedMark = " (?)";
// Random times offer neither the matrix, nor the type- nor the place-dependent kinds.
constexpr DistributedTimeField::Offer randomTimeOffer =
    DistributedTimeField::allButMatrixPlaceAndTypeDependent;

std::u16string utf16(const std::string& utf8) {
    return BaseDLL::ConvertToUnicode(utf8.c_str());
}

// Decides both whether the statistics page is enabled and whether applyPages may switch statistics
// on.
bool keepsStatistics(std::uint32_t type) {
    return type == FreeAttr::typeBoolean || type == FreeAttr::typeInteger ||
           type == FreeAttr::typeString;
}

// Types whose value is reached through the page's button instead of being typed into a field.
bool opensValue(std::uint32_t type) {
    return FreeAttr::isListType(type) || type == FreeAttr::typeMethod;
}

// Boolean, object and random time have controls of their own, lists and methods the button; the
// types named here share the text field, and applyValue reads them with setFromText.
bool showsValueField(std::uint32_t type) {
    switch (type) {
    case FreeAttr::typeInteger:
    case FreeAttr::typeReal:
    case FreeAttr::typeString:
    case FreeAttr::typeTime:
    case FreeAttr::typeMoney:
    case FreeAttr::typeLength:
    case FreeAttr::typeWeight:
    case FreeAttr::typeSpeed:
    case FreeAttr::typeAcceleration:
    case FreeAttr::typeDate:
    case FreeAttr::typeDateTime:
        return true;
    default:
        return false;
    }
}

// True for a list type whose variable is missing or holds no list; the button then has nothing to
// open.
bool hasVoidList(const FreeAttr& record) {
    const ListVar* variable = record.listVariable();
    return FreeAttr::isListType(record.type()) && (!variable || !variable->list());
}

bool isVariable(const NwObj& owner) {
    return owner.isKindOf(NwData::Class());
}

// The origin's attribute of the record's name (a variable's origin: its value record), null
// when the owner has no origin or it none.
const FreeAttr* originAttribute(const FreeAttr& record, const NwObj& owner) {
    NwObj* origin = owner.origin();
    if (origin && origin->isKindOf(NwData::Class()))
        return &static_cast<NwData*>(origin)->valueAttribute();
    if (!origin || !origin->isKindOf(NwIcon::Class()))
        return nullptr;
    // The search goes by the name the record has now, so the origin has to be found before
    // applyName renames the record.
    return static_cast<NwIcon*>(origin)->findAttribute(record.name().getEntry());
}

// A variable's name is one of its frame's names.
bool acceptsName(NwObj& owner, const ZYQ_TableString& name) {
    if (!isVariable(owner))
        return owner.canAddUserAttribute(name.getEntry());
    // A variable without a location has no frame whose names could clash, so it is accepted here;
    // the identifier check in applyName still follows.
    NwObj* location = owner.location();
    return !location || location->canAddUserAttribute(name.getEntry());
}

void fillStatisticsLines(const FreeAttr& record, CCustAttrStats& page) {
    for (const bool byFrequency : {true, false}) {
        std::vector<FAStatistics::PageLine> lines;
        if (const FAStatistics* statistics = record.statistics())
            lines = statistics->pageList(byFrequency);
        for (int line = 0; line < CCustAttrStats::lineCount; ++line) {
            const auto at = static_cast<std::size_t>(line);
            if (at < lines.size())
                page.setLine(byFrequency, line, lines[at].label, lines[at].share);
            else
                page.setLine(byFrequency, line, {}, {});
        }
    }
}

// Depends on the selected type and on the name field, so it is called again after either may have
// changed. A value page without a statistics page beside it is passed over.
void enableStatisticsPage(CValue& page) {
    if (CCustAttrStats* statistics = page.statisticsPage())
        statistics->setPageEnabled(keepsStatistics(page.selectedType()) &&
                                   !page.name.GetEditField().empty());
}

// Applies the name; false when it was refused.
bool applyName(FreeAttr& record, CValue& page, const FreeAttr* origin, NwObj& owner, int& applied) {
    // Without an origin there is nothing to inherit, so the name counts as own whatever the flag
    // says. An inherited name comes from the origin and the field's text is ignored.
    const bool own = !origin || page.name.GetChangeFlag();
    std::string text = own ? page.name.GetEditFieldUtf8() : std::string(origin->nameText());
    if (text.empty())
        text = "a";
    // Also entered when the text stays the same and only its ownness changes, as when the flag is
    // cleared on a name equal to the origin's.
    if (text != record.nameText() || own != record.hasOwnName()) {
        ZYQ_TableString interned(text.c_str());
        // The two checks are for a new name; one equal to the record's present entry is not put to
        // the owner again.
        if (!(interned == record.name())) {
            if (!acceptsName(owner, interned)) {
                showMessageId(FreeAttrDialogPages::invalidNameMessage, buttonsOk, iconError);
                return false;
            }
            // The result is itself the number of the message to show, with the name as its
            // argument; zero means the name is fine.
            if (const std::uint32_t refusal = checkIdentifierName(text.c_str())) {
                showMessage(
                    ResMessage::loadWith1(refusal, MsgArg::fromString(text.c_str())).formatWide(),
                    buttonsOk, iconError);
                return false;
            }
        }
        if (own && isVariable(owner))
            owner.setName(text.c_str(), 0); // renames its record and tells the frame
        else if (own)
            record.rename(text.c_str());
        else
            record.inheritName(*origin);
        // A table or list variable is named after its attribute.
        if (ListVar* variable = record.listVariable())
            variable->setText(record.nameText(), 0);
        applied |= FreeAttrDialogPages::nameChanged;
    }
    // The field may hold something else than what was applied, such as nothing where "a" was put
    // in, or text that gave way to the origin's name.
    page.name.SetEditField(utf16(record.nameText()).c_str());
    return true;
}

// The own value from the page's control of the record's type; false for a date that does not
// read, which keeps the value it had.
bool applyValue(FreeAttr& record, CValue& page, NwObj& owner) {
    const std::uint32_t type = record.type();
    TransientObject value;
    if (type == FreeAttr::typeBoolean) {
        // Row 0 is "true", in the order initValuePage adds the two.
        value.setBoolean(page.boolean.GetCurSel() == 0);
    } else if (type == FreeAttr::typeObject) {
        // An empty path is stored as void, not as an empty string.
        const std::string path = page.object.GetEditFieldUtf8();
        if (path.empty())
            value.setVoid();
        else
            value.setString(path.c_str());
    } else if (type == FreeAttr::typeRandTime) {
        const RandomTimeHolder* holder = record.randomTime();
        if (!holder)
            return true;
        DistributedTime wanted;
        bool own = false;
        DistributedTimeField::read(holder->distribution(), page.distribution, randomTimeOffer,
                                   &owner, wanted, own);
        // The distribution is replaced only when the read reports it as own; otherwise the holder
        // keeps the one it has.
        if (own)
            record.setDistribution(wanted);
        return true;
    } else if (showsValueField(type)) {
        // The record reads the text as its type does; a text it does not read keeps the value.
        if (record.setFromText(page.value.GetEditFieldUtf8().c_str())) {
            record.makeValueOwn();
            return true;
        }
        // Of the types in the text field only the two date types report a text that does not read.
        // For the others the call counts as done and the old value stays.
        if (type != FreeAttr::typeDate && type != FreeAttr::typeDateTime)
            return true;
        showMessageId(type == FreeAttr::typeDate ? FreeAttrDialogPages::invalidDateMessage
                                                 : FreeAttrDialogPages::invalidDateTimeMessage,
                      buttonsOk, iconError);
        return false;
    } else {
        // Lists and methods keep the value their own editors give them.
        return true;
    }
    // Only booleans and objects get here; the other branches have returned.
    record.setValue(value);
    return true;
}

bool isValueControlOwn(const FreeAttr& record, CValue& page) {
    const std::uint32_t type = record.type();
    if (type == FreeAttr::typeBoolean)
        return page.boolean.GetChangeFlag();
    if (type == FreeAttr::typeObject)
        return page.object.GetChangeFlag();
    if (showsValueField(type))
        return page.value.GetChangeFlag();
    // Random times, lists and methods have no flag to ask here and count as own, so applyPages
    // does not overwrite them with the origin's value while the type stays the same.
    return true;
}

} // namespace

void FreeAttrDialogPages::initValuePage(CValue& page) {
    page.type.ResetContent();
    const std::uint32_t last =
        page.isVariableDialog() ? FreeAttr::typeRandTime : FreeAttr::typeMethod;
    // fillPages selects a type's row by its number less one, so the rows must follow the numbers
    // without a gap.
    for (std::uint32_t type = FreeAttr::typeBoolean; type <= last; ++type)
        page.type.AddString(utf16(FreeAttr::typeName(type)).c_str());
    page.type.SetCurSel(0);
    page.boolean.ResetContent();
    page.boolean.AddString(u"true");
    page.boolean.AddString(u"false");
    page.boolean.SetCurSel(0);
    // Gives the distribution control a default content, for types other than random time leave it
    // unfilled in fillPages.
    const DistributedTime constant;
    DistributedTimeField::write(constant, page.distribution, randomTimeOffer);
}

void FreeAttrDialogPages::onTypeSelected(CValue& page) {
    // Taken from the combo box, not from a record, so the selection has to be set before this is
    // called.
    const std::uint32_t type = page.selectedType();
    if (QLabel* unit = page.unitLabel()) {
        const std::string text = FreeAttr::unitText(type);
        unit->setText(QString::fromStdString(text));
        unit->setVisible(!text.empty());
    }
    page.boolean.setVisible(type == FreeAttr::typeBoolean);
    page.value.setVisible(showsValueField(type));
    page.object.setVisible(type == FreeAttr::typeObject);
    page.distribution.setVisible(type == FreeAttr::typeRandTime);
    if (QPushButton* button = page.listButton()) {
        // Fetched anew each time, because the button's text may have been replaced by "VOID" for
        // the type selected before.
        const QString caption = page.listButtonCaption();
        button->setVisible(opensValue(type));
        const bool voidList = FreeAttr::isListType(type) && page.hasVoidList();
        button->setText(voidList ? QStringLiteral("VOID") : caption);
        button->setEnabled(!voidList);
    }
    enableStatisticsPage(page);
}

void FreeAttrDialogPages::fillPages(const FreeAttr& record, CValue& page,
                                    CCustAttrStats* statistics, bool readOnly) {
    // Handed over first, since onTypeSelected below enables the statistics page through the value
    // page.
    page.setStatisticsPage(statistics);
    page.name.SetEditField(utf16(record.nameText()).c_str());
    page.name.SetChangeFlag(record.hasOwnName());
    if (statistics) {
        statistics->active.WriteChBox(record.statistics() != nullptr,
                                      (record.flags() & FreeAttr::ownStatistics) != 0);
        fillStatisticsLines(record, *statistics);
    }
    // Has to precede onTypeSelected, which asks the page for it when it labels the button.
    page.setVoidList(hasVoidList(record));
    const std::uint32_t type = record.type();
    // A type below the first selectable one selects no row.
    page.type.SetCurSel(type >= FreeAttr::typeBoolean ? static_cast<long>(type) - 1 : -1);
    page.type.SetChangeFlag(record.hasOwnType());
    // An inherited type is fixed in the attribute dialog; only the variable dialog lets the user
    // turn it into an own one.
    page.type.EnableWindow(!readOnly && (record.hasOwnType() || page.isVariableDialog()));
    onTypeSelected(page);
    // Outside the variable dialog, an attribute that defines its own type gets no inherit buttons
    // on its value controls.
    const bool inheritButtons = page.isVariableDialog() || !record.hasOwnType();
    const bool own = record.isValueOwn();
    for (ChangeCtrl* control : std::initializer_list<ChangeCtrl*>{&page.boolean, &page.value,
                                                                  &page.object, &page.distribution})
        control->SetEnableChangeFlagWindow(inheritButtons);
    if (type == FreeAttr::typeBoolean) {
        // Anything but zero shows as "true", which is row 0.
        page.boolean.SetCurSel(record.integerValue() != 0 ? 0 : 1);
        page.boolean.SetChangeFlag(own);
    } else if (type == FreeAttr::typeObject) {
        page.object.SetEditField(utf16(record.asString()).c_str());
        page.object.SetChangeFlag(own);
    } else if (const RandomTimeHolder* holder = record.randomTime()) {
        DistributedTimeField::write(holder->distribution(), page.distribution, randomTimeOffer);
    } else if (showsValueField(type)) {
        page.value.SetEditField(utf16(record.asString()).c_str());
        page.value.SetChangeFlag(own);
    }
}

int FreeAttrDialogPages::applyPages(FreeAttr& record, CValue& page, CCustAttrStats* statistics,
                                    NwObj& owner) {
    // Looked up before the name is applied, as the search uses the record's old name.
    const FreeAttr* origin = originAttribute(record, owner);
    int applied = 0;
    // A refused name ends the whole apply: type, value and statistics of the record stay
    // untouched.
    if (!applyName(record, page, origin, owner, applied))
        return applied | applyFailed;
    const bool ownType = !origin || page.type.GetChangeFlag();
    const std::uint32_t type = ownType ? page.selectedType() : origin->type();
    if (type != record.type()) {
        // Statistics gathered under the old type do not fit the new one, so they are switched off
        // first. The last step switches them on again if they are wanted and the new type keeps
        // them.
        record.setStatisticsActive(false, &owner);
        applied |= typeChanged;
    }
    if (ownType) {
        if (!record.setType(type, &owner))
            return applied | applyFailed;
    } else if ((applied & typeChanged) != 0 || !isValueControlOwn(*origin, page)) {
        // Taken again when the type changed or the value control is marked inherited. If the type
        // stays and the value is own, the record is left for applyValue.
        record.inheritTypeAndValue(*origin, &owner);
    }
    // With an own type the value is read whatever its flag says; with an inherited type only when
    // the control is marked own. A failure here is noted but does not stop the statistics from
    // being applied.
    if ((ownType || isValueControlOwn(record, page)) && !applyValue(record, page, owner))
        applied |= applyFailed;
    if (statistics) {
        bool checked = false;
        bool ownStatistics = false;
        statistics->active.ReadChBox(checked, ownStatistics);
        record.setStatisticsOwn(ownStatistics || !origin);
        // A switch that is not own follows the origin: on exactly when the origin keeps
        // statistics.
        const bool wanted = ownStatistics || !origin ? checked : origin->statistics() != nullptr;
        // Acts only on a difference, so that an unchanged switch leaves the gathered statistics
        // alone.
        if (wanted != (record.statistics() != nullptr))
            record.setStatisticsActive(wanted && keepsStatistics(record.type()), &owner);
        enableStatisticsPage(page);
    }
    // The bits add up: a renamed attribute whose date did not read gives nameChanged | applyFailed
    // = 2 + 1 = 3.
    return applied;
}

std::u16string FreeAttrDialogPages::listValueText(FreeAttr& record, NwObj& owner) {
    std::string text = record.asString();
    if (record.type() != FreeAttr::typeObject) {
        BaseDLL::CutUtf8(text, valueTextLimit);
        return utf16(text);
    }
    BaseDLL::CutUtf8(text, objectTextLimit);
    // An empty path gets no mark, as it names no object that could be missing.
    if (!text.empty()) {
        TransientObject value;
        record.getValue(value, &owner);
        if (!value.getObjectIfObject())
            text += unresolvedMark;
    }
    return utf16(text);
}

void FreeAttrDialogPages::focusValueControl(CValue& page) {
    const std::uint32_t type = page.selectedType();
    // For an object the focus stays where it is.
    if (type == FreeAttr::typeObject)
        return;
    if (type == FreeAttr::typeBoolean) {
        page.boolean.list().setFocus();
    } else if (opensValue(type)) {
        if (QPushButton* button = page.listButton())
            button->setFocus();
    } else if (type == FreeAttr::typeRandTime) {
        page.distribution.field().setFocus();
        page.distribution.SelectEditField();
    } else {
        page.value.field().setFocus();
        page.value.SelectEditField();
    }
}

FreeAttr* FreeAttrDialogPages::pageAttribute(const CCustAttrStats& page, NwObj& owner) {
    if (isVariable(owner))
        return &static_cast<NwData&>(owner).valueRecord();
    if (!owner.isKindOf(NwIcon::Class()))
        return nullptr;
    // The name comes from the field beside the page as it stands, so a name typed but not yet
    // applied is searched for as typed and may find nothing.
    const auto* dialog = dynamic_cast<const CCustAttributesDialog*>(page.window());
    if (!dialog)
        return nullptr;
    const std::string name = dialog->valuePage().name.GetEditFieldUtf8();
    return static_cast<NwIcon&>(owner).findAttribute(ZYQ_TableString(name.c_str()).getEntry());
}

void FreeAttrDialogPages::showStatisticsTable(CCustAttrStats& page, NwObj& owner) {
    FreeAttr* record = pageAttribute(page, owner);
    if (!record)
        return;
    // "Active" may be checked on the page but not yet applied.
    if (!record->statistics())
        record->setStatisticsActive(true, &owner);
    // Asked once more, since the attribute may still be without statistics after the attempt
    // above.
    if (const FAStatistics* statistics = record->statistics())
        FAStatisticsWindows::instance().showTable(*statistics, record->nameText());
    fillStatisticsLines(*record, page);
}

void FreeAttrDialogPages::showStatisticsCharts(const CCustAttrStats& page, NwObj& owner,
                                               bool durations) {
    const FreeAttr* record = pageAttribute(page, owner);
    const FAStatistics* statistics = record ? record->statistics() : nullptr;
    // Unlike the table, the charts do not switch statistics on for an attribute that has none.
    if (!statistics)
        return;
    using Kind = FAStatisticsChart::Kind;
    FAStatisticsWindows& windows = FAStatisticsWindows::instance();
    const std::string name = record->nameText();
    if (durations) {
        windows.showChart(*statistics, Kind::durationPie, name);
        windows.showChart(*statistics, Kind::frequencyPie, name);
    } else {
        windows.showChart(*statistics, Kind::histogram, name);
    }
}
