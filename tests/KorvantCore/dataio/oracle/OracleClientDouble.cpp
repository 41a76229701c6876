// A stand-in for an Oracle client library: the precompiler run time's entry points over
// accounts, databases and tables held in memory. Built once per client generation, each build
// reading the statement record layout of its generation; the build named after the call
// interface's library exports the thread-context forms.
#include "tests/KorvantCore/dataio/oracle/OracleClientDouble.h"

#include "KorvantCore/dataio/OracleRuntime.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace ora = OracleRuntime;
using Cell = std::optional<std::string>;
using Row = std::vector<Cell>;

// Answers an Oracle client's calls from memory. A statement record enters through sqlcxt, which
// picks out its head and host variables for the layout of the build and passes them to run, where
// the statement kind selects the action. SQL text is checked by runStatement at prepare and
// carried out from the kept text at open; a query's rows are copied into the connection's entry,
// from which describe and fetch fill the caller's descriptor. Connect must come before the other
// statements, prepare before open, and open before describe and fetch. Everything shares one
// State, which the oracleDouble functions fill, inspect and reset.
struct TableData {
    std::string name;
    std::vector<OracleDoubleColumn> columns;
    std::vector<std::string> columnNames;
    std::vector<Row> rows;
};

// A failure planned for a step, which injected reports once and then forgets.
struct Failure {
    int code;
    std::string message;
    // The rows a query must have delivered before the failure strikes: with 2, two fetches succeed
    // and the third fails. Steps other than FETCH count as 0 rows, so a larger number holds their
    // failure back.
    int afterRows;
};

// What one connection keeps between calls. The entry number in a statement's descriptor is its
// index in State::entries.
struct Entry {
    bool connected = false;
    std::string prepared;
    // The open query's table and rows.
    const TableData* cursorTable = nullptr;
    // Indexes into the table's columns, in the order of the select list.
    std::vector<std::size_t> cursorColumns;
    // A copy made at open, so changes to the table don't alter the rows of a query already open.
    std::vector<Row> cursorRows;
    std::size_t nextRow = 0;
    bool open = false;
};

struct State {
    std::map<std::string, std::string> accounts;
    std::vector<std::string> databases;
    std::map<std::string, TableData> tables;
    // All tables as they were before the first uncommitted change, or empty when no work is
    // pending. There is one for the whole library, not one per entry.
    std::optional<std::map<std::string, TableData>> snapshot;
    // Keyed by the step names that run passes to injected, such as "FETCH"; a step holds one
    // planned failure at a time.
    std::map<std::string, Failure> failures;
    Entry entries[ora::connectionEntries];
    std::string log;
    // The full text of the last error with a line break, for callers who need more than the status
    // area has room for.
    std::string lastLong;
    // Keeps the result of oracleDoubleTableText alive after the call; the next call overwrites it.
    std::string text;
    OracleDoubleConnectRecord lastConnect{};
    int contextCalls = 0;
};

// Never destroyed: the objects' clients release what is left when the process ends, after
// the statics of this library would be gone.
State& state() {
    static State* s = new State;
    return *s;
}

// The entry count of every descriptor handed out: the caller lowers N to the columns found.
std::map<const ora::Sqlda*, std::int32_t>& descriptorSizes() {
    static auto* sizes = new std::map<const ora::Sqlda*, std::int32_t>;
    return *sizes;
}

