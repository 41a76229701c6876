// The method language's numbered random streams: record k holds stream number k with its seed
// number and info text. Records up to the last seeded one hold seeded streams; a later one is
// seeded on its first use from its seed number and the global variant, so that every run of the
// same model draws the same numbers. Record 0 exists but the method language never gets it.
//
// One pool per process (global()), part of the loaded model's state and saved in the model as
// the block "RandStreams". The global variant and the antithetic switch are process-wide too;
// every stream reads them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/RandomStream.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class List;
class ObjFileReader;
class ObjFileWriter;
class ObjLink;
class Table;

class KORVANT_CORE_API RandomStreamPool {
public:
    // While on, every uniform number u of every stream is replaced by 1 - u.
    static bool antitheticNumbers;
    // The variant of the numbered streams: 1 in a new model; the event controller copies its
    // random-numbers variant into it at every reset.
    static std::uint32_t globalVariant;
    // A request for a higher stream number is refused.
    static constexpr std::int32_t maxStreamNumber = 500000;
    // The name of the seed-values table.
    static constexpr std::uint32_t seedValuesTitle = 9141;

    struct NumberedStreamRecord {
        RandomStream stream;
        std::int32_t seedNumber;
        std::int32_t infoIndex; // into the info texts; -1 for none
    };

    // What the seed-values table holds for one stream: its seed number and info text (null or
    // empty for none).
    struct SeedValue {
        std::int32_t seedNumber;
        const char* info;
    };

    static RandomStreamPool& global();

    // The stream of record n, seeded (with every unseeded record before it) if it was not yet.
    // A number outside 0 .. 500000 beyond the records sets `message` to 8635 (argument 1), and
    // the stream of the next new record is given instead.
    RandomStream& getNumberedRandomStream(std::int32_t n, int& message);
    // At least n + 1 records; each new record has its own index as seed number and no info.
    void growRandomStreamPool(std::int32_t n);
    // For a new model and before loading one: the antithetic switch off, no records, no info
    // texts. The global variant stays.
    void reset();
    // The event controller's reset: the variant, and every stream seeded again on its next use.
    void restart(std::uint32_t variant);
    // A stream in use (1 up to the last seeded one) starts again from its own seed number; any
    // other number does nothing.
    void reseedStream(std::int32_t n);
    // Takes the seed numbers and info texts of streams 1 .. values.size() (values[0] is stream
    // 1's); the pool ends with stream values.size(). A seeded stream whose seed number changes is
    // seeded again at once; the others keep their state.
    void applySeedValues(std::span<const SeedValue> values);

    // The seed-values table: a new table named by text 9141 whose column names are on, "Seed"
    // (integers, width 10) and "Info" (texts, width 30), holding stream k's seed number and
    // info text in row k for the streams 1 .. capacity - 1. A pool of fewer than 2 records
    // grows to 2 first.
    std::unique_ptr<Table> createSeedValuesTable();
    // Takes the seed numbers and info texts of the table's rows as applySeedValues does. A
    // seed cell that holds no integer gives its number truncated toward zero when it is a
    // number within the 32-bit range, else 0; an info cell that holds no text gives no info.
    void applySeedTable(const List& table);
    // Shows a seed-values table in the table editor; the table takes effect when its editor
    // closes. While one is shown its editor comes to the front. Without a window nothing
    // shows.
    void showSeedValuesTable();
    // The table being shown, or null.
    List* shownSeedValuesTable() const;

    // Reads the block "RandStreams" when it comes next; nothing else is consumed. Files older
    // than version 14.999.998 have their block skipped. Starts from a reset pool and the
    // variant 1.
    void readFrom(ObjFileReader& reader);
    void writeTo(ObjFileWriter& writer) const;

    // Records, record 0 included.
    std::int32_t capacity() const { return static_cast<std::int32_t>(records_.size()); }
    // -1 when none is seeded.
    std::int32_t lastSeeded() const { return lastSeeded_; }
    const NumberedStreamRecord& record(std::int32_t n) const { return records_[n]; }
    // Null for none.
    const char* infoText(std::int32_t n) const;

private:
    // Keeps a copy of the text; null or empty gives no info.
    std::int32_t addInfo(const char* text);
    // The close callback of the shown table: applies it and forgets it.
    static void closeSeedValuesTable(List& table, void* pool);
    void forgetShownSeedValuesTable();
    void readEntries(ObjFileReader& reader);

    std::vector<NumberedStreamRecord> records_;
    std::int32_t lastSeeded_ = -1;
    std::vector<std::string> infoTexts_;
    // Reads empty once the shown table is gone.
    ObjLink* shownSeedTable_ = nullptr;
};
