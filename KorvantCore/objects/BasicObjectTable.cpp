/*
 * Keeps the table of basic object classes in nine groups, each entry with a flag for new models,
 * together with the library files that new models load by default. The flags and the library list
 * are static state shared by the functions here, filled from the current user's registry key at
 * the first ensureNewModelDefaults or replaced by setDefaultLibraries. saveNewModelDefaults writes
 * that state back as it stands, so the defaults have to be read or set beforehand. The stored
 * flags carry no class names: a flag is found only by its entry's place in the table.
 */
#include "KorvantCore/objects/BasicObjectTable.h"

#include "KorvantCore/startup/CoreStartUp.h"
#include "platform/registry/RegistryStore.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

namespace {

using Entry = BasicObjectTable::Entry;

// Class keyword, registration name, in new models by default.
Entry materialFlowEntries[] = {
    {444, "NwArc", true},       {457, "EventCtl", true},    {458, "Network", true},
    {476, "Interface", true},   {484, "NwSource", true},    {451, "Drain", true},
    {481, "Place", true},       {474, "Machine", true},     {436, "NwAssembler", true},
    {453, "NwDismantle", true}, {486, "NwRoboter", true},   {501, "NW_Store", true},
    {439, "Buffer", false},     {467, "NwIOBuffer", true},  {497, "Sorter", true},
    {469, "Line", true},        {447, "NwCorner", true},    {503, "NwConverter", true},
    {509, "NwTurnTable", true}, {508, "NwTurnplate", true}, {506, "NW_Way", true},
    {510, "Nw2Way", true},      {463, "FlowCtrl", true},    {448, "NwCycle", true},
};
// The last entry has no registration name but still takes up a flag in the stored text.
Entry fluidsEntries[] = {
    {487, "NwPipe", true},        {465, "NwFluidSource", true}, {464, "NwFluidDrain", true},
    {504, "NwTank", true},        {480, "NwMixer", true},       {489, "NwPortioner", true},
    {449, "NwDePortioner", true}, {518, nullptr, true},
};
Entry resourcesEntries[] = {
    {514, "NwWorkplace", true}, {466, "NwFootPath", true},    {513, "NwWorkerPool", true},
    {512, "NwWorker", true},    {460, "NwExporter", true},    {440, "NwBroker", true},
    {494, "NwShift", true},     {478, "NwLockoutZone", true},
};
Entry informationFlowEntries[] = {
    {479, "Method", true},
    {511, "NwData", true},
    {502, "NwList2D", true},
    {491, "NwRandom", true},
    {498, "NwStack", true},
    {490, "NwQueue", true},
    {505, "NwTimeSequence", true},
    {507, "NwTrigger", true},
    {475, "Generator", true},
    {438, "AttributeExplorer", true},
    {462, "NwFileLink", true},
    {461, "FileSS", true},
    {515, "NwXML", true},
    {455, "NwDorhaven", false},
    {499, "SQLiteIF", false},
    {482, "NwOdbc", false},
    {500, "NwOracle80", false},
    {485, "NwOPC_UA", false},
    {483, "NwOPCInterface", false},
    {488, "NwPlcemu", false},
    {495, "NwSimbrookInterface", false},
    {496, "NwSocket", false},
    {437, "NwOle", false},
};
Entry userInterfaceEntries[] = {
    {446, "Comment", true},    {454, "NwDigitDpy", true},   {442, "NwChart", true},
    {468, "NwGantt", false},   {477, "NwHtmlReport", true}, {450, "NwDialog", true},
    {443, "NwCheckbox", true}, {441, "NwButton", true},     {456, "NwDropDownList", true},
    {492, "NwSankey", true},
};
Entry mobileUnitsEntries[] = {
    {452, "Piece", true},
    {445, "Goods", true},
    {493, "Vehicle", true},
};
Entry geneticAlgorithmsEntries[] = {
    {459, "GaOptimization", false},         {471, "NwSelectChromoCoding", false},
    {472, "NwSequenceChromoCoding", false}, {470, "NwRangeAllocChromoCoding", false},
    {473, "NwSetAllocChromoCoding", false},
};
// "Network" is also listed under material flow and models; each of the three entries has its own
// flag, and changing one leaves the others alone.
Entry userObjectsEntries[] = {
    {458, "Network", true},
};
Entry modelsEntries[] = {
    {458, "Network", true},
};

// The order of the groups, and of the entries within them, is part of the stored format. Material
// flow fills flags 0 to 23, so fluids start at flag 24, the first one of character 6. An entry
// inserted or moved shifts the meaning of every later flag in texts already stored.
constexpr std::array<BasicObjectTable::Group, 9> groupTable = {{
    {519, 528, materialFlowEntries, 9540},
    {520, 520, fluidsEntries, 9669},
    {521, 521, resourcesEntries, 9542},
    {522, 531, informationFlowEntries, 9541},
    {523, 532, userInterfaceEntries, 9543},
    {524, 533, mobileUnitsEntries, 9544},
    {525, 534, geneticAlgorithmsEntries, 9547},
    {526, 536, userObjectsEntries, 9756},
    {527, 0, modelsEntries, 9546},

}};

// The tool libraries that come with the program, loaded by new models unless the user chose.
constexpr std::u16string_view builtInToolLibraries[] = {
    u"BottleneckAnalyzer.lib", u"SankeyDiagram.lib", u"EnergyAnalyzer.lib",
    u"Experiment.lib",         u"GAWizard.lib",
};

std::vector<std::u16string> libraryFiles;
// Never more than the number of libraryFiles; whatever changes one has to keep the other in step.
std::size_t toolCount = 0;
bool defaultsRead = false;

// The one walk that both reading and writing the flags use, so that their positions agree. The
// group table is constant, but the entries it refers to are writable.
template <typename Function> void forEachEntry(Function function) {
    for (const BasicObjectTable::Group& group : groupTable)
        for (Entry& entry : group.entries)
            function(entry);
}

// A REG_MULTI_SZ value: strings ended by a zero character each, the list by one more.
std::vector<std::u16string> splitStrings(std::u16string_view value) {
    std::vector<std::u16string> strings;
    // An empty string ends the list, so "A", zero, "B", zero, zero gives A and B. A last string
    // without its zero is still taken, up to the end of the value.
    while (!value.empty() && value.front() != u'\0') {
        std::size_t end = value.find(u'\0');
        strings.emplace_back(value.substr(0, end));
        value.remove_prefix(end == std::u16string_view::npos ? value.size() : end + 1);
    }
    return strings;
}

// Holds the registry key open for the length of one read. A key that can't be opened leaves the
// handle 0, which isOpen reports and the destructor skips.
class ReadKey {
public:
    ReadKey() {
        if (RegistryStore::openKey(RegistryStore::currentUser, BasicObjectTable::key,
                                   RegistryStore::keyRead, handle_) != RegistryStore::success)
            handle_ = 0;
    }
    ~ReadKey() {
        if (handle_)
            RegistryStore::closeKey(handle_);
    }
    // A copy would close the same handle a second time.
    ReadKey(const ReadKey&) = delete;
    ReadKey& operator=(const ReadKey&) = delete;

