#include "KorvantCore/events/GeometricGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cmath>
#include <limits>

namespace GeometricMember {
enum Id : std::int32_t { p = 1, setParam = 2 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(p, "p", both, dtTime).writable(),
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal}, -5, 2),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtReal, dtReal, dtReal, dtReal}, -5, 2),
    endOfRows(GeometricGenerator::members),
};
// clang-format on
} // namespace GeometricMember

constinit MemberTable GeometricGenerator::members("GeometricGenerator", GeometricMember::rows);

void GeometricGenerator::printParameters(std::string& text) const {
    appendReal(text, p_);
    printBounds(text);
}

int GeometricGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    skipStreamNumber(cursor, 1);
    p_ = realField(cursor, p_, 0.5);
    int message = parseBounds(cursor);
    if (!(p_ > 0 && p_ < 1)) {
        p_ = 0.5;
        message = DistributionMessages::geometricPOutside;
    }
    return message;
}

double GeometricGenerator::drawRaw(RandomStream& stream) {
    constexpr int most = std::numeric_limits<int>::max();
    double failures = std::log(stream.nextUniform()) / std::log(1.0 - p_);
    // A tiny p can ask for more failures than a 32-bit count holds, or for endless ones when
    // 1 - p rounds to 1 (the quotient is then minus infinity): the count stays at its largest
    // value instead of wrapping to a negative one.
    return failures >= 0 && failures < most ? static_cast<int>(failures) : most;
}

bool GeometricGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& geometric = static_cast<const GeometricGenerator&>(other);
    return geometric.p_ == p_ && sameBounds(geometric);
}

void GeometricGenerator::readFrom(ObjFileReader& reader) {
    skipOldStreamNumber(reader);
    p_ = reader.readDouble();
    readBounds(reader);
    if (!(p_ > 0 && p_ < 1))
        p_ = 0.5;
}

void GeometricGenerator::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedDouble(p_);
    writeBounds(writer);
}

// "p" is declared a time but reads as a real. setParam (kind name[, old stream number], p[,
// lower, upper]): all or nothing.
void GeometricGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id == GeometricMember::p) {
        resultReal(access, p_);
        return;
    }
    std::int32_t at = access.argumentCount % 2 + 1;
    double p = argument(access, at);
    if (!(p > 0 && p < 1)) {
        setError(access, DistributionMessages::geometricPOutside);
        return;
    }
    p_ = p;
    setBoundsFromArguments(access, at + 1);
}

void GeometricGenerator::writeMember(std::int32_t, double value, MemberAccess& access) {
    if (value > 0 && value < 1)
        p_ = value;
    else
        setError(access, DistributionMessages::geometricPOutside);
}
