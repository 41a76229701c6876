#include "KorvantCore/registry/KeywordTable.h"

#include "KorvantCore/registry/RegistrationFault.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>

unsigned char KeywordTable::foldLatin1(unsigned char byte) {
    bool capital = (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7);
    return capital ? static_cast<unsigned char>(byte + 0x20) : byte;
}

bool KeywordTable::sameKeyword(std::string_view keyword, std::string_view expected) {
    return keyword.size() == expected.size() &&
           std::equal(keyword.begin(), keyword.end(), expected.begin(), [](char a, char b) {
               return foldLatin1(static_cast<unsigned char>(a)) ==
                      foldLatin1(static_cast<unsigned char>(b));
           });
}

std::uint32_t KeywordTable::bucketOf(const char* keyword) {
    return foldLatin1(static_cast<unsigned char>(keyword[0])) & (bucketCount - 1);
}

void KeywordTable::build() {
    if (count_ != 0)
        RegistrationFault::stop("keyword table \"%s\" is built a second time.", name_);
    for (const KeywordRow* row = rows_; row->keyword; ++row) {
        if (row->id != count_ + 1)
            RegistrationFault::stop("keyword \"%s\" of table \"%s\" has id %lld; ids run from 1 "
                                    "without gaps.",
                                    row->keyword, name_, static_cast<long long>(row->id));
        ++count_;
        buckets_[bucketOf(row->keyword)].push_back(row);
    }
}

std::int32_t KeywordTable::find(const char* keyword) const {
    for (const KeywordRow* row : buckets_[bucketOf(keyword)])
        if (compareNamesNoCase(row->keyword, keyword) == 0)
            return static_cast<std::int32_t>(row->id);
    return 0;
}

void KeywordTable::skipUnknown(ObjFileReader& reader) {
    reader.skipKeyword();
}
