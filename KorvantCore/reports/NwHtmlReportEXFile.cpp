// The extended report's keyword block: the icon's keywords, then only the report's own
// settings. The style is not stored; a report read gets the default style or its origin's.
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>

namespace {

namespace NwHtmlReportEXKeyword {
// Zero must stay free, since readFrom takes it to mean that a keyword is not in this table. The
// numbers are not stored; writeTo writes the names.
enum Id : std::int32_t {
    cssSetup = 1,
    tocLevels,
    windowSize,
    content,
    autoHeader,
    simName,
    simVersion,
    author,
    description,
    keywords,
    saveDir,
    saveName,
    refresh,
};

constinit const KeywordRow rows[] = {
    {cssSetup, "cssSetup"},       {tocLevels, "tocLevels"},
    {windowSize, "windowSize"},   {content, "content"},
    {autoHeader, "autoHeader"},   {simName, "simName"},
    {simVersion, "simVersion"},   {author, "author"},
    {description, "description"}, {keywords, "keywords"},
    {saveDir, "saveDir"},         {saveName, "saveName"},
    {refresh, "refresh"},         {0, nullptr},
};
} // namespace NwHtmlReportEXKeyword

} // namespace

constinit KeywordTable NwHtmlReportEX::keywords("NwHtmlReportEX", NwHtmlReportEXKeyword::rows);

bool NwHtmlReportEX::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwHtmlReportEX");
    if (!NwIcon::writeTo(writer))
        return false;
    // Leaving out a shared setting is what keeps it shared: after loading, its bit is clear and
    // afterLoad takes the origin's value.
    if (owns(ownTocLevels)) {
        writer.writeKeyword("tocLevels");
        writer.writeSpacedInt(tocLevels_);
    }
    if (owns(ownWindowSize)) {
        writer.writeKeyword("windowSize");
        writer.writeSpacedInt(windowWidth_);
        writer.writeSpacedInt(windowHeight_);
    }
    if (owns(ownContent)) {
        writer.writeKeyword("content");
        writer.writeString(content().c_str());
    }
    writer.endBlock();
    return true;
}

int NwHtmlReportEX::readFrom(ObjFileReader& reader) {
    namespace K = NwHtmlReportEXKeyword;
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        // The keyword has been looked at but not consumed, so the icon's reader still finds it in
        // place. cssSetup takes the same way although it is in the table.
        if (id == 0 || id == K::cssSetup) {
            NwIcon::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case K::tocLevels:
            // A level outside what the member accepts is held to it.
            tocLevels_ = static_cast<std::uint8_t>(std::clamp(reader.readInt(), 1, 4));
            own_ |= ownTocLevels;
            break;
        case K::windowSize:
            // Width comes before height, the order in which writeTo puts them.
            windowWidth_ = reader.readInt();
            windowHeight_ = reader.readInt();
            own_ |= ownWindowSize;
            break;
        case K::content: {
            const char* text = reader.readString();
            // A missing string counts as an empty content of the report's own, so afterLoad does
            // not replace it with the origin's.
            content_ = std::make_shared<std::string>(text ? text : "");
            own_ |= ownContent;
            break;
        }
        // The values from here on are read and dropped. Each must still be read in its own type,
        // or the reader would not stand at the next keyword.
        case K::autoHeader:
            reader.readBool();
            break;
        case K::refresh:
            reader.readInt();
            break;
        // Reached by simName, simVersion, author, description, keywords, saveDir and saveName,
        // which are all read as wide strings. A new table row with another type needs its own
        // case.
        default:
            reader.readWideString();
            break;
        }
    }
    return 0;
}
