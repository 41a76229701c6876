// The unit dialog's events: its pages filled and applied, and the commands that show tables:
// where the unit lies ("&Position") and the objects it waits for ("&Targets"), each in a new
// table of no frame, opened in a table editor and gone when the editor closes.
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/MatTokenDialogPages.h"
#include "KorvantCore/units/MatTokenDimensionsPage.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/units/MatTokenVectorGraphicsPage.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/TrimmedText.h"

#include <algorithm>
#include <string>

namespace {

constexpr int applyEvent = -2;
constexpr int fillEvent = -3;
constexpr int positionCommand = 116;
constexpr int dimensionsFrom3DCommand = 3921;
constexpr int targetsCommand = 140;

Table* tableOfNoFrame() {
    return new Table(nullptr, List::copyMode);
}

MatToken* unitOrigin(const MatToken& unit) {
    NwObj* from = unit.origin();
    return from && from->isKindOf(MatToken::Class()) ? static_cast<MatToken*>(from) : nullptr;
}

using VectorField = MatTokenVectorGraphicsPage::Field;

std::uint8_t ownBitOf(VectorField field) {
    return static_cast<std::uint8_t>(1u << field);
}

std::int32_t vectorValue(const MatTokenVectorGraphics& settings, VectorField field) {
    switch (field) {
    case VectorField::fillColor:
        return static_cast<std::int32_t>(settings.fillColor);
    case VectorField::borderColor:
        return static_cast<std::int32_t>(settings.borderColor);
    case VectorField::borderWidth:
        return settings.borderWidth;
    case VectorField::directionArrow:
        return settings.directionArrow ? 1 : 0;
    case VectorField::showState:
        return settings.showState ? 1 : 0;
    default:
        return settings.anilineDirection;
    }
}

void setVectorValue(MatTokenVectorGraphics& settings, VectorField field, std::int32_t value) {
    switch (field) {
    case VectorField::fillColor:
        settings.fillColor = static_cast<std::uint32_t>(value);
        break;
    case VectorField::borderColor:
        settings.borderColor = static_cast<std::uint32_t>(value);
        break;
    case VectorField::borderWidth:
        settings.borderWidth = static_cast<std::int8_t>(std::clamp(
            value, MatTokenVectorGraphics::noBorder, MatTokenVectorGraphics::widestBorder));
        break;
    case VectorField::directionArrow:
        settings.directionArrow = value != 0;
        break;
    case VectorField::showState:
        settings.showState = value != 0;
        break;
    default:
        settings.anilineDirection = value < 2 ? 1 : 2;
        break;
    }
}

// What was drawn of the unit and its derivatives goes, before a narrower border is drawn.
// The unit, then every unit derived from it, however deep.
template <class Visit> void visitUnitAndDerivedUnits(MatToken& unit, const Visit& visit) {
    visit(unit);
    for (std::int32_t i = 0; i < unit.derivativeCount(); ++i)
        if (NwObj* derived = unit.derivativeAt(i); derived && derived->isKindOf(MatToken::Class()))
            visitUnitAndDerivedUnits(*static_cast<MatToken*>(derived), visit);
}

void eraseDrawnUnits(MatToken& unit) {
    visitUnitAndDerivedUnits(unit,
                             [](MatToken& each) { each.applyAnimationPositions(nullptr, false); });
}

void redrawUnits(MatToken& unit) {
    visitUnitAndDerivedUnits(unit, [](MatToken& each) { each.redrawWhereItLies(); });
}

} // namespace

MatTokenDimensionsPage::~MatTokenDimensionsPage() = default;
MatTokenDialogPages::~MatTokenDialogPages() = default;
MatTokenVectorGraphicsPage::~MatTokenVectorGraphicsPage() = default;

void MatToken::onDialogEvent(int code, MatTokenDialogPages* pages) {
    if (onDialogCommand(code) || !pages)
        return;
    if (code == refillGraphicsPageEvent) {
        if (MatTokenVectorGraphicsPage* graphics = pages->vectorGraphics())
            vectorGraphicsPage(fillEvent, *graphics);
        return;
    }
    if (code == dimensionsFrom3DCommand) {
        if (MatTokenDimensionsPage* dimensions = pages->dimensions())
            showDimensionsFrom3D(*dimensions);
        return;
    }
    if (code == applyEvent)
        applyDialog(*pages);
    // The pages show what the unit took.
    if (code == applyEvent || code == fillEvent)
        fillDialog(*pages);
}

void MatToken::fillDialog(MatTokenDialogPages& pages) {
    pages.showInstanceNumber(isClass() ? std::nullopt : std::optional<std::int32_t>(number()));
    if (pages.showsConveyingDirection())
        pages.showConveyingDirection(currentOrientation_ + 1);
    if (MatTokenDimensionsPage* dimensions = pages.dimensions())
        fillDimensionsPage(*dimensions);
    if (pages.showsDestination()) {
        pages.showDestination(destination_, hasFlag(ownDestination) || !unitOrigin(*this),
                              isClass() ? nullptr : this);
    }
    if (MatTokenVectorGraphicsPage* graphics = pages.vectorGraphics())
        vectorGraphicsPage(fillEvent, *graphics);
    if (pages.showsStatistics())
        pages.showStatistics(*this);
}

