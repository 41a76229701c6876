// The controls of the Oracle client double: accounts, databases and tables held in memory,
// failures to inject, and the log of the statements the double received. The tests look them
// up in the library the objects loaded.
#pragma once

#include <cstdint>

struct OracleDoubleColumn {
    const char* name;
    // Oracle's internal type code: 1 VARCHAR2, 2 NUMBER, 12 DATE, 96 CHAR and so on.
    std::int16_t type;
    // The declared length of a text column.
    std::int32_t length;
    std::int32_t precision;
    std::int32_t scale;
};

// What the last CONNECT's statement record carried.
struct OracleDoubleConnectRecord {
    std::uint32_t version;
    std::uint32_t arraySize;
    std::uint32_t iterations;
    std::uint16_t errorTypeWord;
    std::uint32_t pool[5];
    // The descriptor entry's host variable count.
    std::int16_t hostCount;
};

extern "C" {
using OracleDoubleReset = void (*)();
using OracleDoubleAddAccount = void (*)(const char* user, const char* password);
using OracleDoubleAddDatabase = void (*)(const char* name);
using OracleDoubleAddTable = void (*)(const char* name, const OracleDoubleColumn* columns,
                                      int count);
// One row; a null value is NULL.
using OracleDoubleAddRow = void (*)(const char* table, const char* const* values);
// The next statement of the step ("CONNECT", "PREPARE", "OPEN", "FETCH", "COMMIT" ...) fails
// with the code and message; a FETCH after `afterRows` rows.
using OracleDoubleFailNext = void (*)(const char* step, int code, const char* message,
                                      int afterRows);
// The statements received, one line each.
using OracleDoubleLog = const char* (*)();
// The rows of a table, one line each, cells separated by "|", NULL for a null.
using OracleDoubleTableText = const char* (*)(const char* table);
using OracleDoubleLastConnect = OracleDoubleConnectRecord (*)();
// How many calls came through the thread-context entry points.
using OracleDoubleContextCalls = int (*)();
}
