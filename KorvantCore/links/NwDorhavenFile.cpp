// The Dorhaven interface object's keyword block.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/links/NwDorhaven.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace {

namespace NwDorhavenKeyword {
// 1 to n in row order; the narrow texts first, in the order of NwDorhaven::Text after the
// password's place.
enum Id : std::int32_t {
    // Must stay 1: the row of an id is rows[id - 1], and its text is textOfKeyword[id - url].
    url = 1,
    brdwUrl,
    user,
    pwd,
    aiType,
    ai,
    aiPth,
    sync,
    syncPth,
    dsPre,
    itemId,
    repFldPth,
    dir,
    xsl,
    table,
    report,
    retJt,
};

// The order has to match the ids above, since writeTo picks the keyword by position.
constinit const KeywordRow rows[] = {
    {url, "Url"},         {brdwUrl, "BrdwUrl"}, {user, "User"},     {pwd, "Pwd"},
    {aiType, "aiType"},   {ai, "ai"},           {aiPth, "AiPth"},   {sync, "sync"},
    {syncPth, "SyncPth"}, {dsPre, "dsPre"},     {itemId, "itemID"}, {repFldPth, "RepFldPth"},
    {dir, "Dir"},         {xsl, "Xsl"},         {table, "Table"},   {report, "Report"},
    {retJt, "RetJT"},     {0, nullptr},
};
} // namespace NwDorhavenKeyword

// The text each narrow keyword holds, in keyword order; the password has its own place.
constexpr NwDorhaven::Text textOfKeyword[] = {
    NwDorhaven::serverUrl,     NwDorhaven::webClientUrl,  NwDorhaven::userName,
    NwDorhaven::textCount,     NwDorhaven::interfaceType, NwDorhaven::interfaceName,
    NwDorhaven::interfacePath, NwDorhaven::syncName,      NwDorhaven::syncPath,
    NwDorhaven::datasetPrefix, NwDorhaven::targetFolder,  NwDorhaven::targetFolderPath,
};

} // namespace

constinit KeywordTable NwDorhaven::keywords("NwDorhaven", NwDorhavenKeyword::rows);

// Neither the plain password nor the login state is written: the password goes out as its lock
// text, and a loaded object starts logged out.
bool NwDorhaven::writeTo(ObjFileWriter& writer) {
    namespace K = NwDorhavenKeyword;
    writer.beginBlock("NwDorhaven");
    if (!NwIcon::writeTo(writer))
        return false;
    for (std::int32_t id = K::url; id <= K::repFldPth; ++id) {
        // textCount marks the password: pwd is 4, index 3 holds textCount, so password_ is
        // written. It must be tested first, as texts_[textCount] lies past the array.
        const Text which = textOfKeyword[id - K::url];
        writer.writeKeyword(K::rows[id - 1].keyword);
        writer.writeString(which == textCount ? password_.c_str() : texts_[which].c_str());
    }
    // From here the keywords are spelled out and must equal those in the rows, or readOwnKeyword
    // would not find them.
    writer.writeKeyword("Dir");
    writer.writeWideString(directory_.c_str());
    writer.writeKeyword("Xsl");
    writer.writeWideString(styleSheet_.c_str());
    writer.writeKeyword("Table");
    PathVar::writeTo(&dataTable_, writer);
    writer.writeKeyword("Report");
    PathVar::writeTo(&report_, writer);
    writer.writeKeyword("RetJT");
    writer.writeBool(retrieveJt_);
    writer.endBlock();
    return true;
}

// Keywords may come in any order, and a field whose keyword is absent keeps its value.
int NwDorhaven::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    }
    return 0;
}

bool NwDorhaven::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    namespace K = NwDorhavenKeyword;
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    // Consumed only once it is known to belong to this class; an unknown one is left for
    // NwIcon::readFrom.
    reader.consumeKeyword();
    if (id >= K::url && id <= K::repFldPth) {
        // A null text is stored as an empty one, in the same place from which writeTo took it.
        const char* text = reader.readString();
        const Text which = textOfKeyword[id - K::url];
        (which == textCount ? password_ : texts_[which]) = text ? text : "";
        return true;
    }
    switch (id) {
    case K::dir:
    case K::xsl: {
        const char16_t* wide = reader.readWideString();
        (id == K::dir ? directory_ : styleSheet_) = wide ? wide : u"";
        break;
    }
    case K::table:
        dataTable_.readReference(reader);
        break;
    case K::report:
        report_.readReference(reader);
        break;
    case K::retJt:
        retrieveJt_ = reader.readBool();
        break;
    }
    return true;
}

void NwDorhaven::relocate() {
    NwIcon::relocate();
    // The two PathVar fields have to follow the base; another field of that type would need its
    // call here too.
    dataTable_.relocate();
    report_.relocate();
}
