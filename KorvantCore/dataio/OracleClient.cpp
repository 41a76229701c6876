#include "KorvantCore/dataio/OracleClient.h"

#include "KorvantCore/util/MessageBox.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/paths/ModuleFiles.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

std::string& libraryFolder() {
    static std::string folder;
    return folder;
}

std::filesystem::path searchFolder() {
    if (!libraryFolder().empty())
        return libraryFolder();
    const std::filesystem::path core =
        ModuleFiles::containing(reinterpret_cast<const void*>(&OracleClient::fileNameOf));
    return core.empty() ? std::filesystem::path() : core.parent_path();
}

// The statement descriptor table of the unit: for every kind and connection entry, the kind,
// the entry and the host variable count.
constexpr int hostCountOf(OracleRuntime::Statement kind, int entry) {
    switch (kind) {
    case OracleRuntime::connect:
        return entry == 0 ? 2 : 3;
    case OracleRuntime::prepare:
    case OracleRuntime::open:
    case OracleRuntime::describe:
    case OracleRuntime::fetch:
        return 1;
    default:
        return 0;
    }
}

constexpr auto descriptorTable = [] {
    std::array<std::int16_t, OracleRuntime::statementKinds * OracleRuntime::connectionEntries *
                                 OracleRuntime::descriptorLength>
        table{};
    for (int kind = OracleRuntime::connect; kind <= OracleRuntime::close; ++kind)
        for (int entry = 0; entry < OracleRuntime::connectionEntries; ++entry) {
            const std::uint32_t at =
                OracleRuntime::descriptorOffset(static_cast<OracleRuntime::Statement>(kind), entry);
            table[at + OracleRuntime::descriptorKind] = static_cast<std::int16_t>(kind);
            table[at + OracleRuntime::descriptorEntry] = static_cast<std::int16_t>(entry);
            table[at + OracleRuntime::descriptorHostCount] = static_cast<std::int16_t>(
                hostCountOf(static_cast<OracleRuntime::Statement>(kind), entry));
        }
    return table;
}();

constexpr OracleRuntime::UnitRecord unitRecord = {9, "DataBaseOra"};

// The host variable arrays of one statement record.
template <class Arrays>
void fillHost(Arrays& arrays, std::initializer_list<OracleClient::Host> host) {
    int slot = 0;
    for (const OracleClient::Host& variable : host) {
        arrays.sqhstv[slot] = static_cast<unsigned char*>(variable.address);
        arrays.sqhstl[slot] = variable.length;
        ++slot;
    }
}

template <class Record> void pointToHost(Record& record) {
    record.pointers.sqphsv = record.host.sqhstv;
    record.pointers.sqphsl = record.host.sqhstl;
    record.pointers.sqphss = record.host.sqhsts;
    record.pointers.sqpind = record.host.sqindv;
    record.pointers.sqpins = record.host.sqinds;
    record.pointers.sqparm = record.host.sqharm;
    record.pointers.sqparc = record.host.sqharc;
    record.pointers.sqpadto = record.host.sqadto;
    record.pointers.sqptdso = record.host.sqtdso;
}

} // namespace

OracleClient::OracleClient(const OracleGeneration& generation) : generation_(generation) {}

OracleClient::~OracleClient() {
    closeAllConnections();
}

void OracleClient::setLibraryFolder(const std::string& folder) {
    libraryFolder() = folder;
}

std::string OracleClient::fileNameOf(const char* libraryName) {
    std::string_view name = libraryName;
    if (name.ends_with(".dll"))
        name.remove_suffix(4);
    return "lib" + std::string(name) + ".so";
}

bool OracleClient::load() {
    if (library_)
        return true;
    const std::filesystem::path folder = searchFolder();
    std::string failure;
    auto open = [&](const char* name) {
        return DynamicLibrary::open((folder / fileNameOf(name)).string(), failure);
    };
    void* library = open(generation_.library);
    bool threadContext = false;
    if (!library && generation_.fallbackLibrary) {
        library = open(generation_.fallbackLibrary);
        threadContext = library != nullptr;
    }
    if (library) {
        failure.clear();
        const char* suffix = threadContext ? "t" : "";
        auto find = [&](const char* name) {
            void* address = DynamicLibrary::symbol(library, (std::string(name) + suffix).c_str());
            if (!address && failure.empty())
                failure = std::string("entry point ") + name + suffix + " missing";
            return address;
        };
        sqlcxt_ =
            reinterpret_cast<OracleRuntime::Sqlcxt>(DynamicLibrary::symbol(library, "sqlcxt"));
        if (!sqlcxt_)
            failure = "entry point sqlcxt missing";
        sqlald_ = find("sqlald");
        sqlclu_ = find("sqlclu");
        sqlnul_ = find("sqlnul");
        sqlprc_ = find("sqlprc");
        sqlglm_ = find("sqlglm");
        if (!failure.empty()) {
            // Statements that would be skipped would leave stale outcomes behind.
            DynamicLibrary::close(library);
            library = nullptr;
        }
    }
    if (!library) {
        showMessageUtf8((generation_.loadFailureText + failure).c_str(), buttonsOk, iconError);
        return false;
    }
    library_ = library;
    threadContext_ = threadContext;
    return true;
}

