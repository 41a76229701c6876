// The report's keyword block: the icon's keywords, then only the report's own values and its
// own page tree.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace {

namespace NwHtmlReportKeyword {
// Some keywords differ from the fields they fill: simNum belongs to simVersion_, person to
// inCharge_, interval to refreshInterval_, and pageWidth and pageHeight to the window size. Zero
// stays free because readFrom passes such a keyword to the icon.
enum Id : std::int32_t {
    simName = 1,
    saveFile,
    saveDir,
    simNum,
    person,
    interval,
    pageWidth,
    pageHeight,
    behavior,
    pagesTree,
    description,
};

constinit const KeywordRow rows[] = {
    {simName, "simName"},     {saveFile, "saveFile"},       {saveDir, "saveDir"},
    {simNum, "simNum"},       {person, "person"},           {interval, "interval"},
    {pageWidth, "pageWidth"}, {pageHeight, "pageHeight"},   {behavior, "behavior"},
    {pagesTree, "pagesTree"}, {description, "description"}, {0, nullptr},
};
} // namespace NwHtmlReportKeyword

// Turns a null string from the reader into an empty one, as std::string cannot be built from null.
std::string reportText(const char* text) {
    return text ? text : "";
}

std::string reportWideText(const char16_t* text) {
    return text ? BaseDLL::toUtf8String(text) : std::string();
}

} // namespace

constinit KeywordTable NwHtmlReport::keywords("NwHtmlReport", NwHtmlReportKeyword::rows);

bool NwHtmlReport::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwHtmlReport");
    // The icon writes inside the block just opened, which is why readFrom meets both kinds of
    // keywords in one loop.
    if (!NwIcon::writeTo(writer))
        return false;
    const auto text = [&](OwnFlag flag, const char* keyword, const std::string& value) {
        if (!owns(flag))
            return;
        writer.writeKeyword(keyword);
        writer.writeString(value.c_str());
    };
    // These values are kept as UTF-8 and stored as wide strings; reportWideText converts them back
    // on reading.
    const auto wide = [&](OwnFlag flag, const char* keyword, const std::string& value) {
        if (!owns(flag))
            return;
        writer.writeKeyword(keyword);
        writer.writeWideString(BaseDLL::toUnicodeString(value.c_str()).c_str());
    };
    const auto number = [&](OwnFlag flag, const char* keyword, int value) {
        if (!owns(flag))
            return;
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(value);
    };
    text(ownSimName, "simName", simName_);
    wide(ownSaveFile, "saveFile", saveFile_);
    wide(ownSaveDir, "saveDir", saveDir_);
    text(ownSimVersion, "simNum", simVersion_);
    text(ownInCharge, "person", inCharge_);
    number(ownRefreshInterval, "interval", refreshInterval_);
    number(ownWindowWidth, "pageWidth", windowWidth_);
    number(ownWindowHeight, "pageHeight", windowHeight_);
    number(ownBehavior, "behavior", behavior_);
    // An own but empty tree still writes its block. Reading that block gives an own empty tree
    // again, whereas leaving it out would leave ownPages clear.
    if (owns(ownPages) && pages_) {
        writer.beginBlock("pagesTree");
        for (const Pages& page : *pages_)
            page.write(writer);
        writer.endBlock();
    }
    writer.endBlock();
    return true;
}

int NwHtmlReport::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        // The keyword is left unconsumed here because the icon's reader has to see it itself.
        if (id == 0) {
            NwIcon::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        // The result can be ignored: the id comes from this class's table, and readOwnKeyword has
        // a case for each of its rows.
        readOwnKeyword(reader, id);
    }
    return 0;
}

bool NwHtmlReport::readOwnKeyword(ObjFileReader& reader, std::int32_t id) {
    namespace K = NwHtmlReportKeyword;
    const auto number = [&](std::uint16_t& field, OwnFlag flag) {
        // The fields are 16 bits wide, so a stored number is kept modulo 65536: 65537 is read as
        // 1.
        field = static_cast<std::uint16_t>(reader.readInt());
        own_ |= flag;
    };
    switch (id) {
    case K::simName:
        simName_ = reportText(reader.readString());
        own_ |= ownSimName;
        break;
    case K::saveFile:
        saveFile_ = reportWideText(reader.readWideString());
        own_ |= ownSaveFile;
        break;
    case K::saveDir:
        saveDir_ = reportWideText(reader.readWideString());
        own_ |= ownSaveDir;
        break;
    case K::simNum:
        simVersion_ = reportText(reader.readString());
        own_ |= ownSimVersion;
        break;
    case K::person:
        inCharge_ = reportText(reader.readString());
        own_ |= ownInCharge;
        break;
    case K::interval:
        number(refreshInterval_, ownRefreshInterval);
        break;
    case K::pageWidth:
        number(windowWidth_, ownWindowWidth);
        break;
    case K::pageHeight:
        number(windowHeight_, ownWindowHeight);
        break;
    case K::behavior:
        number(behavior_, ownBehavior);
        // Every value other than locked is read as normal. The setting remains the report's own
        // either way.
        if (behavior_ != locked)
            behavior_ = normal;
        break;
    case K::pagesTree:
        // A new tree is made rather than the present one emptied, so another holder of the old
        // pointer keeps its pages. If the keyword occurs twice, the later tree replaces the
        // earlier one.
        pages_ = std::make_shared<PageTree>();
        own_ |= ownPages;
        reader.readBlockKeywords([&](std::string_view keyword) {
            // Another keyword is refused before anything is consumed.
            if (!KeywordTable::sameKeyword(keyword, "pages"))
                return false;
            reader.consumeKeyword();
            // Each page is added at the end, so the tree keeps the order in which writeTo went
            // through it.
            pages_->emplace_back().read(reader);
            return true;
        });
        break;
    // The text is read to get past it and then dropped; writeTo does not write this keyword.
    case K::description:
        reader.readString();
        break;
    default:
        return false;
    }
    return true;
}
