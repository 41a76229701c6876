/*
 * Gathers the durations of one service as samples with their extremes, and moves them to and from
 * the broker's text. Completed durations and those still running enter by separate ways, which
 * differ only in how they treat the smallest. The values in the text have no keywords, so writing
 * and reading must keep exactly the same order.
 */
#include "KorvantCore/broker/ServiceStatistics.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

void ServiceStatistics::Extremes::add(double duration) {
    samples.add(duration);
    if (duration > largest)
        largest = duration;
    // 0 stands for "none yet", so the first duration is taken as it is: 5, 3 and 8 leave a
    // smallest of 3 and a largest of 8.
    if (smallest == 0 || smallest > duration)
        smallest = duration;
}

void ServiceStatistics::Extremes::addOngoing(double duration) {
    samples.add(duration);
    if (duration > largest)
        largest = duration;
    // A running duration will still grow, so 2 beside a smallest of 5 leaves the 5.
    if (smallest == 0)
        smallest = duration;
}

void ServiceStatistics::clear() {
    reserved_ = 0;
    waits_ = Extremes();
    stays_ = Extremes();
}

namespace {

void writeExtremes(ObjFileWriter& writer, const ServiceStatistics::Extremes& values) {
    writer.writeSpacedInt(values.samples.count);
    writer.writeSpacedDouble(values.samples.sum);
    writer.writeSpacedDouble(values.samples.sumOfSquares);
    writer.writeSpacedDouble(values.largest);
    writer.writeSpacedDouble(values.smallest);
}

void readExtremes(ObjFileReader& reader, ServiceStatistics::Extremes& values) {
    values.samples.count = reader.readInt();
    values.samples.sum = reader.readDouble();
    values.samples.sumOfSquares = reader.readDouble();
    values.largest = reader.readDouble();
    values.smallest = reader.readDouble();
}

} // namespace

void ServiceStatistics::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("servicesStat");
    writer.writeString(name_.getText());
    writer.writeSpacedInt(reserved_);
    writeExtremes(writer, waits_);
    writeExtremes(writer, stays_);
    writer.endBlock();
}

std::optional<ServiceStatistics> ServiceStatistics::readFrom(ObjFileReader& reader) {
    const char* text = reader.readString();
    std::optional<ServiceStatistics> read;
    // Without a name no values are read, but the rest of the block is still skipped, so the reader
    // ends up behind it either way.
    if (text && *text) {
        read.emplace(ZYQ_TableString(text));
        read->reserved_ = reader.readInt();
        readExtremes(reader, read->waits_);
        readExtremes(reader, read->stays_);
    }
    reader.skipRestOfBlock();
    return read;
}