std::string upper(std::string text) {
    // The character is taken as unsigned because toupper is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Writes the outcome where the caller looks for it. A message too long for the field is cut, and
// no zero ends it, so readers must go by sqlerrml. Only negative codes replace lastLong; the reset
// to 0 at the start of a statement leaves the previous error text readable.
void setStatus(ora::Sqlca& sqlca, int code, const std::string& message, int offset = 0) {
    sqlca.sqlcode = code;
    const std::size_t length = std::min(message.size(), sizeof sqlca.sqlerrm.sqlerrmc);
    sqlca.sqlerrm.sqlerrml = static_cast<std::uint16_t>(length);
    std::memcpy(sqlca.sqlerrm.sqlerrmc, message.data(), length);
    sqlca.sqlerrd[ora::parseOffsetCounter] = offset;
    if (code < 0)
        state().lastLong = message + "\n";
}

// Reports a planned failure instead of the step's real work, and true tells the caller to stop.
// The failure is erased once used, so repeating the step succeeds.
bool injected(ora::Sqlca& sqlca, const std::string& step, std::size_t rows = 0) {
    auto found = state().failures.find(step);
    if (found == state().failures.end() || rows < static_cast<std::size_t>(found->second.afterRows))
        return false;
    setStatus(sqlca, found->second.code, found->second.message);
    state().failures.erase(found);
    return true;
}

// A small reader of the statements the tests send. Names are matched as Oracle matches
// them: unquoted ones in upper case, quoted ones as they stand.
struct Scanner {
    // Held by reference: the statement's text must outlive the scanner.
    const std::string& text;
    std::size_t at = 0;

    void blanks() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
    }
    // Takes a keyword in any case; expected itself must be in upper case. The keyword has to end
    // where a name would, so FROM isn't found in "FROMX". On a mismatch only leading blanks are
    // consumed, which lets callers try one keyword after another.
    bool word(const char* expected) {
        blanks();
        const std::size_t length = std::strlen(expected);
        if (upper(text.substr(at, length)) != expected)
            return false;
        const std::size_t end = at + length;
        if (end < text.size() &&
            (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            return false;
        at = end;
        return true;
    }
    bool symbol(char c) {
        blanks();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    // A name, unquoted in upper case or quoted as it stands.
    std::optional<std::string> name() {
        blanks();
        if (symbol('"')) {
            std::string out;
            while (at < text.size()) {
                if (text[at] == '"') {
                    // A doubled quote stands for one quote inside the name: "a""b" in the
                    // statement gives a"b.
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        out += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    return out;
                }
                out += text[at++];
            }
            // The text ended before the closing quote.
            return std::nullopt;
        }
        const std::size_t start = at;
        // The dot counts as part of a name, so a.b is read as the single name A.B and must be
        // registered as a table under just that name.
        while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) ||
                                    std::strchr("_$#.", text[at])))
            ++at;
        if (at == start)
            return std::nullopt;
        return upper(text.substr(start, at - start));
    }
    // A literal: a quoted text with doubled quotes, NULL or a number.
    std::optional<Cell> value() {
        blanks();
        // The two optionals mean different things: an empty outer one says no literal was found,
        // an empty inner one is the literal NULL. The keyword test needs a word end, so a longer
        // word starting with NULL doesn't pass.
        if (word("NULL"))
            return Cell();
        if (symbol('\'')) {
            std::string out;
            while (at < text.size()) {
                if (text[at] == '\'') {
                    // As in names, two quotes make one: 'it''s' gives it's.
                    if (at + 1 < text.size() && text[at + 1] == '\'') {
                        out += '\'';
                        at += 2;
                        continue;
                    }
                    ++at;
                    return Cell(out);
                }
                out += text[at++];
            }
            return std::nullopt;
        }
        // A number is kept as its characters and not converted, so 1.50 is stored and compared as
        // "1.50". Its form isn't checked beyond the characters allowed.
        const std::size_t start = at;
        while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) ||
                                    std::strchr("+-.eE", text[at])))
            ++at;
        if (at == start)
            return std::nullopt;
        return Cell(text.substr(start, at - start));
    }
    bool end() {
        blanks();
        return at == text.size();
    }
};

