// A printed description as data: each line a label and the function that gives its value for
// the object, or nothing when the line does not apply to it. One routine prints every class's
// rows, so the classes only say what they print.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

class DistributedTime;
class DocumentationPrinter;
class FreeAttr;
class NwObj;
class PathVar;

struct DescribedValue {
    std::string text;
    // The value comes from the object's origin.
    bool inherited = false;
    // The label stands on a line of its own, without a value column.
    bool labelOnly = false;

    static DescribedValue of(std::string text, bool inherited = false) {
        return {std::move(text), inherited, false};
    }
    static DescribedValue truth(bool value, bool inherited = false) {
        return {value ? "true" : "false", inherited, false};
    }
    static DescribedValue alone() { return {{}, false, true}; }
    // Whether a control runs for a unit's front and for its rear, "true/ False", each part
    // with its own mark.
    static DescribedValue frontRear(bool front, bool frontInherited, bool rear, bool rearInherited);
};

struct DescriptionLabel {
    enum Form : std::uint8_t {
        text,             // the core's text of the number
        textWithColon,    // the same with ":" unless it ends with one
        keyword,          // the keyword's text in the model's language
        keywordWithColon, // the same followed by ":"
        literal,          // the label as written
    };
    Form form;
    std::uint32_t number = 0;
    const char* literalText = "";
    // Printed before the label: blanks that place it under the line above.
    const char* indent = "";

    std::string labelText() const;
};

template <class Object> struct DescriptionRow {
    DescriptionLabel label;
    std::optional<DescribedValue> (*value)(const Object&);
};

class KORVANT_CORE_API DescriptionLines {
public:
    // The label at the current position, the value at the value column with its mark, a new
    // line; a label alone gets its own line.
    static void print(DocumentationPrinter& printer, const DescriptionLabel& label,
                      const DescribedValue& value);

    template <class Object>
    static void print(DocumentationPrinter& printer, const Object& object,
                      std::span<const DescriptionRow<Object>> rows) {
        for (const DescriptionRow<Object>& row : rows) {
            if (const std::optional<DescribedValue> value = row.value(object)) {
                print(printer, row.label, *value);
            }
        }
    }

    // An attribute as one line: name, value, type and its flags ("C" for an own name or type,
    // "ni" for an own value, else "i"), freed of its leading blanks. An object value whose
    // path, seen from the holder, leads to no object is marked " (?) ".
    static std::string typedValueLine(const FreeAttr& attribute, const NwObj& holder);
    // A method's or object's path, at most 255 bytes; empty for none.
    static std::string pathText(const PathVar* path);
    // A length in metres as the value in the length unit in effect and the unit's name.
    static std::string lengthText(double metres);
    // A speed or acceleration likewise in the unit in effect.
    static std::string speedText(double metresPerSecond);
    static std::string accelerationText(double metresPerSecondSquared);
    // A real as "%.15g" writes it.
    static std::string realText(double value);
    // A distributed time: its time text and its distribution.
    static std::string timeText(const DistributedTime& time);
};
