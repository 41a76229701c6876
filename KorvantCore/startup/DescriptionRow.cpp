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

} // namespace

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

std::string DescriptionLines::typedValueLine(const FreeAttr& attribute) {
    const std::uint32_t type = attribute.type();
    const char constant =
        (attribute.flags() & (FreeAttr::ownName | FreeAttr::ownType)) != 0 ? 'C' : ' ';
    char line[640];
    if ((type >= FreeAttr::typeTable && type <= FreeAttr::typeQueue) ||
        type == FreeAttr::typeMethod) {
        std::snprintf(line, sizeof line, "%20s (%s) %c", attribute.nameText(),
                      FreeAttr::typeName(type), constant);
    } else if (type >= FreeAttr::typeBoolean && type <= FreeAttr::typeRandTime) {
        const std::string value = attribute.asString().substr(0, describedValueLimit);
        std::snprintf(line, sizeof line, "%20s=%s (%s) %c %s", attribute.nameText(), value.c_str(),
                      FreeAttr::typeName(type), constant,
                      (attribute.flags() & FreeAttr::ownValue) != 0 ? "ni" : "i");
    } else {
        std::snprintf(line, sizeof line, "%20s: %20s", attribute.nameText(), "Unknown Type!");
    }
    const std::string text(line);
    const std::size_t first = text.find_first_not_of(' ');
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
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    return realText(unit.factor > 0 ? metres / unit.factor : metres) + unit.name;
}

std::string DescriptionLines::realText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}
