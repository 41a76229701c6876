#include "KorvantCore/events/PoissonGenerator.h"

#include "KorvantCore/events/DistributionMemberRows.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

using namespace DistributionMemberRows;

constinit const MemberRow PoissonGenerator::memberRows[] = {
    setParamRow(2, "setParam", memberEnglish, {dtAny, dtReal, dtReal}, -3, 2),
    setParamRow(2, "setzeParam", memberGerman, {dtAny, dtReal, dtReal}, -3, 2),
    attribute(1, "lambda", memberBothLanguages, dtTime, true),
    endOfRows(members),
};
constinit MemberTable PoissonGenerator::members("PoissonGenerator", memberRows);

void PoissonGenerator::printParameters(std::string& text) const {
    appendReal(text, lambda_);
}

int PoissonGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 1);
    lambda_ = realField(cursor, lambda_, 0.5);
    if (!(lambda_ > 0 && lambda_ <= 700)) {
        lambda_ = 0.5;
        return DistributionMessages::poissonLambdaOutside;
    }
    return DistributionMessages::none;
}

double PoissonGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    return stream.poisson(lambda_);
}

bool PoissonGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    return static_cast<const PoissonGenerator&>(other).lambda_ == lambda_;
}

void PoissonGenerator::readFrom(ObjFileReader& reader) {
    skipOldStreamNumber(reader);
    lambda_ = reader.readDouble();
    if (!(lambda_ > 0 && lambda_ <= 700))
        lambda_ = 0.5;
}

void PoissonGenerator::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedDouble(lambda_);
}

// "lambda" is declared a time but reads as a real. setParam: lambda is the last argument.
void PoissonGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id == 1)
        resultReal(access, lambda_);
    else
        writeMember(1, argument(access, access.argumentCount - 1), access);
}

void PoissonGenerator::writeMember(std::int32_t, double value, MemberAccess& access) {
    if (value > 0 && value <= 700)
        lambda_ = value;
    else
        setError(access, DistributionMessages::poissonLambdaOutside);
}
