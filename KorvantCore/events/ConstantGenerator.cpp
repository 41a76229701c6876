/*
 * Holds one number, value_, which printing, parsing, the object file and the script members all
 * read or replace directly. Nothing is derived from it or cached beside it, so a new number takes
 * effect at the next draw.
 */
#include "KorvantCore/events/ConstantGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace ConstantMember {
// The English and German rows of a member share its id, so the code below never looks at the
// language.
enum Id : std::int32_t { setParam = 1, value = 2 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtReal}, 2),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtReal}, 2),
    member(value, "Value", english, dtReal).writable(),
    member(value, "Wert", german, dtReal).writable(),
    endOfRows(ConstantGenerator::members),
};
// clang-format on
} // namespace ConstantMember

constinit MemberTable ConstantGenerator::members("ConstantGenerator", ConstantMember::rows);

// With constinit the object is initialised before any constructor runs at start-up, so other
// static objects may already refer to it.
constinit ConstantGenerator sharedZeroGenerator;

void ConstantGenerator::printParameters(std::string& text) const {
    appendTime(text, value_);
}

int ConstantGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    value_ = timeField(cursor, 0);
    return DistributionMessages::none;
}

// The kinds are compared first because the cast is valid only for another constant.
bool ConstantGenerator::sameParameters(const TimeGenerator& other) const {
    return other.kindNumber() == kindNumber() &&
           static_cast<const ConstantGenerator&>(other).value_ == value_;
}

void ConstantGenerator::readFrom(ObjFileReader& reader) {
    value_ = reader.readDouble();
}

void ConstantGenerator::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedDouble(value_);
}

// Each id other than value is taken as setParam, whose number is argument 1, behind the type name
// in argument 0.
void ConstantGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id == ConstantMember::value)
        resultReal(access, value_);
    else
        value_ = argument(access, 1);
}

void ConstantGenerator::writeMember(std::int32_t, double value, MemberAccess&) {
    value_ = value;
}