    bool isOpen() const { return handle_ != 0; }
    // Gives nothing both for a missing value and for one stored with another type, so callers
    // treat the two alike.
    template <typename T> std::optional<T> read(std::u16string_view name) const {
        RegistryValue value;
        if (RegistryStore::queryValue(handle_, name, value) != RegistryStore::success ||
            !std::holds_alternative<T>(value))
            return std::nullopt;
        return std::get<T>(value);
    }

private:
    RegistryStore::Handle handle_ = 0;
};

} // namespace

std::span<const BasicObjectTable::Group> BasicObjectTable::groups() {
    return groupTable;
}

void BasicObjectTable::ensureNewModelDefaults() {
    if (defaultsRead)
        return;
    defaultsRead = true;
    readNewModelDefaults();
}

// Replaces the library list, but changes only those flags that the stored text covers; the others
// keep the value they have in memory.
void BasicObjectTable::readNewModelDefaults() {
    ReadKey key;
    bool libraries = false;
    libraryFiles.clear();
    toolCount = 0;
    if (key.isOpen()) {
        // The size is checked in bytes, two per character, with the closing zero counted. A text
        // over the limit is ignored as a whole, and the libraries are still read.
        auto flags = key.read<std::u16string>(u"BasicObjects");
        // Reading stops where a stored text shorter than the table ends: its entries keep
        // their flags and no libraries are read.
        if (flags && (flags->size() + 1) * 2 <= maxFlagsBytes && !applyFlagsText(*flags))
            return;
        toolCount = 0;
        auto files = key.read<std::u16string>(u"Libraries");
        if (files && (files->size() + 1) * 2 <= maxLibrariesBytes) {
            libraryFiles = splitStrings(*files);
            // A stored list counts as the user's choice even when it is empty: the built-in tool
            // libraries are then not added.
            libraries = true;
            // Without a stored number the count stays 0; a number larger than the list is cut to
            // its size.
            if (auto tools = key.read<std::uint32_t>(u"NumTools"))
                toolCount = std::min<std::size_t>(*tools, libraryFiles.size());
        }
    }
    if (libraries)
        return;
    for (std::u16string_view name : builtInToolLibraries)
        addDefaultToolLibrary(name);
}

