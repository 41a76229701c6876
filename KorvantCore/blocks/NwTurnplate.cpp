#include "KorvantCore/blocks/NwTurnplate.h"

#include "KorvantCore/blocks/AttributeKindList.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_TurnplateLine.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolyCurvePointArray.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/MemberValueNames.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/ControlInUse.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

XQHRuntimeClass NwTurnplate::myXQHRuntimeClass = {&NwPolyNode::myXQHRuntimeClass, 0, 0,
                                                  "NwTurnplate", sizeof(NwTurnplate)};
std::int32_t NwTurnplate::classNumber = 0;
const ClassFactory::Registration NwTurnplate::factory = {
    "NwTurnplate", "NwTurnplate",
    [](int mode) -> NwObj* { return new NwTurnplate(nullptr, mode); }};

NwTurnplate::NwTurnplate(NwTurnplate* templateObject, int mode)
    : FramedBlock(templateObject, mode) {
    if (templateObject) {
        if (mode == modeNewClass)
            own_ = allOwnValues;
        else if (mode == modeDuplicate || mode == modeCopy)
            own_ = templateObject->own_;
        else
            own_ = 0;
        strategy_ = templateObject->strategy_;
        attributeType_ = templateObject->attributeType_;
        angle_ = templateObject->angle_;
        attributes_ = templateObject->attributes_;
        if (ownsValue(ownAttributeList) && attributes_)
            attributes_ = new MUAttributeList(*attributes_);
        strategyCtrl_ = templateObject->strategyCtrl_;
        if (ownsValue(ownStrategyCtrl) && strategyCtrl_)
            strategyCtrl_ = PathVar::createCopy(*strategyCtrl_);
        return;
    }
    if (mode == modeCopy) {
        own_ = 0;
        return;
    }
    SingleCarrier& station = BlockFrame::buildStation(
        *this, std::make_unique<PE_TurnplateLine>(nullptr), 1, ClassKeywords::turnplateName);
    station.setResourceType(UnitStatistics::transport, true);
    attributes_ = new MUAttributeList;
}

NwTurnplate::~NwTurnplate() {
    freeOwnList();
    freeOwnControl();
}

void NwTurnplate::freeOwnControl() {
    if (ownsValue(ownStrategyCtrl))
        PathVar::destroy(strategyCtrl_);
    strategyCtrl_ = nullptr;
}

void NwTurnplate::freeOwnList() {
    if (ownsValue(ownAttributeList))
        delete attributes_;
    attributes_ = nullptr;
}

void NwTurnplate::makeListOwn() {
    if (ownsValue(ownAttributeList) && attributes_)
        return;
    attributes_ = attributes_ ? new MUAttributeList(*attributes_) : new MUAttributeList;
    own_ |= ownAttributeList;
}

void NwTurnplate::takeCopyOfList(const MUAttributeList& list) {
    auto* copy = new MUAttributeList(list);
    freeOwnList();
    attributes_ = copy;
    own_ |= ownAttributeList;
    propagateToDerivatives();
}

void NwTurnplate::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    if (fromSource) {
        const auto* other = source && source->getClass() == Class()
                                ? static_cast<const NwTurnplate*>(source)
                                : nullptr;
        if (other && other->attributes_ && !(attributes_ && *attributes_ == *other->attributes_))
            takeCopyOfList(*other->attributes_);
    } else if (!ownsValue(ownAttributeList)) {
        // The nearest origin that owns its list decides.
        for (const NwObj* above = origin(); above && above != source; above = above->origin()) {
            if (above->getClass() != Class())
                break;
            const auto* plate = static_cast<const NwTurnplate*>(above);
            if (!plate->ownsValue(ownAttributeList))
                continue;
            if (plate->attributes_)
                takeCopyOfList(*plate->attributes_);
            break;
        }
    }
    NwPolyNode::copyMemberValuesFrom(source, list, fromSource);
}

const XQHRuntimeClass* NwTurnplate::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwTurnplate::cloneObject(int mode) {
    return new NwTurnplate(this, mode);
}

std::size_t NwTurnplate::memUsage() const {
    std::size_t bytes = NwPolyNode::memUsage() - sizeof(NwPolyNode) + sizeof(NwTurnplate);
    if (ownsValue(ownAttributeList) && attributes_)
        bytes += attributes_->memUsage();
    return bytes;
}

PE_TurnplateLine* NwTurnplate::element() const {
    return static_cast<PE_TurnplateLine*>(
        BlockFrame::stationElement(*this, PE_TurnplateLine::Class()));
}

std::int32_t NwTurnplate::roundToQuarter(std::int32_t degrees) {
    const std::int32_t rest = degrees % 90;
    if (rest == 0)
        return degrees;
    if (std::abs(rest) < 45)
        return degrees - rest;
    return degrees <= 0 ? degrees - rest - 90 : degrees + 90 - rest;
}

