/*
 * Holds what the kinds of creation parameters share: the four-character header, the material flags
 * and texts, tolerant comparison, and the choice of class when a property is read. Reading starts
 * from the first letter, which selects a class whose constructor first runs the base constructor
 * and then reads its own fields from where that stopped. Writing goes the other way, with the
 * header first and the derived class's writeFields after it. Malformed text is reported by
 * exception, which readGraphicCreationParameters turns into a null result.
 */
#include "Korvant3D/scene/GraphicCreationParameters.h"

#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/ExclusionAreaCreationParameters.h"
#include "Korvant3D/scene/FactoryWallsCreationParameters.h"
#include "Korvant3D/scene/FenceCreationParameters.h"
#include "Korvant3D/scene/PlatformCreationParameters.h"
#include "Korvant3D/scene/RackCreationParameters.h"
#include "Korvant3D/scene/StairsCreationParameters.h"
#include "platform/jt/JtStdException.h"

#include <algorithm>

namespace {

constexpr std::int32_t readErrorCode = 5;
constexpr const char* baseReaderName =
    "__cdecl GraphicCreationParameters::GraphicCreationParameters("
    "const unsigned short *&)";
constexpr const char* separatorCondition = "string && (*string == L';')";

// The constructor moves the pointer it is given, which here is this function's own copy, so the
// caller's stays at the kind letter.
template <class Kind> JtRef<GraphicCreationParameters> readKind(const char16_t* text) {
    return JtRef<GraphicCreationParameters>(new Kind(text));
}

} // namespace

// Each character is looked at after the one before it proved not to be the terminator, so short
// text such as "F;" fails without a read past its end. For "W;A;" followed by fields, the pointer
// is left on the first field for the derived constructor.
GraphicCreationParameters::GraphicCreationParameters(const char16_t*& text) {
    require(text != nullptr, baseReaderName, "string");
    m_kind = text[0];
    require(m_kind != 0 && text[1] == u';', baseReaderName, separatorCondition);
    m_version = text[2];
    require(m_version != 0 && text[3] == u';', baseReaderName, separatorCondition);
    text += 4;
}

void GraphicCreationParameters::writeText(std::u16string& text) const {
    text.clear();
    text.push_back(m_kind);
    text.push_back(u';');
    text.push_back(m_version);
    text.push_back(u';');
    writeFields(text);
}

JtRef<JtStringPropAtom> GraphicCreationParameters::makePropertyAtom() const {
    std::u16string text;
    writeText(text);
    return JtRef<JtStringPropAtom>(new JtStringPropAtom(JtString(std::move(text))));
}

void GraphicCreationParameters::fail(const char* function, const char* condition) {
    throw Jt::StdException(function, condition, readErrorCode);
}

// Slots must be listed in the order of their texts, and those with a clear bit are left untouched.
// With flags 0b101, slot 0 is read with a place for the remainder because bit 2 is still to come,
// slot 1 is skipped, and slot 2 is read without one.
void GraphicCreationParameters::readMaterials(const std::u16string& texts, std::uint32_t flags,
                                              std::initializer_list<MaterialBit> slots) {
    std::u16string text = texts;
    std::u16string rest;
    for (const MaterialBit* slot = slots.begin(); slot != slots.end(); ++slot) {
        if (!(flags & (1u << slot->bit)))
            continue;
        const bool laterMaterial = std::any_of(slot + 1, slots.end(), [&](const MaterialBit& b) {
            return (flags & (1u << b.bit)) != 0;
        });
        *slot->slot = MaterialParameters::readText(text, laterMaterial ? &rest : nullptr);
        text.swap(rest);
    }
}

std::uint32_t
GraphicCreationParameters::materialFlags(std::initializer_list<const MaterialSlot*> slots) {
    std::uint32_t flags = 0;
    std::uint32_t bit = 1;
    for (const MaterialSlot* slot : slots) {
        if (slot->has_value())
            flags |= bit;
        // Empty slots move the bit on too, so a slot's bit depends on its place alone: a second
        // slot filled by itself gives 2.
        bit <<= 1;
    }
    return flags;
}

void GraphicCreationParameters::writeMaterials(std::u16string& text,
                                               std::initializer_list<const MaterialSlot*> slots) {
    for (const MaterialSlot* slot : slots)
        if (slot->has_value())
            (*slot)->writeText(text);
}

bool GraphicCreationParameters::isSameMaterial(const MaterialSlot& a, const MaterialSlot& b) {
    if (a.has_value() != b.has_value())
        return false;
    // Both are filled or both empty by now, so b can be dereferenced whenever a holds a value.
    return !a || a->isEqual(*b);
}

// Compares the distance between the two lists as a whole, which must stay below 1e-6. One value
// off by 1e-7 still counts as equal (1e-14), one off by 1e-5 does not (1e-10), and a NaN makes the
// lists differ.
bool GraphicCreationParameters::isSameMeasurement(std::span<const double> a,
                                                  std::span<const double> b) {
    double squaredLength = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        squaredLength += (a[i] - b[i]) * (a[i] - b[i]);
    return a.size() == b.size() && squaredLength < 1e-12;
}

JtRef<GraphicCreationParameters>
readGraphicCreationParameters(const JtPropAtom* value, std::optional<Jt::StdException>* failure) {
    if (!value || value->type() != JtStringPropAtom::classType())
        return nullptr;
    const JtString& string = static_cast<const JtStringPropAtom*>(value)->value();
    if (string.isEmpty())
        return nullptr;
    const char16_t* text = string.getConstPtr();
    try {
        switch (text[0]) {
        case u'B':
            return readKind<BoxCreationParameters>(text);
        case u'E':
            return readKind<ExclusionAreaCreationParameters>(text);
        case u'F':
            return readKind<FenceCreationParameters>(text);
        case u'P':
            return readKind<PlatformCreationParameters>(text);
        case u'R':
            return readKind<RackCreationParameters>(text);
        case u'S':
            return readKind<StairsCreationParameters>(text);
        case u'W':
            return readKind<FactoryWallsCreationParameters>(text);
        default:
            return nullptr;
        }
    } catch (const Jt::StdException& error) {
        // Filled for malformed text of a known kind alone; the other null results leave it as the
        // caller passed it.
        if (failure)
            failure->emplace(error);
        return nullptr;
    }
}