template <class Record> void OracleClient::fillRecord(Record& record, std::uint32_t offset) const {
    record.head.sqlvsn = generation_.layout == OracleRuntime::Layout::v12 ? 12 : 10;
    record.head.arrsiz = 1;
    record.head.iters = 1;
    record.head.offset = offset;
    record.head.sqlety = generation_.errorTypeWord;
    record.head.cud = descriptorTable.data();
    record.head.sqlest =
        reinterpret_cast<unsigned char*>(const_cast<OracleRuntime::Sqlca*>(&sqlca_));
    record.head.stmt = "";
}

void OracleClient::execute(OracleRuntime::Statement kind, std::int32_t entry,
                           std::initializer_list<Host> host) {
    if (!sqlcxt_)
        return;
    const std::uint32_t offset = OracleRuntime::descriptorOffset(kind, entry);
    const bool connecting = kind == OracleRuntime::connect;
    auto setConnectSizes = [&](OracleRuntime::RecordHead& head) {
        if (connecting) {
            head.arrsiz = 4;
            head.iters = 10;
        }
    };
    switch (generation_.layout) {
    case OracleRuntime::Layout::v80: {
        OracleRuntime::Record80 record{};
        fillRecord(record, offset);
        setConnectSizes(record.head);
        fillHost(record, host);
        record.sqphsv = record.sqhstv;
        record.sqphsl = record.sqhstl;
        record.sqpind = record.sqindv;
        record.sqparm = record.sqharm;
        record.sqparc = record.sqharc;
        sqlcxt_(nullptr, &unitContext_, &record, &unitRecord);
        break;
    }
    case OracleRuntime::Layout::v10: {
        OracleRuntime::Record10 record{};
        fillRecord(record, offset);
        setConnectSizes(record.head);
        fillHost(record.host, host);
        pointToHost(record);
        sqlcxt_(nullptr, &unitContext_, &record, &unitRecord);
        break;
    }
    case OracleRuntime::Layout::v12: {
        OracleRuntime::Record12 record{};
        fillRecord(record, offset);
        setConnectSizes(record.head);
        if (connecting) {
            record.sqlcmax = 100;
            record.sqlcmin = 2;
            record.sqlcincr = 1;
        }
        fillHost(record.host, host);
        pointToHost(record);
        sqlcxt_(nullptr, &unitContext_, &record, &unitRecord);
        break;
    }
    }
}

std::string OracleClient::shortMessage() const {
    const std::size_t length =
        std::min<std::size_t>(sqlca_.sqlerrm.sqlerrml, sizeof sqlca_.sqlerrm.sqlerrmc);
    return std::string(sqlca_.sqlerrm.sqlerrmc, length);
}

std::string OracleClient::longMessage() const {
    if (!sqlglm_)
        return {};
    char buffer[longMessageSize];
    std::size_t size = sizeof buffer;
    std::size_t length = 0;
    if (threadContext_)
        reinterpret_cast<OracleRuntime::Sqlglmt>(sqlglm_)(nullptr, buffer, &size, &length);
    else
        reinterpret_cast<OracleRuntime::Sqlglm>(sqlglm_)(buffer, &size, &length);
    std::string text(buffer, std::min(length, sizeof buffer));
    if (generation_.trimsMessageLineFeed && !text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::int32_t OracleClient::entryOf(const DataBaseOra* object) const {
    for (std::int32_t entry = 0; entry < OracleRuntime::connectionEntries; ++entry)
        if (entries_[entry] == object)
            return entry;
    return noEntry;
}

void OracleClient::writeConsoleLine(const char* step, std::int32_t entry) const {
    if (!generation_.consoleLines)
        return;
    std::printf("%s db_name%d\n", step, static_cast<int>(entry));
    std::fflush(stdout);
}

void OracleClient::closeAllConnections() {
    for (std::int32_t entry = 0; entry < OracleRuntime::connectionEntries; ++entry) {
        if (!entries_[entry])
            continue;
        writeConsoleLine("logout", entry);
        execute(OracleRuntime::commitRelease, entry);
        if (sqlca_.sqlcode >= 0)
            entries_[entry] = nullptr;
    }
}

OracleRuntime::Sqlda* OracleClient::allocateDescriptor() const {
    if (threadContext_)
        return reinterpret_cast<OracleRuntime::Sqlaldt>(sqlald_)(nullptr, descriptorEntries,
                                                                 descriptorNameLength, 0);
    return reinterpret_cast<OracleRuntime::Sqlald>(sqlald_)(descriptorEntries, descriptorNameLength,
                                                            0);
}

void OracleClient::freeDescriptor(OracleRuntime::Sqlda* descriptor) const {
    if (threadContext_)
        reinterpret_cast<OracleRuntime::Sqlclut>(sqlclu_)(nullptr, descriptor);
    else
        reinterpret_cast<OracleRuntime::Sqlclu>(sqlclu_)(descriptor);
}

std::uint16_t OracleClient::withoutNullBit(std::uint16_t type) const {
    std::uint16_t cleared = type;
    std::int32_t nullOk = 0;
    if (threadContext_)
        reinterpret_cast<OracleRuntime::Sqlnult>(sqlnul_)(nullptr, &cleared, &cleared, &nullOk);
    else
        reinterpret_cast<OracleRuntime::Sqlnul>(sqlnul_)(&cleared, &cleared, &nullOk);
    return cleared;
}

void OracleClient::precisionAndScale(std::uint32_t length, std::int32_t& precision,
                                     std::int32_t& scale) const {
    if (threadContext_)
        reinterpret_cast<OracleRuntime::Sqlprct>(sqlprc_)(nullptr, &length, &precision, &scale);
    else
        reinterpret_cast<OracleRuntime::Sqlprc>(sqlprc_)(&length, &precision, &scale);
}
