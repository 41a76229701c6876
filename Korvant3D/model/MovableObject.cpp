#include "Korvant3D/model/MovableObject.h"

#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_GraphicSettings.h"
#include "Korvant3D/model/MUGraphicFitting.h"
#include "Korvant3D/model/MUGraphicMeasure.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/TokenMeasurements.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

XQHRuntimeClass MovableObject::myClass{&GraphObject::myClass, 0, 0, "MovableObject",
                                       sizeof(MovableObject)};
const std::int32_t MovableObject::classNumber = ++uniqueClassIdCounter;

namespace {

const MetaClassInitializer movableObjectRecord(&MovableObject::myClass);

constexpr int movableAttributeKinds[] = {kindMaterial, kindBool};
constexpr const char* movableAttributeNames[] = {"AutographicMaterial", "ScaleAutomatically"};
constexpr int movableAttributeCount = static_cast<int>(std::size(movableAttributeKinds));
static_assert(std::size(movableAttributeNames) == std::size(movableAttributeKinds));

const bool movableAttributeNamesRegistered =
    (AttributeNames::registerNames(MovableObject::classNumber, movableAttributeNames,
                                   MovableObject::autographicMaterialAttribute,
                                   movableAttributeCount),
     true);

// Valid until the next instance path is built, as the dotted paths are.
std::string instancePathBuffer;

} // namespace

MovableObject::MovableObject(GraphObject* parent, GraphObject* origin, int mode)
    : GraphObject(parent, origin, mode) {
    declareAttributes(classNumber, autographicMaterialAttribute, movableAttributeKinds,
                      movableAttributeCount, origin, mode);
}

// MU instances.

MovableObject::~MovableObject() {
    AnimationContexts::unregisterUnit(*this);
    leaveInstanceTable();
}

MovableObject* MovableObject::instanceClass() const {
    GraphObject* origin = originLink();
    if (!hasRealOrigin() || !origin->isKindOf(MovableObject::myClass))
        return nullptr;
    return static_cast<MovableObject*>(origin);
}

MovableInstanceTable& MovableObject::ownInstanceTable() {
    if (!instanceTable_)
        instanceTable_ = std::make_unique<MovableInstanceTable>();
    return *instanceTable_;
}

void MovableObject::leaveInstanceTable() {
    MovableObject* owner = instanceClass();
    if (owner && owner->instanceTable_ && instanceNumber_ > 0)
        owner->instanceTable_->remove(instanceNumber_, this);
}

void MovableObject::assignInstanceNumber() {
    MovableObject* owner = instanceClass();
    if (!owner)
        return;
    MovableInstanceTable& table = owner->ownInstanceTable();
    if (instanceNumber_ > 0) {
        const MovableObject* holder = table.instance(instanceNumber_);
        if (!holder || holder == this) {
            table.enter(instanceNumber_, this);
            return;
        }
    }
    instanceNumber_ = table.highestNumber() + 1;
    table.enter(instanceNumber_, this);
}

void MovableObject::registerInstance(int number) {
    MovableObject* owner = instanceClass();
    if (!owner)
        return;
    leaveInstanceTable();
    owner->ownInstanceTable().enter(number, this);
    instanceNumber_ = number;
}

void MovableObject::placeInstance(GraphObject* newParent, MovableObject* instance,
                                  NwObj* coreObject, const char* name, int number) {
    if (!newParent || !instance)
        return;
    // Already there it goes to the end, as the newest child.
    if (instance->parent() == newParent)
        newParent->removeChild(instance);
    newParent->addChild(instance, 1);
    instance->setName(name);
    instance->assignInstanceNumber();
    for (GraphObject* child = instance->firstChild(); child; child = child->nextSibling())
        if (child->isKindOf(MovableObject::myClass))
            static_cast<MovableObject*>(child)->assignInstanceNumber();
    instance->registerInstance(number);
    instance->setFlag(createdWithObject, false);
    instance->linkCoreObject(coreObject, false);
}

// Graphic sizes.

void MovableObject::attributeChanged(Attribute* attribute, const void* source) {
    if (!attribute || attribute->index() != graphicSettingsAttribute) {
        GraphObject::attributeChanged(attribute, source);
        return;
    }
    Attribute_GraphicSettings* own = MUGraphicMeasure::graphicSettings(*this);
    Attribute_GraphicSettings* classBox =
        hasRealOrigin() ? MUGraphicMeasure::graphicSettings(*originLink()) : nullptr;
    if (own && own->hasFlag(Attribute::owned) && !own->value().isStale() && classBox &&
        classBox->value().isStale()) {
        // The class's record is the one of the nearest origin that owns it.
        classBox->storeBox({});
        GraphObject::attributeChanged(attribute, source);
        MUGraphicFitting::fitGraphicToMUSize(*this);
        MUGraphicMeasure::markGraphicBoxStale(*this);
        return;
    }
    if (own && own->value().isMeasured())
        own->storeBox({});
    GraphObject::attributeChanged(attribute, source);
}

