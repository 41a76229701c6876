/*
 * Saves the plotter to an object file as a keyword block and loads it back. Loading takes the
 * keywords it knows by id and hands the others to NwDisplay, so one block holds the data of both
 * classes. Scalar settings that have an own flag are written only while that flag is set, and
 * reading one sets the flag again. The next event is loaded as a number first, and relocate must
 * run afterwards to turn it into a pointer.
 */
#include "KorvantCore/displays/NwXYPlotter.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <string_view>

namespace NwXYPlotterKeyword {
// Ids start at 1 because readFrom takes a 0 from keywords.find to mean that the keyword belongs to
// the base class.
enum Id : std::int32_t {
    xyPlotter = 1,
    smpPeriod,
    xScale,
    xValue,
    sampler,
    xIsTime,
    gridLines,
    yChannels,
    showScrollbar,
    legende,
    graph,
    collectData,
    histSize,
    viewPosSize,
    nextEvent
};

constinit const KeywordRow rows[] = {
    {xyPlotter, "xyPlotter"},
    {smpPeriod, "smpPeriod"},
    {xScale, "xScale"},
    {xValue, "xValue"},
    {sampler, "sampler"},
    {xIsTime, "xIsTime"},
    {gridLines, "gridLines"},
    {yChannels, "yChannels"},
    {showScrollbar, "showScrollbar"},
    {legende, "legende"},
    {graph, "graph"},
    {collectData, "collectData"},
    {histSize, "histSize"},
    {viewPosSize, "viewPosSize"},
    {nextEvent, "nextEvent"},
    {0, nullptr},
};
} // namespace NwXYPlotterKeyword

constinit KeywordTable NwXYPlotter::keywords("NwXYPlotter", NwXYPlotterKeyword::rows);

namespace {

// The boolean keywords, each with the flag it holds and the flag that marks it own.
struct FlagKeyword {
    const char* keyword;
    std::uint32_t state;
    std::uint32_t own;
};
// flagKeyword picks these rows by index, so their order must match its switch. It is also the
// order in which writeTo writes them.
constexpr FlagKeyword flagKeywords[] = {
    {"xIsTime", NwXYPlotter::xIsTime, NwXYPlotter::ownXIsTime},
    {"gridLines", NwXYPlotter::grid, NwXYPlotter::ownGrid},
    {"showScrollbar", NwXYPlotter::scrollBar, NwXYPlotter::ownScrollBar},
    {"legende", NwXYPlotter::legend, NwXYPlotter::ownLegend},
    {"graph", NwXYPlotter::graph, NwXYPlotter::ownGraph},
    {"collectData", NwXYPlotter::collectData, NwXYPlotter::ownCollectData},
};

// Gives null for keywords that hold another kind of value, and also for sampler, which readFrom
// handles in its own switch. The bare names in here are keyword ids, not the NwXYPlotter flags of
// the same name.
const FlagKeyword* flagKeyword(std::int32_t id) {
    using namespace NwXYPlotterKeyword;
    switch (id) {
    case xIsTime:
        return &flagKeywords[0];
    case gridLines:
        return &flagKeywords[1];
    case showScrollbar:
        return &flagKeywords[2];
    case legende:
        return &flagKeywords[3];
    case graph:
        return &flagKeywords[4];
    case collectData:
        return &flagKeywords[5];
    default:
        return nullptr;
    }
}

bool isBlockEnd(const char* keyword) {
    return std::string_view(keyword) == "}";
}

} // namespace

bool NwXYPlotter::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwXYPlotter");
    if (!NwDisplay::writeTo(writer))
        return false;
    writer.beginBlock("yChannels");
    for (const auto& channel : channels_)
        channel->writeTo(writer);
    writer.endBlock();
    if (hasFlag(ownSampler)) {
        writer.writeKeyword("sampler");
        writer.writeBool(hasFlag(sampler));
    }
    if (hasFlag(ownSmpPeriod))
        writer.writeKeyedDouble("smpPeriod", smpPeriod_);
    if (hasFlag(ownXScale))
        writer.writeKeyedDouble("xScale", xScale_);
    if (hasFlag(ownXIsTime)) {
        writer.writeKeyword("xIsTime");
        writer.writeBool(hasFlag(xIsTime));
    }
    if (hasFlag(ownHistSize)) {
        writer.writeKeyword("histSize");
        writer.writeSpacedInt(histSize_);
    }
    for (const FlagKeyword& entry : flagKeywords) {
        // xIsTime was already written ahead of histSize, so it is passed over here; otherwise the
        // block would hold it twice.
        if (entry.state == xIsTime || !hasFlag(static_cast<Flag>(entry.own)))
            continue;
        writer.writeKeyword(entry.keyword);
        writer.writeBool(hasFlag(static_cast<Flag>(entry.state)));
    }
    // An open plot window supplies the current position, while width and height stay as stored.
    // With {10, 10, 400, 300} stored and the window now at 50, 60, the file gets 50 60 400 300;
    // viewPosSize_ itself is not changed.
    IPlotWindows::Rect rect = viewPosSize_;
    if (IPlotWindows* windows = IPlotWindows::installed(); windows && plotWindow_) {
        const IPlotWindows::Rect current = windows->rect(plotWindow_);
        rect.x = current.x;
        rect.y = current.y;
    }
    writer.writeKeyword("viewPosSize");
    for (const std::int32_t value : {rect.x, rect.y, rect.width, rect.height})
        writer.writeSpacedInt(value);
    if (nextEvent_) {
        writer.writeKeyword("nextEvent");
        writer.writeObjectRef(nextEvent_->savedIdentity());
    }
    writer.endBlock();
    return true;
}

