/*
 * Turns labels, attributes, paths, times and measured quantities into the text of a printed
 * description. The value helpers only return strings; print alone touches the printer, joining a
 * label with a finished value. Lengths, speeds and accelerations share one conversion, which asks
 * for the unit in effect at each call, so a changed unit setting shows in the next line made.
 * Nothing is kept between calls.
 */
#include "KorvantCore/startup/DescriptionRow.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdio>

namespace {

constexpr std::size_t describedValueLimit = 255;
// Smaller than the plain limit because the five characters of " (?) " may follow the cut value.
constexpr std::size_t objectValueLimit = 251;

// The value, given in SI units, in the unit, immediately followed by the unit's name.
std::string inDescribedUnit(double value, const PredestSettings::Unit& unit) {
    // The factor is the number of SI units in one unit: 1500 with a factor of 1000 gives 1.5. A
    // factor of zero or less is not divided by, and the number stays as it is.
    return DescriptionLines::realText(unit.factor > 0 ? value / unit.factor : value) + unit.name;
}

} // namespace

DescribedValue DescribedValue::frontRear(bool front, bool frontInherited, bool rear,
                                         bool rearInherited) {
    std::string text = front ? "true" : "false";
    if (frontInherited) {
        text += DocumentationPrinter::inheritedMark;
    }
    // Only the front's mark is put into the text; the rear's goes along as the inherited flag,
    // because it belongs at the end, where the printer sets it.
    text += rear ? "/ True" : "/ False";
    return of(std::move(text), rearInherited);
}

std::string DescriptionLabel::labelText() const {
    switch (form) {
    case text:
        return DocumentationPrinter::labelText(number);
    case textWithColon:
        return DocumentationPrinter::labelWithColon(number);
    case keyword:
        return std::string(ClassKeywords::text(number));
    case keywordWithColon:
        return std::string(ClassKeywords::text(number)) + ":";
    case literal:
        break;
    }
    return literalText;
}

void DescriptionLines::print(DocumentationPrinter& printer, const DescriptionLabel& label,
                             const DescribedValue& value) {
    const std::string text = std::string(label.indent) + label.labelText();
    if (!value.labelOnly) {
        printer.printLabelLine(text, value.text, value.inherited);
        return;
    }
    printer.printUtf8Piece(text.c_str());
    printer.newLine();
}

std::string DescriptionLines::typedValueLine(const FreeAttr& attribute, const NwObj& holder) {
    const std::uint32_t type = attribute.type();
    const char constant =
        (attribute.flags() & (FreeAttr::ownName | FreeAttr::ownType)) != 0 ? 'C' : ' ';
    char line[640];
    // Tested before the value range below, so these types are listed by name and type without a
    // value. Both range tests depend on the numeric order of the type constants.
    if ((type >= FreeAttr::typeTable && type <= FreeAttr::typeQueue) ||
        type == FreeAttr::typeMethod) {
        std::snprintf(line, sizeof line, "%20s (%s) %c", attribute.nameText(),
                      FreeAttr::typeName(type), constant);
    } else if (type >= FreeAttr::typeBoolean && type <= FreeAttr::typeRandTime) {
        std::string value = attribute.asString();
        if (type == FreeAttr::typeObject) {
            // Resolving reads the holder's frame only.
            const PathVar* path = attribute.objectPath();
            const bool leadsSomewhere =
                path && path->resolveObject(const_cast<NwObj*>(&holder)) != nullptr;
            // Cut first, then marked, so that a long path cannot push the mark out. An attribute
            // without a path is marked too.
            value = value.substr(0, objectValueLimit) + (leadsSomewhere ? "" : " (?) ");
        } else {
            value = value.substr(0, describedValueLimit);
        }
        std::snprintf(line, sizeof line, "%20s=%s (%s) %c %s", attribute.nameText(), value.c_str(),
                      FreeAttr::typeName(type), constant,
                      (attribute.flags() & FreeAttr::ownValue) != 0 ? "ni" : "i");
    } else {
        std::snprintf(line, sizeof line, "%20s: %20s", attribute.nameText(), "Unknown Type!");
    }
    const std::string text(line);
    const std::size_t first = text.find_first_not_of(' ');
    // substr would throw for npos, hence the test.
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string DescriptionLines::pathText(const PathVar* path) {
    if (!path) {
        return {};
    }
    return path->getPath().value_or(std::string()).substr(0, describedValueLimit);
}

std::string DescriptionLines::timeText(const DistributedTime& time) {
    char text[describedValueLimit + 1];
    time.printOn(text, sizeof text);
    return text;
}

std::string DescriptionLines::lengthText(double metres) {
    return inDescribedUnit(metres, PredestSettings::lengthUnitInEffect());
}

std::string DescriptionLines::speedText(double metresPerSecond) {
    return inDescribedUnit(metresPerSecond, PredestSettings::speedUnitInEffect());
}

std::string DescriptionLines::accelerationText(double metresPerSecondSquared) {
    return inDescribedUnit(metresPerSecondSquared, PredestSettings::accelerationUnitInEffect());
}

std::string DescriptionLines::realText(double value) {
    char text[32];
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3. The longest
    // results, such as -1.23456789012345e+308, take 22 characters and fit the buffer.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}