// Returns false when the text ends before the table does; characters beyond the table are ignored.
bool BasicObjectTable::applyFlagsText(std::u16string_view text) {
    std::size_t index = 0;
    bool complete = true;
    forEachEntry([&](Entry& entry) {
        std::size_t at = index / 4;
        if (at >= text.size()) {
            // The index no longer advances from here, so each later entry ends up here too and
            // keeps its flag.
            complete = false;
            return;
        }
        // Each character holds four flags as "a" plus 0 to 15, the first entry in the highest bit.
        // "h" is 7, binary 0111: the first of the four entries is off and the other three are on.
        unsigned bits = static_cast<unsigned>(text[at] - u'a') & 0xF;
        entry.inNewModels = (bits & (8u >> (index % 4))) != 0;
        ++index;
    });
    return complete;
}

// The counterpart of applyFlagsText. The 83 entries give 21 characters, the last of which holds
// only three flags and leaves its lowest bit 0. With the flags as initialized, the first four
// entries are all on and give 8 + 4 + 2 + 1 = 15, the letter "p".
std::u16string BasicObjectTable::flagsText() {
    std::u16string text;
    std::size_t index = 0;
    forEachEntry([&](const Entry& entry) {
        if (index % 4 == 0)
            text.push_back(u'a');
        if (entry.inNewModels)
            text.back() = static_cast<char16_t>(text.back() + (8u >> (index % 4)));
        ++index;
    });
    return text;
}

void BasicObjectTable::setDefaultLibraries(std::vector<std::u16string> files, std::size_t tools) {
    libraryFiles = std::move(files);
    // Measured on libraryFiles, since the parameter has been moved from by now.
    toolCount = std::min(tools, libraryFiles.size());
    // Keeps a later ensureNewModelDefaults from replacing this list with the stored one.
    defaultsRead = true;
}

bool BasicObjectTable::saveNewModelDefaults() {
    RegistryStore::Handle handle = 0;
    if (RegistryStore::createKey(RegistryStore::currentUser, key, RegistryStore::keyWrite,
                                 handle) != RegistryStore::success)
        return false;
    std::u16string files;
    for (const std::u16string& file : libraryFiles)
        files.append(file).push_back(u'\0');
    // The extra zero closes the list. An empty list is stored as this zero alone, which
    // splitStrings reads back as no strings.
    files.push_back(u'\0');
    RegistryStore::setValue(handle, u"BasicObjects", flagsText());
    RegistryStore::setValue(handle, u"Libraries", files);
    RegistryStore::setValue(handle, u"NumTools", static_cast<std::uint32_t>(toolCount));
    RegistryStore::closeKey(handle);
    return true;
}

const std::vector<std::u16string>& BasicObjectTable::defaultLibraryFiles() {
    return libraryFiles;
}

std::size_t BasicObjectTable::defaultToolCount() {
    return toolCount;
}

// Adds the full path below the program's core folder and counts it as a tool, so list and count
// grow together.
void BasicObjectTable::addDefaultToolLibrary(std::u16string_view name) {
    std::filesystem::path file = CoreStartUp::coreFolder() / "Libraries" / "Tools" / name;
    libraryFiles.push_back(file.u16string());
    ++toolCount;
}
