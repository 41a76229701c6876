#include "KorvantCore/registry/KeywordHash.h"

#include "KorvantCore/registry/RegistrationFault.h"
#include "KorvantCore/util/NameCompare.h"

namespace {

// "local" and "var" are one token.
constexpr KeywordHash::Row reservedWords[] = {
    {"div", 265},          {"mod", 266},      {"and", 268},       {"or", 269},
    {"not", 270},          {"local", 271},    {"var", 271},       {"param", 272},
    {"if", 273},           {"then", 274},     {"else", 275},      {"elseif", 276},
    {"end", 277},          {"until", 278},    {"waituntil", 279}, {"stopuntil", 280},
    {"prio", 281},         {"print", 282},    {"result", 283},    {"current", 284},
    {"root", 285},         {"self", 286},     {"basis", 287},     {"return", 288},
    {"boolean", 289},      {"integer", 290},  {"real", 291},      {"string", 292},
    {"time", 293},         {"length", 294},   {"weight", 295},    {"speed", 296},
    {"acceleration", 297}, {"date", 298},     {"datetime", 299},  {"object", 300},
    {"list", 301},         {"queue", 302},    {"stack", 303},     {"table", 304},
    {"any", 305},          {"switch", 306},   {"when", 307},      {"void", 314},
    {"forget", 315},       {"create", 316},   {"byref", 317},     {"wait", 318},
    {"rootfolder", 319},   {"repeat", 320},   {"while", 321},     {"for", 322},
    {"to", 323},           {"downto", 324},   {"next", 325},      {"exitloop", 326},
    {"case", 328},         {"continue", 333}, {"loop", 334},      {"ref", 335},
    {"waitExpired", 336},
};

} // namespace

std::uint32_t KeywordHash::bucketOf(const char* text) {
    std::uint8_t sum = 0;
    for (const char* at = text; *at; ++at)
        sum = static_cast<std::uint8_t>(sum + static_cast<unsigned char>(*at));
    return sum & (bucketCount - 1);
}

void KeywordHash::add(const Row& row) {
    buckets_[bucketOf(row.text)].push_back(row);
}

const KeywordHash::Row* KeywordHash::find(const char* text) const {
    for (const Row& row : buckets_[bucketOf(text)])
        if (compareNamesNoCase(row.text, text) == 0)
            return &row;
    return nullptr;
}

std::size_t KeywordHash::size() const {
    std::size_t count = 0;
    for (const std::vector<Row>& bucket : buckets_)
        count += bucket.size();
    return count;
}

KeywordHash& KeywordHash::newSyntax() {
    static KeywordHash hash;
    return hash;
}

void buildKeywordTableNewSyntax() {
    KeywordHash& hash = KeywordHash::newSyntax();
    if (hash.size() != 0)
        RegistrationFault::stop("the reserved words are entered a second time.");
    for (const KeywordHash::Row& row : reservedWords)
        hash.add(row);
}
