/*
 * Draws Poisson-distributed numbers and keeps their mean lambda within (0, 700] on each way in.
 * Text and file input fall back to 0.5 for a value outside, while script input keeps the old value
 * and sets an error. A script's setParam and its assignment to lambda share one check in
 * writeMember.
 */
#include "KorvantCore/events/PoissonGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace PoissonMember {
enum Id : std::int32_t { lambda = 1, setParam = 2 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtReal, dtReal}, -3, 2),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtReal, dtReal}, -3, 2),
    member(lambda, "lambda", both, dtTime).writable(),
    endOfRows(PoissonGenerator::members),
};
// clang-format on
} // namespace PoissonMember

constinit MemberTable PoissonGenerator::members("PoissonGenerator", PoissonMember::rows);

void PoissonGenerator::printParameters(std::string& text) const {
    appendReal(text, lambda_);
}

int PoissonGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 1);
    lambda_ = realField(cursor, lambda_, 0.5);
    // Written as a negated range test so that NaN is refused too. The fallback is stored before
    // the message is returned, so the generator can draw even after bad input.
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
    // Must come before the cast below, which is valid only for an object of this same kind.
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
    // Any id other than lambda is setParam. With 2 arguments lambda is at index 1, with 3 at index
    // 2, behind the old stream number.
    if (id == PoissonMember::lambda)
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