// Compares exactly, since the scanner has already put unquoted names in upper case. Answers -1 for
// an unknown name.
int columnOf(const TableData& table, const std::string& name) {
    for (std::size_t i = 0; i < table.columnNames.size(); ++i)
        if (table.columnNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

void beginWork() {
    // Only the first change since the last commit or rollback takes the copy. Taking it again
    // later would make a rollback stop halfway.
    if (!state().snapshot)
        state().snapshot = state().tables;
}

// Checks a statement at its prepare step; the failure's code, message and offset.
struct Parsed {
    // Zero means the statement is good; callers test this field and pass any other value on with
    // its message and offset.
    int code = 0;
    std::string message;
    int offset = 0;
};

Parsed invalid(int offset) {
    return {-900, "ORA-00900: invalid SQL statement", offset};
}

Parsed tableFor(Scanner& scanner, TableData*& table) {
    // Blanks are skipped before the position is noted, so an error points at the name itself: in
    // "SELECT * FROM nope" the offset is 14.
    const std::size_t start = (scanner.blanks(), scanner.at);
    const std::optional<std::string> name = scanner.name();
    if (!name)
        return invalid(static_cast<int>(start));
    auto found = state().tables.find(*name);
    if (found == state().tables.end())
        return {-942, "ORA-00942: table or view does not exist", static_cast<int>(start)};
    table = &found->second;
    return {};
}

// Runs (or with `run` false only checks) the statement; a query fills the entry's cursor.
Parsed runStatement(const std::string& text, Entry* entry, bool run) {
    // The checks are the same for both values of run, and the effects are confined to the blocks
    // that test it. The entry is used only when a query runs, which is why prepare may pass null.
    Scanner s{text};
    TableData* table = nullptr;
    // Bind marks are searched for in the whole text, quoted literals included. An absent mark
    // gives npos, the largest value, so min picks the one that was found.
    if (text.find('?') != std::string::npos || text.find(':') != std::string::npos)
        return {-911, "ORA-00911: invalid character",
                static_cast<int>(std::min(text.find('?'), text.find(':')))};
    if (s.word("SELECT")) {
        // Stays empty for "*", which the code below takes as all columns in declared order.
        std::vector<std::string> names;
        if (!s.symbol('*')) {
            do {
                const std::optional<std::string> name = s.name();
                if (!name)
                    return invalid(static_cast<int>(s.at));
                names.push_back(*name);
            } while (s.symbol(','));
        }
        if (!s.word("FROM"))
            return {-923, "ORA-00923: FROM keyword not found where expected",
                    static_cast<int>(s.at)};
        if (Parsed p = tableFor(s, table); p.code)
            return p;
        if (!s.end())
            return {-933, "ORA-00933: SQL command not properly ended", static_cast<int>(s.at)};
        std::vector<std::size_t> columns;
        if (names.empty())
            for (std::size_t i = 0; i < table->columns.size(); ++i)
                columns.push_back(i);
        for (const std::string& name : names) {
            const int column = columnOf(*table, name);
            // Offset 7 is the length of "SELECT ", the start of the column list, whichever name in
            // it is unknown.
            if (column < 0)
                return {-904, "ORA-00904: \"" + name + "\": invalid identifier", 7};
            columns.push_back(static_cast<std::size_t>(column));
        }
        if (run) {
            entry->cursorTable = table;
            entry->cursorColumns = columns;
            entry->cursorRows = table->rows;
            entry->nextRow = 0;
            entry->open = true;
        }
        return {};
    }
    if (s.word("DELETE")) {
        if (!s.word("FROM"))
            return invalid(static_cast<int>(s.at));
        if (Parsed p = tableFor(s, table); p.code)
            return p;
        if (!s.end())
            return {-933, "ORA-00933: SQL command not properly ended", static_cast<int>(s.at)};
        if (run) {
            // The snapshot has to be taken before the rows go, or a rollback would bring back the
            // emptied table.
            beginWork();
            state().tables[table->name].rows.clear();
        }
        return {};
    }
    if (s.word("INSERT")) {
        if (!s.word("INTO"))
            return invalid(static_cast<int>(s.at));
        if (Parsed p = tableFor(s, table); p.code)
            return p;
        // Maps each position in VALUES to the column it fills; without a column list that is the
        // declared order.
        std::vector<int> columns;
        if (s.symbol('(')) {
            do {
                const std::optional<std::string> name = s.name();
                const int column = name ? columnOf(*table, *name) : -1;
                if (column < 0)
                    return {-904, "ORA-00904: invalid identifier", static_cast<int>(s.at)};
                columns.push_back(column);
            } while (s.symbol(','));
            if (!s.symbol(')'))
                return invalid(static_cast<int>(s.at));
        } else {
            for (std::size_t i = 0; i < table->columns.size(); ++i)
                columns.push_back(static_cast<int>(i));
        }
        if (!s.word("VALUES") || !s.symbol('('))
            return invalid(static_cast<int>(s.at));
        // The row starts with NULL in every column, so columns the list leaves out stay NULL.
        Row row(table->columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // With two columns, VALUES (1) fails here, because ")" stands where the second value's
            // comma is due.
            if (i > 0 && !s.symbol(','))
                return {-947, "ORA-00947: not enough values", static_cast<int>(s.at)};
            const std::optional<Cell> value = s.value();
            if (!value)
                return invalid(static_cast<int>(s.at));
            row[static_cast<std::size_t>(columns[i])] = *value;
        }
        // With two columns, VALUES (1, 2, 3) fails here, because a comma stands where ")" is due.
        if (!s.symbol(')') || !s.end())
            return {-913, "ORA-00913: too many values", static_cast<int>(s.at)};
        if (run) {
            beginWork();
            state().tables[table->name].rows.push_back(row);
        }
        return {};
    }
    if (s.word("UPDATE")) {
        if (Parsed p = tableFor(s, table); p.code)
            return p;
        if (!s.word("SET"))
            return invalid(static_cast<int>(s.at));
        // Assignments are collected first and applied only after the WHERE clause has been read,
        // so a statement with an error in its tail changes nothing.
        std::vector<std::pair<int, Cell>> sets;
        do {
            const std::optional<std::string> name = s.name();
            const int column = name ? columnOf(*table, *name) : -1;
            if (column < 0 || !s.symbol('='))
                return {-904, "ORA-00904: invalid identifier", static_cast<int>(s.at)};
            const std::optional<Cell> value = s.value();
            if (!value)
                return invalid(static_cast<int>(s.at));
            sets.emplace_back(column, *value);
        } while (s.symbol(','));
        if (!s.word("WHERE"))
            return invalid(static_cast<int>(s.at));
        const std::optional<std::string> keyName = s.name();
        const int key = keyName ? columnOf(*table, *keyName) : -1;
        if (key < 0 || !s.symbol('='))
            return {-904, "ORA-00904: invalid identifier", static_cast<int>(s.at)};
        const std::optional<Cell> keyValue = s.value();
        if (!keyValue || !s.end())
            return invalid(static_cast<int>(s.at));
        if (run) {
            beginWork();
            // All rows with the key value are changed, and finding none is no error. Values are
            // compared as texts, so a key stored as "1" isn't met by 1.0.
            for (Row& row : state().tables[table->name].rows)
                if (row[static_cast<std::size_t>(key)] == *keyValue)
                    for (const auto& [column, value] : sets)
                        row[static_cast<std::size_t>(column)] = value;
        }
        return {};
    }
    if (s.word("COMMIT") && s.end()) {
        // Dropping the snapshot makes the changes final: a later rollback has nothing to go back
        // to.
        if (run)
            state().snapshot.reset();
        return {};
    }
    return invalid(0);
}

template <std::size_t N> std::string text(const void* address) {
    // The stated length is capped at the capacity N, so a length that is too large can't read past
    // the array.
    const auto* variable = static_cast<const ora::VarChar<N>*>(address);
    return std::string(variable->arr, std::min<std::size_t>(variable->len, N));
}

// The parts of a statement record the double reads, whatever its layout.
struct Call {
    const ora::RecordHead* head;
    unsigned char* const* host;
};

void fillDescriptor(ora::Sqlda& select, const Entry& entry) {
    const auto count = static_cast<std::int32_t>(entry.cursorColumns.size());
    // Too few entries: the negative count tells the caller how many are needed, and nothing else
    // is written. Five columns with N = 3 give F = -5.
    if (count > select.N) {
        select.F = -count;
        return;
    }
    select.F = count;
    for (std::int32_t j = 0; j < count; ++j) {
        const OracleDoubleColumn& column = entry.cursorTable->columns[entry.cursorColumns[j]];
        // Every column may hold nulls.
        select.T[j] = static_cast<std::int16_t>(column.type | 0x8000);
        // Type 2 packs precision and scale into one number: 10 and 2 give 10 * 256 + 2 = 2562. The
        // mask keeps a negative scale inside the low byte, so -2 becomes 254; sqlprc and sqlprct
        // undo this.
        select.L[j] = column.type == 2 ? (column.precision << 8) | (column.scale & 0xff)
                                       : (column.type == 12 ? 7 : column.length);
        const std::string& name = entry.cursorTable->columnNames[entry.cursorColumns[j]];
        // The name is cut to the room in M and gets no closing zero; C carries the length actually
        // copied.
        const std::size_t length = std::min<std::size_t>(name.size(), select.M[j]);
        std::memcpy(select.S[j], name.data(), length);
        select.C[j] = static_cast<std::int16_t>(length);
    }
}

// One row into the descriptor's buffers, in the types the caller asked for.
void fetchRow(ora::Sqlda& select, const Entry& entry, const Row& row) {
    // The loop runs over the caller's N, which must by then be no larger than the number of
    // columns in the cursor.
    for (std::int32_t j = 0; j < select.N; ++j) {
        const OracleDoubleColumn& column = entry.cursorTable->columns[entry.cursorColumns[j]];
        const Cell& cell = row[entry.cursorColumns[j]];
        *select.I[j] = cell ? 0 : -1;
        // A NULL is told by the indicator -1 alone; the value buffer keeps its old content.
        if (!cell)
            continue;
        switch (select.T[j]) {
        case ora::typeInteger: {
            // Text that doesn't start with a number gives 0. The result is copied bytewise because
            // the caller's buffer is a plain char pointer without promised alignment.
            const std::int32_t number = std::atoi(cell->c_str());
            std::memcpy(select.V[j], &number, sizeof number);
            break;
        }
        case ora::typeFloat: {
            const double number = std::atof(cell->c_str());
            std::memcpy(select.V[j], &number, sizeof number);
            break;
        }
        default: {
            std::string value = *cell;
            // CHAR values come padded to their declared length.
            if (column.type == 96 && value.size() < static_cast<std::size_t>(column.length))
                value.resize(static_cast<std::size_t>(column.length), ' ');
            // One byte of the buffer is kept for the closing zero: with L = 11 at most 10
            // characters are delivered. L must therefore be at least 1.
            const std::size_t length =
                std::min<std::size_t>(value.size(), static_cast<std::size_t>(select.L[j] - 1));
            std::memcpy(select.V[j], value.data(), length);
            select.V[j][length] = 0;
        }
        }
    }
}

void run(const Call& call) {
    State& st = state();
    auto& sqlca = *reinterpret_cast<ora::Sqlca*>(call.head->sqlest);
    // The offset counts 16-bit elements of the unit's descriptor array, not bytes; the kind, entry
    // and host count are read from there.
    const std::int16_t* descriptor = call.head->cud + call.head->offset;
    const auto kind = static_cast<ora::Statement>(descriptor[ora::descriptorKind]);
    const int number = descriptor[ora::descriptorEntry];
    Entry& entry = st.entries[number];
    // Success is set in advance, so a branch that simply returns has succeeded.
    setStatus(sqlca, 0, "");
    const std::string at = " " + std::to_string(number);
    auto notLoggedOn = [&] {
        // True means the caller must stop, the same sense as injected. The branches ask injected
        // first, so a planned failure shows, and is used up, even on an entry that isn't
        // connected.
        if (entry.connected)
            return false;
        setStatus(sqlca, -1012, "ORA-01012: not logged on");
        return true;
    };
    switch (kind) {
    case ora::connect: {
        const std::string user = text<32>(call.host[0]);
        const std::string password = text<32>(call.host[1]);
        // Entry 0 connects without a database name, and its third host variable is not touched.
        const std::string database = number == 0 ? std::string() : text<64>(call.host[2]);
        st.log += "CONNECT" + at + " " + user + "@" + database + "\n";
        // The record's values are kept before any check, so they can be inspected after a refused
        // connect too.
        st.lastConnect.version = call.head->sqlvsn;
        st.lastConnect.arraySize = call.head->arrsiz;
        st.lastConnect.iterations = call.head->iters;
        st.lastConnect.errorTypeWord = call.head->sqlety;
        st.lastConnect.hostCount = descriptor[ora::descriptorHostCount];
        if (injected(sqlca, "CONNECT"))
            return;
        // An empty name skips the lookup. An unknown database is reported before the account is
        // looked at, so a wrong name hides a wrong password.
        if (!database.empty() &&
            std::find(st.databases.begin(), st.databases.end(), database) == st.databases.end())
            return setStatus(sqlca, -12154,
                             "ORA-12154: TNS:could not resolve the connect identifier specified");
        auto account = st.accounts.find(user);
        if (account == st.accounts.end() || account->second != password)
            return setStatus(sqlca, -1017, "ORA-01017: invalid username/password; logon denied");
        entry.connected = true;
        return;
    }
    case ora::commitRelease:
        st.log += "COMMIT RELEASE" + at + "\n";
        // When the commit fails, the snapshot and the connection both remain, so a rollback can
        // still undo the work.
        if (injected(sqlca, "COMMIT") || notLoggedOn())
            return;
        st.snapshot.reset();
        // Release clears the whole entry: the connection, the prepared text and the cursor.
        entry = Entry();
        return;
    case ora::rollback:
        st.log += "ROLLBACK" + at + "\n";
        if (notLoggedOn())
            return;
        // Without pending work the tables stay as they are. The entry remains connected either
        // way.
        if (st.snapshot)
            st.tables = *st.snapshot;
        st.snapshot.reset();
        return;
    case ora::prepare: {
        // The statement arrives as a 16-bit length followed directly by its characters, so
        // statement + 1 is where the text begins.
        const auto* statement = reinterpret_cast<const std::uint16_t*>(call.host[0]);
        const std::string sql(reinterpret_cast<const char*>(statement + 1), *statement);
        st.log += "PREPARE" + at + " " + sql + "\n";
        if (injected(sqlca, "PREPARE") || notLoggedOn())
            return;
        const Parsed parsed = runStatement(sql, nullptr, false);
        if (parsed.code)
            return setStatus(sqlca, parsed.code, parsed.message, parsed.offset);
        // Stored only after the check has passed; a refused statement leaves the earlier text in
        // place.
        entry.prepared = sql;
        return;
    }
    case ora::open: {
        // Of the bind descriptor only the count is used, and only for the log.
        const auto* bind = reinterpret_cast<const ora::Sqlda*>(call.host[0]);
        st.log += "OPEN" + at + " binds " + std::to_string(bind->F) + "\n";
        if (injected(sqlca, "OPEN") || notLoggedOn())
            return;
        // Open carries out every kind of statement: an INSERT takes effect here, while a SELECT
        // fills the cursor. The text is parsed again, so a table removed since prepare is still
        // reported.
        const Parsed parsed = runStatement(entry.prepared, &entry, true);
        if (parsed.code)
            setStatus(sqlca, parsed.code, parsed.message, parsed.offset);
        return;
    }
    case ora::describe:
        st.log += "DESCRIBE" + at + "\n";
        if (injected(sqlca, "DESCRIBE") || notLoggedOn())
            return;
        if (!entry.open)
            return setStatus(sqlca, -1002, "ORA-01002: fetch out of sequence");
        fillDescriptor(*reinterpret_cast<ora::Sqlda*>(call.host[0]), entry);
        return;
    case ora::fetch:
        st.log += "FETCH" + at + "\n";
        // The rows delivered so far go along, which is what lets a failure strike in the middle of
        // a result.
        if (injected(sqlca, "FETCH", entry.nextRow) || notLoggedOn())
            return;
        if (!entry.open)
            return setStatus(sqlca, -1001, "ORA-01001: invalid cursor");
        if (entry.nextRow >= entry.cursorRows.size())
            return setStatus(sqlca, ora::noMoreRows, "ORA-01403: no data found");
        fetchRow(*reinterpret_cast<ora::Sqlda*>(call.host[0]), entry,
                 entry.cursorRows[entry.nextRow++]);
        return;
    case ora::close:
        st.log += "CLOSE" + at + "\n";
        if (injected(sqlca, "CLOSE") || notLoggedOn())
            return;
        // Only the flag changes; the copied rows stay until the next query replaces them or the
        // entry is cleared.
        entry.open = false;
        return;
    }
    setStatus(sqlca, -900, "ORA-00900: invalid SQL statement");
}

ora::Sqlda* allocate(std::int32_t entries, std::size_t nameLength) {
    auto* d = static_cast<ora::Sqlda*>(std::calloc(1, sizeof(ora::Sqlda)));
    const auto n = static_cast<std::size_t>(entries);
    d->N = entries;
    d->V = static_cast<char**>(std::calloc(n, sizeof(char*)));
    d->L = static_cast<std::int32_t*>(std::calloc(n, sizeof(std::int32_t)));
    d->T = static_cast<std::int16_t*>(std::calloc(n, sizeof(std::int16_t)));
    d->I = static_cast<std::int16_t**>(std::calloc(n, sizeof(std::int16_t*)));
    d->S = static_cast<char**>(std::calloc(n, sizeof(char*)));
    d->M = static_cast<std::int16_t*>(std::calloc(n, sizeof(std::int16_t)));
    d->C = static_cast<std::int16_t*>(std::calloc(n, sizeof(std::int16_t)));
    for (std::size_t i = 0; i < n; ++i) {
        d->S[i] = static_cast<char*>(std::calloc(1, nameLength));
        d->M[i] = static_cast<std::int16_t>(nameLength);
    }
    // Noted because N can't be relied on at release: the caller may have lowered it, and the name
    // buffers beyond it would leak.
    descriptorSizes()[d] = entries;
    return d;
}

void release(ora::Sqlda* d) {
    // The count must be read before the entry is erased. The descriptor has to come from allocate,
    // which records it.
    const std::int32_t entries = descriptorSizes()[d];
    descriptorSizes().erase(d);
    for (std::int32_t i = 0; i < entries; ++i)
        std::free(d->S[i]);
    // The caller's value and indicator buffers are the caller's.
    std::free(d->V);
    std::free(d->L);
    std::free(d->T);
    std::free(d->I);
    std::free(d->S);
    std::free(d->M);
    std::free(d->C);
    std::free(d);
}

} // namespace

extern "C" {

// The one entry for all statements. The record's layout is fixed when the library is built, and
// the other arguments are ignored; the head and the host variables are all that run needs from it.
__attribute__((visibility("default"))) void sqlcxt(void**, std::uint32_t*, void* record,
                                                   const ora::UnitRecord*) {
#if ORACLE_DOUBLE_LAYOUT == 80
    auto* r = static_cast<ora::Record80*>(record);
    run({&r->head, r->sqhstv});
#else
#if ORACLE_DOUBLE_LAYOUT == 12
    auto* r = static_cast<ora::Record12*>(record);
#else
    auto* r = static_cast<ora::Record10*>(record);
#endif
    run({&r->head, r->host.sqhstv});
#if ORACLE_DOUBLE_LAYOUT == 12
    // Only this layout carries the pool settings. They are copied after run, for a refused connect
    // as well.
    if (r->head.cud[r->head.offset + ora::descriptorKind] == ora::connect) {
        const std::uint32_t pool[5] = {r->sqlcmax, r->sqlcmin, r->sqlcincr, r->sqlctimeout,
                                       r->sqlcnowait};
        std::copy(pool, pool + 5, state().lastConnect.pool);
    }
#endif
#endif
}

#ifdef ORACLE_DOUBLE_THREAD_FORMS
// The forms with a context ignore it and do the same work as the plain ones below, but count their
// calls so a test can tell which set was used.
__attribute__((visibility("default"))) ora::Sqlda* sqlaldt(void*, std::int32_t entries,
                                                           std::size_t nameLength, std::size_t) {
    ++state().contextCalls;
    return allocate(entries, nameLength);
}
__attribute__((visibility("default"))) void sqlclut(void*, ora::Sqlda* d) {
    ++state().contextCalls;
    release(d);
}
// Splits a type word: 0x8002 gives nullOk 1 and type 2. The flag is read before the type is
// written, so value and type may be the same variable.
__attribute__((visibility("default"))) void sqlnult(void*, std::uint16_t* value,
                                                    std::uint16_t* type, std::int32_t* nullOk) {
    ++state().contextCalls;
    *nullOk = (*value & 0x8000) != 0;
    *type = *value & 0x7fff;
}
// Takes 2562 apart into precision 10 and scale 2. The low byte is read as signed, so 254 comes
// back as scale -2.
__attribute__((visibility("default"))) void sqlprct(void*, std::uint32_t* length,
                                                    std::int32_t* precision, std::int32_t* scale) {
    ++state().contextCalls;
    *precision = static_cast<std::int32_t>((*length >> 8) & 0xff);
    *scale = static_cast<std::int8_t>(*length & 0xff);
}
// Copies at most size bytes of the last error and adds no closing zero; length tells how many are
// valid.
__attribute__((visibility("default"))) void sqlglmt(void*, char* buffer, std::size_t* size,
                                                    std::size_t* length) {
    ++state().contextCalls;
    *length = std::min(*size, state().lastLong.size());
    std::memcpy(buffer, state().lastLong.data(), *length);
}
#else
__attribute__((visibility("default"))) ora::Sqlda* sqlald(std::int32_t entries,
                                                          std::size_t nameLength, std::size_t) {
    return allocate(entries, nameLength);
}
__attribute__((visibility("default"))) void sqlclu(ora::Sqlda* d) {
    release(d);
}
__attribute__((visibility("default"))) void sqlnul(std::uint16_t* value, std::uint16_t* type,
                                                   std::int32_t* nullOk) {
    *nullOk = (*value & 0x8000) != 0;
    *type = *value & 0x7fff;
}
__attribute__((visibility("default"))) void sqlprc(std::uint32_t* length, std::int32_t* precision,
                                                   std::int32_t* scale) {
    *precision = static_cast<std::int32_t>((*length >> 8) & 0xff);
    *scale = static_cast<std::int8_t>(*length & 0xff);
}
__attribute__((visibility("default"))) void sqlglm(char* buffer, std::size_t* size,
                                                   std::size_t* length) {
    *length = std::min(*size, state().lastLong.size());
    std::memcpy(buffer, state().lastLong.data(), *length);
}
#endif

// Brings the library back to an empty state between tests. Prepared texts and cursors go, while
// each entry keeps its connected flag.
__attribute__((visibility("default"))) void oracleDoubleReset() {
    State& s = state();
    s.accounts.clear();
    s.databases.clear();
    s.tables.clear();
    s.snapshot.reset();
    s.failures.clear();
    s.log.clear();
    s.lastLong.clear();
    s.lastConnect = {};
    s.contextCalls = 0;
    // Connections stay: the objects that hold them log out on their own.
    for (Entry& entry : s.entries)
        entry = Entry{entry.connected};
}

__attribute__((visibility("default"))) void oracleDoubleAddAccount(const char* user,
                                                                   const char* password) {
    // Adding a user again replaces the password.
    state().accounts[user] = password;
}

__attribute__((visibility("default"))) void oracleDoubleAddDatabase(const char* name) {
    state().databases.emplace_back(name);
}

__attribute__((visibility("default"))) void
oracleDoubleAddTable(const char* name, const OracleDoubleColumn* columns, int count) {
    // The name serves as the map key and as TableData::name, and runStatement relies on the two
    // being equal. Unquoted names in statements are put in upper case, so a table they should find
    // must be registered that way.
    TableData& table = state().tables[name];
    // Adding an existing table again starts it afresh, without rows.
    table = TableData{name, {}, {}, {}};
    for (int i = 0; i < count; ++i) {
        table.columns.push_back(columns[i]);
        table.columnNames.emplace_back(columns[i].name);
    }
}

__attribute__((visibility("default"))) void oracleDoubleAddRow(const char* name,
                                                               const char* const* values) {
    TableData& table = state().tables[name];
    Row row;
    // The array must hold one pointer per column, in declared order; a null pointer stores NULL.
    // The table has to be added first, since its columns set how many values are read.
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        row.push_back(values[i] ? Cell(values[i]) : Cell());
    // The row goes in without beginWork, so with no work pending it counts as committed and a
    // later rollback keeps it.
    table.rows.push_back(row);
}

__attribute__((visibility("default"))) void
oracleDoubleFailNext(const char* step, int code, const char* message, int afterRows) {
    // A second plan for the same step replaces the first. The step is spelled as run spells it, so
    // a failing commit and release is planned as "COMMIT".
    state().failures[step] = {code, message, afterRows};
}

__attribute__((visibility("default"))) const char* oracleDoubleLog() {
    // The pointer leads into the live log: the next logged statement or a reset may invalidate it,
    // so callers should copy what they keep.
    return state().log.c_str();
}

__attribute__((visibility("default"))) const char* oracleDoubleTableText(const char* name) {
    State& s = state();
    s.text.clear();
    for (const Row& row : s.tables[name].rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            s.text += (i ? "|" : "") + (row[i] ? *row[i] : std::string("NULL"));
        s.text += "\n";
    }
    return s.text.c_str();
}

__attribute__((visibility("default"))) OracleDoubleConnectRecord oracleDoubleLastConnect() {
    return state().lastConnect;
}

__attribute__((visibility("default"))) int oracleDoubleContextCalls() {
    return state().contextCalls;
}
}
