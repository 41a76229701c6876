// The records through which the Oracle objects talk to the run time of Oracle's embedded-SQL
// precompiler: the communication area, the descriptor, varying-length texts, the unit record,
// the three statement record layouts and the statement descriptor table this system encodes
// its statements with. Only plain data: a client library and the objects both read it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace OracleRuntime {

// The status record the client leaves every statement's outcome in.
struct Sqlca {
    char sqlcaid[8];
    std::int32_t sqlabc;
    // 0 success, 1403 no more rows, negative an error, positive a warning.
    std::int32_t sqlcode;
    struct {
        std::uint16_t sqlerrml;
        char sqlerrmc[70];
    } sqlerrm;
    char sqlerrp[8];
    // The fifth counter is the character offset of a parse error.
    std::int32_t sqlerrd[6];
    char sqlwarn[8];
    char sqlext[8];
};

constexpr std::int32_t noMoreRows = 1403;
constexpr int parseOffsetCounter = 4;

// A descriptor of select-list items or bind variables.
struct Sqlda {
    std::int32_t N;
    char** V;
    std::int32_t* L;
    std::int16_t* T;
    std::int16_t** I;
    std::int32_t F;
    char** S;
    std::int16_t* M;
    std::int16_t* C;
    char** X;
    std::int16_t* Y;
    std::int16_t* Z;
};

// External types of descriptor entries.
constexpr std::int16_t typeInteger = 3;
constexpr std::int16_t typeFloat = 4;
constexpr std::int16_t typeText = 5;

// A varying-length text: its length, then the characters without terminator.
template <std::size_t Capacity> struct VarChar {
    std::uint16_t len;
    char arr[Capacity];
};

// The name of the precompiled unit that issues the statements.
struct UnitRecord {
    std::uint16_t fillen;
    char filnam[16];
};

// The statements this system sends. Each kind has one entry of the descriptor table per
// connection entry.
enum Statement : std::int16_t {
    connect = 1,
    commitRelease,
    rollback,
    prepare,
    open,
    describe,
    fetch,
    close,
};
constexpr int statementKinds = 8;
constexpr int connectionEntries = 6;

// One statement's entry of the descriptor table: its kind, its connection entry (0 the
// default connection, n the connection DB_NAMEn), then its host variable count.
constexpr int descriptorLength = 3;
constexpr int descriptorKind = 0;
constexpr int descriptorEntry = 1;
constexpr int descriptorHostCount = 2;

constexpr std::uint32_t descriptorOffset(Statement kind, int entry) {
    return static_cast<std::uint32_t>(((kind - 1) * connectionEntries + entry) * descriptorLength);
}

// The host variables a statement may carry: user, password, database for a CONNECT.
constexpr int hostSlots = 4;

// The common head of every statement record.
struct RecordHead {
    std::uint32_t sqlvsn;
    std::uint32_t arrsiz;
    std::uint32_t iters;
    std::uint32_t offset;
    std::uint16_t selerr;
    std::uint16_t sqlety;
    std::uint32_t occurs;
    const std::int16_t* cud;
    unsigned char* sqlest;
    const char* stmt;
};

// Version 10 in the layout of the 8.0 client.
struct Record80 {
    RecordHead head;
    unsigned char** sqphsv;
    std::uint32_t* sqphsl;
    std::int16_t** sqpind;
    std::uint32_t* sqparm;
    std::uint32_t** sqparc;
    unsigned char* sqhstv[hostSlots];
    std::uint32_t sqhstl[hostSlots];
    std::int16_t* sqindv[hostSlots];
    std::uint32_t sqharm[hostSlots];
    std::uint32_t* sqharc[hostSlots];
};

// The host variable arrays of versions 10 and 12.
struct HostArrays {
    unsigned char* sqhstv[hostSlots];
    std::uint32_t sqhstl[hostSlots];
    std::int32_t sqhsts[hostSlots];
    std::int16_t* sqindv[hostSlots];
    std::int32_t sqinds[hostSlots];
    std::uint32_t sqharm[hostSlots];
    std::uint32_t* sqharc[hostSlots];
    std::uint16_t sqadto[hostSlots];
    std::uint16_t sqtdso[hostSlots];
};

struct PointerArrays {
    void* sqladtp;
    void* sqltdsp;
    unsigned char** sqphsv;
    std::uint32_t* sqphsl;
    std::int32_t* sqphss;
    std::int16_t** sqpind;
    std::int32_t* sqpins;
    std::uint32_t* sqparm;
    std::uint32_t** sqparc;
    std::uint16_t* sqpadto;
    std::uint16_t* sqptdso;
};

// Version 10 of the 8i client.
struct Record10 {
    RecordHead head;
    PointerArrays pointers;
    HostArrays host;
};

// Version 12, with the connection-pool settings.
struct Record12 {
    RecordHead head;
    PointerArrays pointers;
    std::uint32_t sqlcmax;
    std::uint32_t sqlcmin;
    std::uint32_t sqlcincr;
    std::uint32_t sqlctimeout;
    std::uint32_t sqlcnowait;
    std::int32_t sqfoff;
    std::uint32_t sqcmod;
    std::uint32_t sqfmod;
    HostArrays host;
};

// How the 8.0 client's record is told from the 8i client's, both of version 10.
enum class Layout : std::uint8_t { v80, v10, v12 };

// The entry points, in their plain forms; the thread-context forms take a leading context.
using Sqlcxt = void (*)(void** context, std::uint32_t* unitContext, void* record,
                        const UnitRecord* unit);
using Sqlald = Sqlda* (*)(std::int32_t entries, std::size_t nameLength,
                          std::size_t indicatorLength);
using Sqlclu = void (*)(Sqlda* descriptor);
using Sqlnul = void (*)(std::uint16_t* valueType, std::uint16_t* typeCode, std::int32_t* nullOk);
using Sqlprc = void (*)(std::uint32_t* length, std::int32_t* precision, std::int32_t* scale);
using Sqlglm = void (*)(char* buffer, std::size_t* bufferSize, std::size_t* messageLength);
using Sqlaldt = Sqlda* (*)(void* context, std::int32_t entries, std::size_t nameLength,
                           std::size_t indicatorLength);
using Sqlclut = void (*)(void* context, Sqlda* descriptor);
using Sqlnult = void (*)(void* context, std::uint16_t* valueType, std::uint16_t* typeCode,
                         std::int32_t* nullOk);
using Sqlprct = void (*)(void* context, std::uint32_t* length, std::int32_t* precision,
                         std::int32_t* scale);
using Sqlglmt = void (*)(void* context, char* buffer, std::size_t* bufferSize,
                         std::size_t* messageLength);

} // namespace OracleRuntime
