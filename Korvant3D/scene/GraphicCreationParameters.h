// The parameters a parametric primitive's graphic is generated from, kept as text in a property
// of the generated node so that the graphic can be generated again and the parameters shown
// again. The text is one line: the kind letter, ";", the version letter, ";", then the kind's
// fields separated by ";". Parameter objects do not change once made; an edit makes a new one.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/MaterialParameters.h"
#include "platform/jt/JtProperty.h"
#include "platform/jt/JtRefCounted.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

namespace Jt {
class StdException;
}

class KORVANT_3D_API GraphicCreationParameters : public JtRefCounted {
public:
    using MaterialSlot = std::optional<MaterialParameters>;

    char16_t kind() const { return m_kind; }
    char16_t version() const { return m_version; }

    // The whole text, always in the kind's current version; `text` is replaced.
    void writeText(std::u16string& text) const;
    // A new string atom holding the text.
    JtRef<JtStringPropAtom> makePropertyAtom() const;

protected:
    GraphicCreationParameters(char16_t kind, char16_t version) : m_version(version), m_kind(kind) {}
    // Reads the kind letter and the version letter, each followed by ";", and moves the text
    // past them. Throws Jt::StdException for text of another form.
    explicit GraphicCreationParameters(const char16_t*& text);
    ~GraphicCreationParameters() override = default;

    // The fields behind the version letter's ";".
    virtual void writeFields(std::u16string& text) const = 0;

    void setVersion(char16_t version) { m_version = version; }

    // Reading errors of the kinds' text constructors.
    [[noreturn]] static void fail(const char* function, const char* condition);
    static void require(bool holds, const char* function, const char* condition) {
        if (!holds)
            fail(function, condition);
    }
    // Whether a kind's fields were all read: every conversion, or all but the trailing material
    // texts when the flag word names no material (then the text ends behind the flag word).
    static bool allFieldsRead(int converted, int conversions, std::uint32_t flags,
                              std::uint32_t materialBits) {
        return converted == conversions ||
               (converted == conversions - 1 && (flags & materialBits) == 0);
    }

    struct MaterialBit {
        int bit;
        MaterialSlot* slot;
    };
    // The materials whose bits are set, read in bit order from the material texts.
    static void readMaterials(const std::u16string& texts, std::uint32_t flags,
                              std::initializer_list<MaterialBit> slots);
    // Bit i set for each present material of slot i.
    static std::uint32_t materialFlags(std::initializer_list<const MaterialSlot*> slots);
    // ";" and the text of each present material, in slot order.
    static void writeMaterials(std::u16string& text,
                               std::initializer_list<const MaterialSlot*> slots);
    // Both absent, or both present and alike.
    static bool isSameMaterial(const MaterialSlot& a, const MaterialSlot& b);
    // The squared length of the difference below 1e-12.
    static bool isSameMeasurement(std::span<const double> a, std::span<const double> b);

private:
    char16_t m_version;
    char16_t m_kind;
};

// The parameters a string atom holds, with one reference for the caller; null for a value that
// is no string atom, an empty text, an unknown kind letter or a text the kind's reader refuses
// (the refusal then goes to `failure` when given).
KORVANT_3D_API JtRef<GraphicCreationParameters>
readGraphicCreationParameters(const JtPropAtom* value,
                              std::optional<Jt::StdException>* failure = nullptr);
