#include "KorvantCore/registry/KeywordHash.h"

#include "KorvantCore/registry/RegistrationFault.h"
#include "KorvantCore/util/NameCompare.h"

#include <span>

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

// The old syntax's words: no "var", "param", "switch", "case", "continue" or "waitExpired";
// "is", "do", "from" and "inspect" of its own.
constexpr KeywordHash::Row oldSyntaxWords[] = {
    {"and", 266},          {"or", 267},      {"not", 268},      {"local", 269},
    {"if", 270},           {"then", 271},    {"else", 272},     {"elseif", 273},
    {"end", 274},          {"from", 275},    {"until", 276},    {"waituntil", 277},
    {"stopuntil", 278},    {"prio", 279},    {"print", 280},    {"result", 281},
    {"current", 282},      {"do", 283},      {"loop", 284},     {"is", 285},
    {"root", 286},         {"self", 287},    {"basis", 288},    {"return", 289},
    {"boolean", 290},      {"integer", 291}, {"real", 292},     {"string", 293},
    {"time", 294},         {"length", 295},  {"weight", 296},   {"speed", 297},
    {"acceleration", 298}, {"date", 299},    {"datetime", 300}, {"object", 301},
    {"list", 302},         {"queue", 303},   {"stack", 304},    {"table", 305},
    {"any", 306},          {"inspect", 307}, {"when", 308},     {"void", 315},
    {"forget", 316},       {"create", 317},  {"byref", 318},    {"wait", 319},
    {"rootfolder", 320},   {"repeat", 321},  {"while", 322},    {"for", 323},
    {"to", 324},           {"downto", 325},  {"next", 326},     {"exitloop", 327},
    {"ref", 331},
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

KeywordHash& KeywordHash::oldSyntax() {
    static KeywordHash hash;
    return hash;
}

namespace {

void enter(KeywordHash& hash, std::span<const KeywordHash::Row> rows) {
    if (hash.size() != 0)
        RegistrationFault::stop("the reserved words are entered a second time.");
    for (const KeywordHash::Row& row : rows)
        hash.add(row);
}

} // namespace

void buildKeywordTableNewSyntax() {
    enter(KeywordHash::newSyntax(), reservedWords);
}

void buildKeywordTableOldSyntax() {
    enter(KeywordHash::oldSyntax(), oldSyntaxWords);
}