// Animation.

void MovableObject::unlinkCoreObject() {
    AnimationContexts::unregisterUnit(*this);
    GraphObject::unlinkCoreObject();
}

// Paths of instances.
bool MovableObject::isPlacedInstance() const {
    return instanceClass() && parent() && !parent()->isKindOf(NwObjFolder3D::myClass);
}

const char* MovableObject::getPath() const {
    if (!isPlacedInstance())
        return GraphObject::getPath();
    instancePathBuffer = instanceClass()->getPath();
    if (instanceNumber_ > 0)
        instancePathBuffer.append(":").append(std::to_string(instanceNumber_));
    return instancePathBuffer.c_str();
}

GraphObject* MovableObject::findByPath(const char* path) {
    const char* colon = path && instanceTable_ ? std::strchr(path, ':') : nullptr;
    if (!colon || std::strchr(path, '.'))
        return GraphObject::findByPath(path);
    const char* digits = colon + 1;
    const char* end = digits + std::strlen(digits);
    int number = 0;
    const auto [stop, error] = std::from_chars(digits, end, number);
    if (error != std::errc() || stop == digits)
        return nullptr;
    return instanceTable_->instance(number);
}

void MovableObject::writeToStream(ObjFileWriter& writer) const {
    writer.writeKeyword(instanceNumberKeyword);
    writer.writeSpacedInt(instanceNumber_);
    GraphObject::writeToStream(writer);
}

int MovableObject::readFromStream(ObjFileReader& reader) {
    if (std::string_view(reader.peekKeyword()) == instanceNumberKeyword) {
        reader.consumeKeyword();
        instanceNumber_ = reader.readInt();
    }
    return GraphObject::readFromStream(reader);
}

void MovableObject::addHeir(GraphObject* heir) {
    GraphObject::addHeir(heir);
    if (engineMode == engineModeNormal || !heir || !heir->isKindOf(MovableObject::myClass))
        return;
    auto* instance = static_cast<MovableObject*>(heir);
    if (instance->instanceClass() == this && instance->isPlacedInstance())
        instance->assignInstanceNumber();
}

// Attaching units.
namespace {

// Per side code, each axis's offset as (constant + factor × booking fraction) × extent.
struct AttachmentTerms {
    double xConstant, xFactor, yConstant, yFactor, zConstant, zFactor;
};

constexpr std::array<AttachmentTerms, 13> attachmentTerms{{{0, 0, 0, 0, 0, 0},
                                                           {0, 0, 0, 0, 0, 0},
                                                           {0, -1, 0, 0, 0, 0},
                                                           {0, 0, 0, 1, 0, 0},
                                                           {0, 0, -1, 1, 0, 0},
                                                           {1, -1, 0, 0, 0, 0},
                                                           {0, 0, 0, 0, -1, 1},
                                                           {0, -1, 0, 0, 0, 1},
                                                           {0, 0, 0, 1, 0, 1},
                                                           {0, 0, -1, 1, 0, 1},
                                                           {1, -1, 0, 0, 0, 1},
                                                           {0, 0, 0, 0, 0, 1},
                                                           {0.5, -1, -0.5, 1, 0, 1}}};

} // namespace

DCoordinate3d MovableObject::muAttachmentOffset(const TokenMeasurements& measures, int side) {
    if (side < 0 || side >= static_cast<int>(attachmentTerms.size()))
        return {};
    const AttachmentTerms& t = attachmentTerms[static_cast<std::size_t>(side)];
    return {(t.xConstant + t.xFactor * measures.bookPntLRel) * measures.length,
            (t.yConstant + t.yFactor * measures.bookPntWRel) * measures.width,
            (t.zConstant + t.zFactor * measures.bookPntHRel) * measures.height};
}

DCoordinate3d MovableObject::muAttachmentOffset(NwObj* coreUnit, int side) {
    const TokenMeasurements* measures = VantrixAPI::getMUMeasurements(coreUnit);
    return measures ? muAttachmentOffset(*measures, side) : DCoordinate3d{};
}

// Settings of units.

int MovableObject::lookupAttributeIndex(const char* name) const {
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(movableAttributeNames, autographicMaterialAttribute, movableAttributeCount);
        return built;
    }();
    const int own = index.find(name);
    return own >= 0 ? own : GraphObject::lookupAttributeIndex(name);
}
