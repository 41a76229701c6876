#pragma once

#include "JsonRecord.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Metriva {

class BufferedFileInput;

// Records that could not be sent in time, kept in numbered gzip-framed files of the storage
// folder, oldest file first.
class CacheManager {
public:
    // A frame holds a record's length in three bytes.
    static constexpr std::int32_t largestRecord = (1 << 24) - 1;

    CacheManager(const std::string& productName, const std::string& productVersion,
                 std::int32_t maxFiles, std::int32_t maxFileBytes);
    CacheManager(const CacheManager&) = delete;
    CacheManager& operator=(const CacheManager&) = delete;
    virtual ~CacheManager();

    virtual void scan();
    // The caller keeps the chain; true unless a hard failure lost records.
    virtual bool append(const JsonRecord* records);
    // The records of the oldest readable file, which is gone afterwards; null when none.
    virtual std::unique_ptr<JsonRecord> loadOldest();
    virtual void setLimits(std::int32_t maxFiles, std::int32_t maxFileBytes);
    virtual void deleteAll();
    virtual std::int32_t numberAt(std::int32_t index) const;

    std::int32_t fileCount() const { return fileCount_; }
    std::int64_t totalBytes() const { return totalBytes_; }
    bool isDisabled() const { return disabled_; }
    const std::string& prefix() const { return prefix_; }

    // The name that tests choose instead of the product's; empty for the product's own.
    static void setPrefixOverride(const std::string& prefix);

private:
    struct Entry {
        std::unique_ptr<Entry> next;
        std::int32_t bytes = 0;
        std::int32_t number = 0;
    };

    Entry* addEntry(std::int32_t number, std::int32_t bytes);
    void deleteOldest();
    void removeFirstEntry();
    std::string pathOf(std::int32_t number) const;
    std::int64_t limit() const;
    void readFrames(BufferedFileInput& input, std::unique_ptr<JsonRecord>& first,
                    JsonRecord*& last);
    void readTextLines(BufferedFileInput& input, std::unique_ptr<JsonRecord>& first,
                       JsonRecord*& last);

    std::unique_ptr<Entry> entries_;
    std::int32_t fileCount_ = 0;
    std::string prefix_;
    std::int32_t maxFiles_;
    std::int32_t maxFileBytes_;
    bool disabled_ = false;
    std::int64_t totalBytes_ = 0;
    std::string folder_;
};

} // namespace Metriva
