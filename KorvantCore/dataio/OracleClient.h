// One generation of the Oracle client as the Oracle objects of that generation share it: its
// library, loaded by name on first need and kept, its entry points, its six connection entries
// and its communication area. Statements go to the client as the precompiler run time's
// statement calls, in the record layout of the generation.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/OracleRuntime.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

class DataBaseOra;

// What the generations do differently.
struct OracleGeneration {
    // The library names in the order tried; the second, when set, is the thread-context
    // fallback.
    const char* library;
    const char* fallbackLibrary;
    // Shown before the system's reason when no library could be loaded.
    const char* loadFailureText;
    OracleRuntime::Layout layout;
    std::uint16_t errorTypeWord;
    // Whether "login db_nameN" and "logout db_nameN" go to standard output.
    bool consoleLines;
    // Whether one line feed at the end of the long message text is removed.
    bool trimsMessageLineFeed;
    // The capacity the statement record declares for a statement text.
    std::uint32_t statementCapacity;
    const char* tooLongText;
};

class KORVANT_CORE_API OracleClient {
public:
    // A host variable of a statement: its address and its length in bytes.
    struct Host {
        void* address;
        std::uint32_t length;
    };

    static constexpr std::int32_t noEntry = -1;
    static constexpr std::size_t longMessageSize = 512;
    static constexpr std::int32_t descriptorEntries = 100;
    static constexpr std::size_t descriptorNameLength = 32;

    explicit OracleClient(const OracleGeneration& generation);
    // Commits and releases what is still connected.
    ~OracleClient();
    OracleClient(const OracleClient&) = delete;
    OracleClient& operator=(const OracleClient&) = delete;

    const OracleGeneration& generation() const { return generation_; }

    // The folder the client libraries are looked for in; empty for the folder of the core's
    // own library.
    static void setLibraryFolder(const std::string& folder);
    // The file a library name stands for on this system: "orasql9.dll" is "liborasql9.so".
    static std::string fileNameOf(const char* libraryName);

    // Loads the library once; on failure the message box tells why and the next call tries
    // again. A library that lacks an entry point is refused.
    bool load();
    bool loaded() const { return library_ != nullptr; }
    bool usesThreadContext() const { return threadContext_; }

    // Runs one statement on a connection entry; its outcome is in status().
    void execute(OracleRuntime::Statement kind, std::int32_t entry,
                 std::initializer_list<Host> host = {});
    const OracleRuntime::Sqlca& status() const { return sqlca_; }
    // The communication area's short message text.
    std::string shortMessage() const;
    // The last error's full message text.
    std::string longMessage() const;

    // Set while a statement is being prepared.
    bool parsing() const { return parsing_; }
    void setParsing(bool on) { parsing_ = on; }

    DataBaseOra* holder(std::int32_t entry) const { return entries_[entry]; }
    void setHolder(std::int32_t entry, DataBaseOra* object) { entries_[entry] = object; }
    // The entry that holds the object, or noEntry.
    std::int32_t entryOf(const DataBaseOra* object) const;
    // The console line of a connection step, when the generation writes one.
    void writeConsoleLine(const char* step, std::int32_t entry) const;
    // Commits and releases every held entry, in index order; a released entry is cleared.
    void closeAllConnections();

    OracleRuntime::Sqlda* allocateDescriptor() const;
    void freeDescriptor(OracleRuntime::Sqlda* descriptor) const;
    // Clears the null-permitted bit of the type code.
    std::uint16_t withoutNullBit(std::uint16_t type) const;
    // A NUMBER column's precision and scale from its described length.
    void precisionAndScale(std::uint32_t length, std::int32_t& precision,
                           std::int32_t& scale) const;

private:
    template <class Record> void fillRecord(Record& record, std::uint32_t offset) const;

    const OracleGeneration& generation_;
    void* library_ = nullptr;
    bool threadContext_ = false;
    OracleRuntime::Sqlcxt sqlcxt_ = nullptr;
    void* sqlald_ = nullptr;
    void* sqlclu_ = nullptr;
    void* sqlnul_ = nullptr;
    void* sqlprc_ = nullptr;
    void* sqlglm_ = nullptr;
    DataBaseOra* entries_[OracleRuntime::connectionEntries] = {};
    OracleRuntime::Sqlca sqlca_{};
    bool parsing_ = false;
    std::uint32_t unitContext_ = 0;
};