void MatToken::applyDialog(MatTokenDialogPages& pages) {
    if (pages.showsConveyingDirection()) {
        if (const int direction = pages.conveyingDirection() - 1;
            direction != currentOrientation_) {
            TransientObject value;
            value.setInteger(direction);
            TransientObject result;
            // A refused direction is reported on the page; the other values apply all the same.
            if (const char* refusal =
                    MemberAccess::assignNamed(*this, "ConveyingDirection", value, result))
                pages.showMessage(refusal);
        }
    }
    if (MatTokenDimensionsPage* dimensions = pages.dimensions())
        applyDimensionsPage(*dimensions);
    if (pages.showsDestination())
        applyDestinationText(pages.destinationText(), pages.destinationOwn());
    if (MatTokenVectorGraphicsPage* graphics = pages.vectorGraphics())
        applyVectorGraphicsSwitch(*graphics);
    if (pages.showsStatistics()) {
        MatToken* from = unitOrigin(*this);
        const bool own = pages.statisticsOwn() || !from;
        const bool on = own ? pages.statisticsOn() : from->statisticsOn();
        if (on != statisticsOn())
            toggleStatistics();
        setFlag(ownStatistics, own);
    }
    propagateToDerivatives();
}

void MatToken::applyDestinationText(const std::string& typed, bool own) {
    if (!own && unitOrigin(*this)) {
        followOriginDestination();
        return;
    }
    const std::string text = trimmedText(typed);
    const bool heldOwn = hasFlag(ownDestination) || !unitOrigin(*this);
    if (heldOwn && (destination_ ? destination_->getPath().value_or("") : std::string()) == text)
        return;
    TransientObject value;
    value.setString(text.c_str());
    setDestinationValue(value);
}

// The switch first, taken from the class while inherited; while on, the unit owns its settings
// when it has no class or any field is its own, else it shares its class's again.
void MatToken::applyVectorGraphicsSwitch(MatTokenVectorGraphicsPage& page) {
    MatToken* from = unitOrigin(*this);
    const bool ownSwitch = page.switchOwn() || !from;
    const bool on = ownSwitch ? page.switchOn() : from->vectorGraphics_ != nullptr;
    setFlag(ownVectorgraphicActive, ownSwitch);
    if (on != (vectorGraphics_ != nullptr))
        setVectorGraphicsActive(on);
    if (on) {
        bool anyOwn = false;
        for (int field = 0; field < MatTokenVectorGraphicsPage::fieldCount; ++field)
            anyOwn = anyOwn || page.own(static_cast<VectorField>(field));
        if (!from || anyOwn || !from->vectorGraphics_) {
            makeVectorGraphicsOwn();
            vectorGraphicsPage(applyEvent, page);
        } else if (vectorGraphics_ != from->vectorGraphics_) {
            eraseDrawnUnits(*this);
            vectorGraphics_ = from->vectorGraphics_;
            setFlag(ownVectorgraphic, false);
        }
        passVectorGraphicsDown();
    }
    redrawUnits(*this);
}

void MatToken::vectorGraphicsPage(int code, MatTokenVectorGraphicsPage& page) {
    MatToken* from = unitOrigin(*this);
    if (code == fillEvent) {
        page.showSwitch(vectorGraphics_ != nullptr, hasFlag(ownVectorgraphicActive) || !from);
        MatTokenVectorGraphics shown = vectorGraphics_                 ? *vectorGraphics_
                                       : from && from->vectorGraphics_ ? *from->vectorGraphics_
                                                                       : defaultVectorGraphics();
        if (!vectorGraphics_)
            shown.anilineDirection = defaultVectorGraphics().anilineDirection;
        const bool ownSettings = vectorGraphics_ && hasFlag(ownVectorgraphic);
        for (int index = 0; index < MatTokenVectorGraphicsPage::fieldCount; ++index) {
            const auto field = static_cast<VectorField>(index);
            page.show(field, vectorValue(shown, field),
                      !from || (ownSettings && (shown.ownBits & ownBitOf(field))));
        }
        return;
    }
    if (code != applyEvent || !vectorGraphics_)
        return;
    makeVectorGraphicsOwn();
    MatTokenVectorGraphics& settings = *vectorGraphics_;
    const MatTokenVectorGraphics* inherited = from ? from->vectorGraphics_.get() : nullptr;
    for (int index = 0; index < MatTokenVectorGraphicsPage::fieldCount; ++index) {
        const auto field = static_cast<VectorField>(index);
        const bool own = page.own(field) || !from;
        const std::int32_t value =
            own || !inherited ? page.value(field) : vectorValue(*inherited, field);
        if (field == VectorField::borderWidth &&
            std::max(value, MatTokenVectorGraphics::noBorder) < settings.borderWidth)
            eraseDrawnUnits(*this);
        setVectorValue(settings, field, value);
        settings.ownBits =
            own ? settings.ownBits | ownBitOf(field) : settings.ownBits & ~ownBitOf(field);
    }
}

bool MatToken::onDialogCommand(int code) {
    if (code == positionCommand)
        showPositionTable();
    else if (code == targetsCommand)
        showTargetsTable();
    else
        return false;
    return true;
}

List* MatToken::showPositionTable() {
    Table* table = tableOfNoFrame();
    table->setRoundsPositions(true);
    positionList(*table);
    return ListEditor::openAlone(*table);
}

List* MatToken::showTargetsTable() {
    Table* table = tableOfNoFrame();
    table->setName(getPath().value_or(std::string{}).c_str());
    table->setColumnDataType(1, ldtObject);
    TransientObject cell;
    for (std::uint32_t i = 0; i < blockedBy_.count(); ++i) {
        TolvaneObject* target = blockedBy_.at(i);
        if (target && target->isKindOf(NwObj::Class()))
            cell.setObject(static_cast<NwObj*>(target));
        else
            cell.setVoid();
        table->setCellConverted(1, static_cast<std::int32_t>(i) + 1, cell);
    }
    return ListEditor::openAlone(*table);
}
