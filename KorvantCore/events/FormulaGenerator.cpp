#include "KorvantCore/events/FormulaGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>
#include <string>

namespace {

namespace FormulaMember {
enum Id : std::int32_t { formula = 1, setParam = 2 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(formula, "Formula", english, dtString).writable(),
    member(formula, "Formel", german, dtString).writable(),
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtString}, 2).help("Type:string, Formula:string"),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtString}, 2).help("Type:string, Formula:string"),
    endOfRows(FormulaGenerator::members),
};
// clang-format on
} // namespace FormulaMember

constexpr std::size_t longestPrintedFormula = 511;

} // namespace

constinit MemberTable FormulaGenerator::members("FormulaGenerator", FormulaMember::rows);

FormulaGenerator::FormulaGenerator() : formula_(TransientObject::kindReal) {}

bool FormulaGenerator::setText(const char* text) {
    formula_.setText(text);
    if (!formula_.hasText())
        return false;
    formula_.compile();
    return formula_.isCompiled();
}

void FormulaGenerator::printParameters(std::string& text) const {
    text += std::string(formula_.text()).substr(0, longestPrintedFormula);
}

int FormulaGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    const bool compiled = setText(cursor);
    cursor = nullptr;
    return compiled ? DistributionMessages::none : DistributionMessages::formulaFailed;
}

void FormulaGenerator::readFrom(ObjFileReader& reader) {
    setText(reader.readString());
}

void FormulaGenerator::writeTo(ObjFileWriter& writer) const {
    writer.writeString(formula_.hasText() ? formula_.text() : nullptr);
}

double FormulaGenerator::draw(RandomStream&, DrawContext& context, OLObject* unit) {
    auto* drawing = dynamic_cast<NwObj*>(context.object);
    NwObj* location = drawing ? drawing->getLocation() : nullptr;
    const TransientObject* result =
        Formula::evaluate(formula_, location, drawing, dynamic_cast<TolvaneObject*>(unit));
    if (!result) {
        if (!Formula::lastEvaluationError().empty())
            context.raise(DistributionMessages::formulaFailed, Formula::lastEvaluationError());
        return 0;
    }
    const std::uint8_t kind = result->getKind();
    if (kind == TransientObject::kindInteger)
        return result->getInteger();
    if (TransientObject::isNumberKind(kind) || TransientObject::isDateKind(kind))
        return result->getNumber();
    return 0;
}

bool FormulaGenerator::setFromLanguage(MemberAccess& access, OLObject*) {
    bool checked = false;
    const MemberRow* row = findMember(members, access, checked);
    if (!row)
        return false;
    if (checked)
        setText(access.assigned->getString());
    return true;
}

void FormulaGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id == FormulaMember::formula)
        access.result->setString(formula_.text());
    else
        setText(access.arguments[1]->getString());
}

std::size_t FormulaGenerator::memUsage() const {
    return formula_.memUsage() + 16;
}

bool FormulaGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const Formula& theirs = static_cast<const FormulaGenerator&>(other).formula_;
    return theirs.hasText() == formula_.hasText() &&
           std::strcmp(theirs.text(), formula_.text()) == 0;
}