bool NwTurnplate::chooseTargetAngle(MatToken& unit) {
    std::int32_t degrees = angle_;
    const std::int32_t rows = attributes_ ? attributes_->count() : 0;
    if (strategy_ == byAttribute) {
        for (std::int32_t i = 0; i < rows; ++i)
            if (attributes_->rowMatches(i, unit)) {
                degrees = attributes_->at(i).successor;
                break;
            }
    } else if (strategy_ == byControl && strategyCtrl_ && !strategyCtrl_->isVoid()) {
        if (MethodCore* core = strategyCtrl_->resolveMethod(location(), this)) {
            TransientObject* result =
                Interpreter::runUntilReturn(Interpreter::pushSynchronousCall(*core, this, &unit));
            if (result)
                TransientObject::recycle(result);
        } else {
            const std::string path = strategyCtrl_->getPath().value_or("");
            const std::string own = getPath().value_or("");
            ResMessage::loadUtf8With3(
                missingMethodMessage,
                MsgArg::fromString(ResMessage::load(rotationControlText).formatUtf8()),
                MsgArg::fromString(path.c_str()), MsgArg::fromString(own.c_str()))
                .reportErrorUtf8();
        }
        return false;
    } else if (strategy_ == byName) {
        for (std::int32_t i = 0; i < rows; ++i) {
            const TransientObject& name = *attributes_->at(i).value;
            if (name.getKind() == TransientObject::kindString &&
                compareNamesNoCase(unit.getName(), name.getString()) == 0) {
                degrees = attributes_->at(i).successor;
                break;
            }
        }
    }
    if (PE_TurnplateLine* plate = element())
        plate->setTargetAngle(degrees * std::numbers::pi / 180);
    return true;
}

void NwTurnplate::closeRotationInterval(EventCtl* controller) {
    if (!controller)
        return;
    if (rotationBegin_ != -1) {
        rotationTime_ += controller->absoluteTime() - rotationBegin_;
        rotationBegin_ = -1;
    }
    if (MatCarrier* station = MatCarrier::carrierOf(this))
        station->updateState(controller->absoluteTime());
}

double NwTurnplate::rotationLoadedTime() const {
    EventCtl* controller = getEventCtl();
    if (rotationBegin_ == -1 || !controller)
        return rotationTime_;
    return rotationTime_ + controller->absoluteTime() - rotationBegin_;
}

std::optional<NwObj::Pair> NwTurnplate::turningPoint() const {
    const PolyCurve* line = curve();
    if (!line || line->points().size() < 2)
        return std::nullopt;
    const auto& first = line->points()[0].coord;
    const auto& second = line->points()[1].coord;
    return Pair{positionX() + static_cast<std::int32_t>(std::round((first.x + second.x) / 2)),
                positionY() + static_cast<std::int32_t>(std::round((first.y + second.y) / 2))};
}

DCoordinate3d NwTurnplate::rotationCenter() const {
    const PolyCurve* line = curve();
    if (!line || line->points().size() < 2)
        return NwPolyNode::rotationCenter();
    const DCoordinate3d& first = line->points()[0].coord;
    const DCoordinate3d& second = line->points()[1].coord;
    return {(first.x + second.x) / 2, (first.y + second.y) / 2, (first.z + second.z) / 2};
}

double NwTurnplate::rotationStepAngle() const {
    const PolyCurve* line = curve();
    if (!line || line->points().size() < 2)
        return 0;
    const DCoordinate3d& first = line->points()[0].coord;
    const DCoordinate3d& second = line->points()[1].coord;
    const double radius = std::hypot(second.x - first.x, second.y - first.y) / 2;
    return radius > 0 ? std::max(line->animationDivider(), 1) / radius : 0;
}

void NwTurnplate::drawTurnedBy(double angle) {
    if (!curve())
        return;
    turnBy(angle, false);
    invalidateCurveArea();
}

std::optional<NwObj::Rect> NwTurnplate::getIconRect(bool scaled) const {
    const std::optional<Pair> middle = turningPoint();
    if (!middle)
        return NwPolyNode::getIconRect(scaled);
    const auto& first = curve()->points()[0].coord;
    const auto& second = curve()->points()[1].coord;
    const auto side =
        static_cast<std::int32_t>(std::round(std::hypot(second.x - first.x, second.y - first.y)));
    const std::int32_t margin = std::max<std::int32_t>(curve()->penWidth(), 0) + iconRectMargin;
    return Rect{middle->first - side / 2 - margin, middle->second - side / 2 - margin,
                middle->first - side / 2 + side + margin + 1,
                middle->second - side / 2 + side + margin + 1};
}

double NwTurnplate::rotationLoadedPortion() const {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    const EventCtl* controller = getEventCtl();
    if (!station || !station->statistics() || !controller)
        return 0;
    const double period = controller->absoluteTime() - station->statistics()->start();
    return period > 0 ? rotationLoadedTime() / period : 0;
}

