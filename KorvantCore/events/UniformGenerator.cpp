/*
 * Draws a time evenly spread between two bounds and keeps the start from lying above the stop.
 * Parsing, loading and setParam mend a wrong pair by raising the stop to the start, whereas a
 * member write moves whichever bound was not written. Equal bounds are allowed and make the draw a
 * constant.
 */
#include "KorvantCore/events/UniformGenerator.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace UniformMember {
// Several rows below share an id, so the outdated names reach the same two fields as the current
// ones.
enum Id : std::int32_t { start = 1, stop = 2, setParam = 3 };
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(setParam, "setParam", english, dtVoid).args({dtAny, dtReal, dtReal, dtReal}, -4, 3),
    member(setParam, "setzeParam", german, dtVoid).args({dtAny, dtReal, dtReal, dtReal}, -4, 3),
    member(start, "Start", both, dtTime).writable(),
    member(stop, "Stop", both, dtTime).writable(),
    member(start, "LowerBound", outdated, dtTime).writable(),
    member(start, "UntereSchranke", outdated, dtTime).writable(),
    member(stop, "UpperBound", outdated, dtTime).writable(),
    member(stop, "ObereSchranke", outdated, dtTime).writable(),
    endOfRows(UniformGenerator::members),
};
// clang-format on
} // namespace UniformMember

constinit MemberTable UniformGenerator::members("UniformGenerator", UniformMember::rows);

void UniformGenerator::printParameters(std::string& text) const {
    appendTime(text, start_);
    text += ", ";
    appendTime(text, stop_);
}

int UniformGenerator::parseParameters(const char*& cursor, OLObject*, bool*) {
    start_ = timeField(cursor, 0);
    stop_ = timeField(cursor, 1);
    // Start 5 with stop 2 becomes 5 and 5, and the message tells the caller of the correction.
    if (start_ > stop_) {
        stop_ = start_;
        return DistributionMessages::uniformStartAboveStop;
    }
    return DistributionMessages::none;
}

double UniformGenerator::draw(RandomStream& stream, DrawContext&, OLObject*) {
    // Stretches the uniform number to the width and shifts it by the start: 0.25 between 10 and 30
    // gives 0.25 * 20 + 10 = 15.
    return stream.nextUniform() * (stop_ - start_) + start_;
}

bool UniformGenerator::sameParameters(const TimeGenerator& other) const {
    if (other.kindNumber() != kindNumber())
        return false;
    const auto& uniform = static_cast<const UniformGenerator&>(other);
    return uniform.start_ == start_ && uniform.stop_ == stop_;
}

void UniformGenerator::readFrom(ObjFileReader& reader) {
    skipOldStreamNumber(reader);
    start_ = reader.readDouble();
    stop_ = reader.readDouble();
    if (stop_ < start_)
        stop_ = start_;
}

void UniformGenerator::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedDouble(start_);
    writer.writeSpacedDouble(stop_);
}

// setParam (kind name[, old stream number], start, stop).
void UniformGenerator::readMember(std::int32_t id, MemberAccess& access) {
    if (id != UniformMember::setParam) {
        resultTime(access, id == UniformMember::start ? start_ : stop_);
        return;
    }
    // Counting from the end skips an optional stream number: start is argument 1 of 3 or argument
    // 2 of 4. Both values are stored before the test, so after an error the new start stands and
    // the stop equals it.
    start_ = argument(access, access.argumentCount - 2);
    stop_ = argument(access, access.argumentCount - 1);
    if (stop_ < start_) {
        stop_ = start_;
        setError(access, DistributionMessages::uniformStartAboveStop);
    }
}

// No value is refused for its order. With the bounds 0 and 1, writing 5 to the start gives 5 and
// 5, and writing -2 to the stop gives -2 and -2.
void UniformGenerator::writeMember(std::int32_t id, double value, MemberAccess&) {
    if (id == UniformMember::start) {
        start_ = value;
        if (value > stop_)
            stop_ = value;
    } else {
        stop_ = value;
        if (value < start_)
            start_ = value;
    }
}
