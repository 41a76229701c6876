#include "KorvantCore/events/ConstantGenerator.h"

#include "KorvantCore/events/DistributionMemberRows.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

using namespace DistributionMemberRows;

constinit const MemberRow ConstantGenerator::memberRows[] = {
    setParamRow(1, "setParam", memberEnglish, {dtAny, dtReal}, 2, 0),
    setParamRow(1, "setzeParam", memberGerman, {dtAny, dtReal}, 2, 0),
    attribute(2, "Value", memberEnglish, dtReal, true),
    attribute(2, "Wert", memberGerman, dtReal, true),
    endOfRows(members),
};
constinit MemberTable ConstantGenerator::members("ConstantGenerator", memberRows);

constinit ConstantGenerator sharedZeroGenerator;

void ConstantGenerator::printParameters(std::string& text) const {
    appendTime(text, value_);
}

int ConstantGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    value_ = timeField(cursor, 0);
    return DistributionMessages::none;
}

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

void ConstantGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id == 2)
        resultReal(access, value_);
    else
        value_ = argument(access, 1);
}

void ConstantGenerator::writeMember(std::int32_t, double value, MemberAccess&) {
    value_ = value;
}