int NwXYPlotter::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            NwDisplay::readFrom(reader);
            continue;
        }
        // Consumed only once the id is known, so that NwDisplay::readFrom above still finds its
        // keyword in the reader.
        reader.consumeKeyword();
        if (const FlagKeyword* entry = flagKeyword(id)) {
            setFlag(entry->state, reader.readBool());
            // A value of false marks the setting as own too: reading gridLines as false clears
            // grid but sets ownGrid.
            flags_ |= entry->own;
            continue;
        }
        switch (id) {
        case NwXYPlotterKeyword::yChannels:
            flags_ |= ownChannels;
            readChannels(reader);
            break;
        case NwXYPlotterKeyword::sampler:
            setFlag(NwXYPlotter::sampler, reader.readBool());
            flags_ |= ownSampler;
            break;
        case NwXYPlotterKeyword::smpPeriod:
            smpPeriod_ = reader.readDouble();
            flags_ |= ownSmpPeriod;
            break;
        case NwXYPlotterKeyword::xScale:
            xScale_ = static_cast<float>(reader.readDouble());
            flags_ |= ownXScale;
            break;
        case NwXYPlotterKeyword::histSize:
            histSize_ = reader.readInt();
            flags_ |= ownHistSize;
            break;
        case NwXYPlotterKeyword::viewPosSize: {
            std::int32_t* fields[] = {&viewPosSize_.x, &viewPosSize_.y, &viewPosSize_.width,
                                      &viewPosSize_.height};
            for (std::int32_t* field : fields)
                *field = reader.readInt();
            break;
        }
        case NwXYPlotterKeyword::nextEvent:
            // Kept as a number here; nextEvent_ is not touched until relocate looks the record up.
            loadedNextEvent_ = reader.readHex64();
            break;
        case NwXYPlotterKeyword::xValue:
            // The value is read and dropped, which moves the reader on to the next keyword.
            reader.readString();
            break;
        default: // xyPlotter
            reader.skipValue();
            break;
        }
    }
    return 0;
}

// Replaces the whole channel list, so channels from an earlier block do not pile up. An empty
// keyword ends the loops just as a closing brace does.
void NwXYPlotter::readChannels(ObjFileReader& reader) {
    channels_.clear();
    for (const char* keyword = reader.peekKeyword(); *keyword; keyword = reader.peekKeyword()) {
        if (isBlockEnd(keyword)) {
            reader.consumeKeyword();
            return;
        }
        if (std::string_view(keyword) != "chanEntry") {
            // Older files hold a colour table here, which no channel needs.
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        YChannel& channel = appendChannel(0);
        channel.readFrom(reader);
        // Keywords this version does not know are skipped up to the entry's end.
        for (keyword = reader.peekKeyword(); *keyword && !isBlockEnd(keyword);
             keyword = reader.peekKeyword()) {
            reader.skipKeyword();
            // Reading resumes after each skipped keyword, so known keywords that follow an unknown
            // one still reach the channel.
            channel.readFrom(reader);
        }
        reader.consumeKeyword();
    }
}

void NwXYPlotter::relocate() {
    NwDisplay::relocate();
    if (!loadedNextEvent_)
        return;
    nextEvent_ = static_cast<EventRecord*>(
        ObjFileReader::lookupSavedRecord(loadedNextEvent_, ObjFileReader::SavedRecordKind::event));
    // The pointer stays null after a failed lookup, and writeTo then leaves nextEvent out.
    if (!nextEvent_)
        reportMissingRelocation(loadedNextEvent_);
    // Zero means nothing is pending, so a second call does not look up or report the same record
    // again.
    loadedNextEvent_ = 0;
}