void NwTurnplate::resetStatistics(EventCtl& controller) {
    NwPolyNode::resetStatistics(controller);
    rotationTime_ = 0;
    rotationBegin_ = -1;
    const MatCarrier* station = MatCarrier::carrierOf(this);
    const PE_TurnplateLine* plate = element();
    if (station && station->statisticsOn() && plate && plate->isRotating() &&
        plate->unitCount() > 0)
        rotationBegin_ = controller.absoluteTime();
}

// Persistence

bool NwTurnplate::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwTurnplate");
    writePolyKeys(writer);
    if (!Node::writeTo(writer))
        return false;
    auto integer = [&](const char* keyword, std::int32_t value) {
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(value);
    };
    if (ownsValue(ownStrategyCtrl)) {
        integer("tp_anglectrl", strategyCtrl_ ? 1 : 0);
        if (strategyCtrl_)
            PathVar::writeTo(strategyCtrl_, writer);
    }
    if (ownsValue(ownStrategy))
        integer("tp_strategy", strategy_);
    if (ownsValue(ownAttributeType))
        integer("tp_attrType", attributeType_);
    if (ownsValue(ownAttributeList) && attributes_)
        attributes_->writeTo(writer, "tp_attrList");
    if (ownsValue(ownAngle))
        integer("tp_angle", angle_);
    if (rotationBegin_ != -1) {
        writer.writeKeyword("statRotationBegin");
        writer.writeSpacedDouble(rotationBegin_);
    }
    if (rotationTime_ != 0) {
        writer.writeKeyword("statRotationTime");
        writer.writeSpacedDouble(rotationTime_);
    }
    writer.endBlock();
    return true;
}

int NwTurnplate::readFrom(ObjFileReader& reader) {
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        return readPolyKey(reader, keyword) || readOwnKey(reader, keyword);
    });
}

bool NwTurnplate::readOwnKey(ObjFileReader& reader, const char* keyword) {
    static constexpr struct {
        const char* keyword;
        std::int32_t NwTurnplate::*field;
        OwnValue own;
    } integers[] = {{"tp_strategy", &NwTurnplate::strategy_, ownStrategy},
                    {"tp_attrType", &NwTurnplate::attributeType_, ownAttributeType},
                    {"tp_angle", &NwTurnplate::angle_, ownAngle}};
    for (const auto& entry : integers)
        if (std::strcmp(keyword, entry.keyword) == 0) {
            reader.consumeKeyword();
            this->*entry.field = reader.readInt();
            own_ |= entry.own;
            if (entry.field == &NwTurnplate::strategy_)
                BlockFrame::keepReadSettingInRange(*this, strategy_, byControl, fixedAngle,
                                                   keyword);
            return true;
        }
    if (std::strcmp(keyword, "tp_anglectrl") == 0) {
        reader.consumeKeyword();
        freeOwnControl();
        own_ |= ownStrategyCtrl;
        if (reader.readInt() != 0)
            strategyCtrl_ = PathVar::readNew(reader);
        return true;
    }
    if (std::strcmp(keyword, "tp_attrList") == 0) {
        reader.consumeKeyword();
        freeOwnList();
        attributes_ = new MUAttributeList;
        own_ |= ownAttributeList;
        attributes_->readFrom(reader);
        return true;
    }
    double NwTurnplate::*real =
        std::strcmp(keyword, "statRotationBegin") == 0  ? &NwTurnplate::rotationBegin_
        : std::strcmp(keyword, "statRotationTime") == 0 ? &NwTurnplate::rotationTime_
                                                        : nullptr;
    if (!real)
        return false;
    reader.consumeKeyword();
    this->*real = reader.readDouble();
    return true;
}

void NwTurnplate::relocate() {
    NwPolyNode::relocate();
    if (ownsValue(ownStrategyCtrl) && strategyCtrl_)
        strategyCtrl_->relocate();
}

// Inheritance

void NwTurnplate::notifyAttributeObservers(int phase) {
    NwPolyNode::notifyAttributeObservers(phase);
    if (PE_TurnplateLine* plate = element())
        plate->updateCurrentAngle(getEventCtl());
}

void NwTurnplate::getControlsState(std::uint64_t (&state)[2]) {
    NwPolyNode::getControlsState(state);
    if (controlInUse(strategyCtrl_))
        state[1] |= strategyCtrlInUse;
}

void NwTurnplate::takeOriginSettings(Node& originNode) {
    const auto& origin = static_cast<const NwTurnplate&>(originNode);
    if (!ownsValue(ownStrategy))
        strategy_ = origin.strategy_;
    if (!ownsValue(ownAttributeType))
        attributeType_ = origin.attributeType_;
    if (!ownsValue(ownAngle))
        angle_ = origin.angle_;
    if (!ownsValue(ownAttributeList))
        attributes_ = origin.attributes_;
    if (!ownsValue(ownStrategyCtrl))
        strategyCtrl_ = origin.strategyCtrl_;
}
