#include "KorvantCore/registry/ClassFactory.h"

#include "KorvantCore/registry/FactoryHash.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstring>
#include <vector>

namespace {

std::uint32_t classKeywordHash(const char* keyword) {
    const auto* at = reinterpret_cast<const unsigned char*>(keyword);
    std::uint32_t sum = KeywordTable::foldLatin1(*at);
    if (*at)
        while (*++at)
            sum = KeywordTable::foldLatin1(*at) + 2 * sum;
    return sum;
}

bool equalNoCase(const char* first, const char* second) {
    return compareNamesNoCase(first, second) == 0;
}

// The internal class list grows by this many entries at a time.
constexpr std::size_t internalClassStep = 96;

struct InternalClass {
    const char* className;
    ClassFactory::Creator creator;
};

FactoryHash<ClassFactory::Creator>& classHash() {
    static FactoryHash<ClassFactory::Creator> hash(ClassFactory::bucketCount, classKeywordHash,
                                                   equalNoCase);
    return hash;
}

std::vector<InternalClass>& internalClasses() {
    static std::vector<InternalClass> classes;
    return classes;
}

} // namespace

void ClassFactory::registerClass(const Registration& registration) {
    std::vector<InternalClass>& classes = internalClasses();
    if (classes.size() == classes.capacity())
        classes.reserve(classes.capacity() + internalClassStep);
    classes.push_back({registration.className, registration.creator});
    add(registration.keyword, registration.creator);
}

std::uint32_t ClassFactory::add(const char* keyword, Creator creator) {
    return classHash().add(keyword, creator);
}

ClassFactory::Creator ClassFactory::find(const char* keyword) {
    return classHash().find(keyword);
}

ClassFactory::Creator ClassFactory::findInternalClass(const char* className) {
    const std::vector<InternalClass>& classes = internalClasses();
    for (auto entry = classes.rbegin(); entry != classes.rend(); ++entry)
        if (std::strcmp(entry->className, className) == 0)
            return entry->creator;
    return nullptr;
}

std::uint32_t ClassFactory::bucketOf(const char* keyword) {
    return classKeywordHash(keyword) % bucketCount;
}
