#include "KorvantUI/framework/DialogIF.h"

#include "KorvantBase/StringTableText.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern const unsigned char korvantUIStringsEn[];
extern const std::size_t korvantUIStringsEnSize;
extern const unsigned char korvantUIStringsDe[];
extern const std::size_t korvantUIStringsDeSize;

namespace {

constexpr int germanLanguageIdentifier = 1031;

VantrixAPI* keptFacade = nullptr;
IFrameWindowViewers* keptShellServices = nullptr;

using Table = std::vector<StringTableText::Entry>;

const Table& builtInEnglish() {
    static const Table table = StringTableText::sorted(
        {reinterpret_cast<const char*>(korvantUIStringsEn), korvantUIStringsEnSize});
    return table;
}

const Table& builtInGerman() {
    static const Table table = StringTableText::sorted(
        {reinterpret_cast<const char*>(korvantUIStringsDe), korvantUIStringsDeSize});
    return table;
}

// Searched first to last; the built-in English table ends every chain.
struct ResourceChain {
    bool chained = false;
    Table languageFolder;
    const Table* language = nullptr;
};

ResourceChain& chain() {
    static ResourceChain resources;
    return resources;
}

Table readLanguageFolderTable(const char16_t* prefix) {
    if (!prefix)
        return {};
    std::filesystem::path file =
        std::filesystem::path(std::u16string(prefix) + u"KorvantUIRes.txt");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return StringTableText::sorted(text);
}

} // namespace

void DialogIF::Initialize(VantrixAPI* facade) {
    keptFacade = facade;
}

void DialogIF::Reset() {
    keptFacade = nullptr;
}

VantrixAPI* DialogIF::facade() {
    return keptFacade;
}

void DialogIF::setShellServices(IFrameWindowViewers* services) {
    keptShellServices = services;
}

IFrameWindowViewers* DialogIF::shellServices() {
    return keptShellServices;
}

void DialogIF::InitResourceChain(const char16_t* prefix) {
    ResourceChain& resources = chain();
    if (resources.chained)
        return;
    resources.chained = true;
    resources.languageFolder = readLanguageFolderTable(prefix);
    bool german = keptFacade && keptFacade->GetUILanguageV() == germanLanguageIdentifier;
    resources.language = german ? &builtInGerman() : nullptr;
}

int DialogIF::resourceChainEntries() {
    return chain().chained ? 1 : 0;
}

const std::u16string* DialogIF::LoadString(std::uint32_t number) {
    const ResourceChain& resources = chain();
    if (const std::u16string* text = StringTableText::find(resources.languageFolder, number))
        return text;
    if (resources.language)
        if (const std::u16string* text = StringTableText::find(*resources.language, number))
            return text;
    return StringTableText::find(builtInEnglish(), number);
}
