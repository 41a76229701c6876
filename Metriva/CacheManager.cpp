#include "CacheManager.h"

#include "BufferedFileInput.h"
#include "GzipWriter.h"
#include "LibrarySettings.h"
#include "LockedFile.h"
#include "MetrivaLog.h"
#include "MetrivaStatistics.h"
#include "StorageFolder.h"
#include "TextUtilities.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <jansson.h>
#include <limits>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace Metriva {
namespace {

constexpr int beginMark = 0x1C;
constexpr int endMark = 0x1D;
constexpr std::int32_t frameOverhead = 5;
constexpr std::int32_t highestNumber = 9999;
constexpr std::time_t expiryAge = 2592000; // 30 days
constexpr std::size_t outputBufferBytes = 4096;
// Cache files written here stay near the file size limit; a file that claims more than this
// is read no further, so a damaged or foreign file cannot fill the memory.
constexpr std::size_t largestFileRead = 64u << 20;
constexpr std::size_t largestTextLine = 16u << 20;

// A file too small for one frame would take no record and the next file none either.
std::int32_t atLeastOneFrame(std::int32_t maxFileBytes) {
    return std::max(maxFileBytes, frameOverhead);
}

std::string& prefixOverride() {
    static std::string prefix;
    return prefix;
}

std::uint32_t nameHash(const std::string& text) {
    std::uint32_t hash = 0;
    for (const char byte : text)
        hash = hash * 31u + static_cast<std::uint32_t>(
                                static_cast<std::int32_t>(static_cast<signed char>(byte)));
    return hash;
}

std::string makePrefix(const std::string& name, const std::string& version) {
    if (!prefixOverride().empty())
        return prefixOverride();
    const char* letter = librarySettings().developmentMode ? "D"
                         : serviceAddressFlags().internal  ? "I"
                                                           : "";
    char text[64];
    std::snprintf(text, sizeof text, "Metriva%sCache_%08X_", letter, nameHash(name + version));
    return text;
}

// The number in a cache file name, or 0 when the name is not one of ours.
std::int32_t fileNumber(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + 4 ||
        ::strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) != 0)
        return 0;
    std::int32_t number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number >= 1 && number <= highestNumber ? number : 0;
}

void appendRecord(std::unique_ptr<JsonRecord>& first, JsonRecord*& last,
                  std::vector<std::uint8_t> bytes) {
    auto record = std::make_unique<JsonRecord>();
    record->data = std::move(bytes);
    JsonRecord* added = record.get();
    if (last == nullptr)
        first = std::move(record);
    else
        last->next = std::move(record);
    last = added;
}

void appendFrame(std::string& buffer, const JsonRecord& record) {
    const std::size_t length = record.length();
    buffer.push_back(static_cast<char>(beginMark));
    buffer.push_back(static_cast<char>(length & 0xFF));
    buffer.push_back(static_cast<char>((length >> 8) & 0xFF));
    buffer.push_back(static_cast<char>((length >> 16) & 0xFF));
    buffer.append(reinterpret_cast<const char*>(record.data.data()), length);
    buffer.push_back(static_cast<char>(endMark));
}

} // namespace

void CacheManager::setPrefixOverride(const std::string& prefix) {
    prefixOverride() = prefix;
}

CacheManager::CacheManager(const std::string& productName, const std::string& productVersion,
                           std::int32_t maxFiles, std::int32_t maxFileBytes)
    : prefix_(makePrefix(productName, productVersion)), maxFiles_(maxFiles),
      maxFileBytes_(atLeastOneFrame(maxFileBytes)) {
    logTrace("CM: prefix = '%s'", prefix_.c_str());
    if (storageFolder().empty()) {
        disabled_ = true;
        logWarn("CM: cache disabled because the PS dir does not exist.");
        ++statistics().cacheErrors;
    }
}

CacheManager::~CacheManager() {
    // Unlinked one by one: a long list must not recurse through the entries' destructors.
    while (entries_)
        entries_ = std::move(entries_->next);
}

std::string CacheManager::pathOf(std::int32_t number) const {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", number);
    return joinPath(folder_.empty() ? storageFolder() : folder_, prefix_ + name);
}

std::int64_t CacheManager::limit() const {
    return std::int64_t{maxFiles_} * maxFileBytes_;
}

CacheManager::Entry* CacheManager::addEntry(std::int32_t number, std::int32_t bytes) {
    auto entry = std::make_unique<Entry>();
    entry->number = number;
    entry->bytes = bytes;
    std::unique_ptr<Entry>* place = &entries_;
    while (*place && (*place)->number <= number)
        place = &(*place)->next;
    entry->next = std::move(*place);
    *place = std::move(entry);
    ++fileCount_;
    totalBytes_ += bytes;
    return place->get();
}

void CacheManager::removeFirstEntry() {
    totalBytes_ -= entries_->bytes;
    --fileCount_;
    entries_ = std::move(entries_->next);
}

void CacheManager::deleteOldest() {
    const std::string path = pathOf(entries_->number);
    logTrace("CM: Deleting cache file %s", path.c_str());
    if (!LockedFile::deleteFile(path)) {
        disabled_ = true;
        ++statistics().cacheErrors;
        logWarn("*CM: Cannot delete cache file %s. Cache disabled now.", path.c_str());
    }
    removeFirstEntry();
}

void CacheManager::scan() {
    while (entries_)
        removeFirstEntry();
    fileCount_ = 0;
    totalBytes_ = 0;
    const std::string folder = storageFolder();
    if (folder.empty()) {
        disabled_ = true;
        return;
    }
    folder_ = folder;
    std::vector<std::string> names;
    listFolder(folder_, names);
    const std::time_t now = std::time(nullptr);
    for (const std::string& name : names) {
        const std::int32_t number = fileNumber(name, prefix_);
        if (number == 0)
            continue;
        const std::string path = joinPath(folder_, name);
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) {
            logError("*CM: stat of file '%s' failed", name.c_str());
            ++statistics().cacheErrors;
            continue;
        }
        if (now - status.st_mtime > expiryAge) {
            logDebug("CM: File %s is old. Deleting it...", name.c_str());
            LockedFile::deleteFile(path);
            ++statistics().expiredCacheFiles;
            continue;
        }
        logTrace("CM: Adding cache file '%s' as %d", name.c_str(), number);
        const auto bytes = static_cast<std::int32_t>(
            std::min<off_t>(status.st_size, std::numeric_limits<std::int32_t>::max()));
        addEntry(number, bytes);
    }
    logDebug("CM: Load cache. File count = %d", fileCount_);
}

bool CacheManager::append(const JsonRecord* records) {
    // Records handed to a disabled cache are lost: that is no success.
    if (disabled_)
        return records == nullptr;
    bool result = true;
    Entry* working = entries_.get();
    std::int32_t current = 0;
    const JsonRecord* record = records;
    while (record != nullptr && !disabled_) {
        if (working == nullptr)
            working = addEntry(current + 1, 0);
        current = working->number;
        if (working->bytes >= maxFileBytes_) {
            working = working->next.get();
            continue;
        }
        const std::string path = pathOf(current);
        LockedFile file;
        if (file.openForAppend(path)) {
            logTrace("CM: Append data to cache '%s'. Cur file sz: %d.", path.c_str(),
                     working->bytes);
            std::string buffer;
            while (record != nullptr && working->bytes < maxFileBytes_) {
                if (record->length() > static_cast<std::size_t>(largestRecord)) {
                    logWarn("CM: Record of %zu bytes too large for the cache", record->length());
                    ++statistics().cacheErrors;
                    result = false;
                    record = record->next.get();
                    continue;
                }
                appendFrame(buffer, *record);
                const auto frameBytes = static_cast<std::int32_t>(record->length()) + frameOverhead;
                working->bytes += frameBytes;
                totalBytes_ += frameBytes;
                record = record->next.get();
                if (buffer.size() >= outputBufferBytes) {
                    file.write(buffer.data(), buffer.size());
                    buffer.clear();
                }
            }
            logTrace("CM: file size now %d", working->bytes);
            if (!buffer.empty())
                file.write(buffer.data(), buffer.size());
        } else {
            disabled_ = file.hardFailure;
            ++statistics().cacheErrors;
            logWarn("*CM: Cannot open cache file '%s'. Disabling cache: %d", path.c_str(),
                    disabled_ ? 1 : 0);
            result = !file.hardFailure;
        }
        file.close();
        if (current >= highestNumber) {
            deleteAll();
            ++statistics().cacheErrors;
            return false;
        }
        // Deleting the oldest files may take the next one too: it is found again by number.
        while (entries_ && totalBytes_ >= limit()) {
            logWarn("CM: Cache is full (%d, %d)", static_cast<int>(totalBytes_),
                    static_cast<int>(limit()));
            deleteOldest();
            result = !disabled_;
        }
        working = entries_.get();
        while (working != nullptr && working->number <= current)
            working = working->next.get();
    }
    return result;
}

std::unique_ptr<JsonRecord> CacheManager::loadOldest() {
    std::unique_ptr<JsonRecord> first;
    JsonRecord* last = nullptr;
    while (entries_) {
        const std::string path = pathOf(entries_->number);
        logTrace("CM: Opening cache file for read '%s'", path.c_str());
        LockedFile file;
        if (!file.openExclusive(path)) {
            disabled_ = disabled_ || file.hardFailure;
            ++statistics().cacheErrors;
            logWarn("CM: Could not open cache file '%s' to load. Cache disabled: %d", path.c_str(),
                    disabled_ ? 1 : 0);
        } else {
            BufferedFileInput input(file);
            const int firstByte = input.peekByte();
            if (firstByte == beginMark)
                readFrames(input, first, last);
            else if (firstByte == '{')
                readTextLines(input, first, last);
            else if (firstByte < 0)
                logDebug("CM: Zero length cache file found");
            else {
                logWarn("CM: Unrecognized cache file. First byte is (0x%02x)", firstByte);
                ++statistics().cacheErrors;
            }
        }
        file.close();
        removeFirstEntry();
        if (first)
            break;
    }
    return first;
}

void CacheManager::readFrames(BufferedFileInput& input, std::unique_ptr<JsonRecord>& first,
                              JsonRecord*& last) {
    char error[100] = "";
    std::size_t readBytes = 0;
    for (;;) {
        const int mark = input.readByte();
        if (mark < 0)
            return;
        if (mark != beginMark) {
            std::snprintf(error, sizeof error, "Beginning of chunk mark expected. Found (0x%02x)",
                          mark);
            break;
        }
        const int a = input.readByte();
        const int b = a < 0 ? -1 : input.readByte();
        const int c = b < 0 ? -1 : input.readByte();
        if (c < 0) {
            std::snprintf(error, sizeof error, "Chunk size expected. Found (%d,%d,%d)", a, b, c);
            break;
        }
        const std::size_t wanted = static_cast<std::size_t>(a + b * 256 + c * 65536);
        readBytes += wanted + frameOverhead;
        if (readBytes > largestFileRead) {
            std::snprintf(error, sizeof error, "Cache file larger than %d bytes",
                          static_cast<int>(largestFileRead));
            break;
        }
        std::vector<std::uint8_t> bytes(wanted);
        const std::size_t got = input.read(reinterpret_cast<char*>(bytes.data()), wanted);
        if (got == wanted) {
            const int end = input.readByte();
            if (end != endMark) {
                std::snprintf(error, sizeof error, "End of chunk mark expected. Found (%d)", end);
                break;
            }
        }
        if (input.hasError())
            break;
        if (got < wanted) {
            logWarn("CM: Error reading cache file stream. Wanted %d and got %d",
                    static_cast<int>(wanted), static_cast<int>(got));
            return;
        }
        appendRecord(first, last, std::move(bytes));
    }
    logWarn("CM: Error reading chunk data: %s",
            error[0] != '\0' ? error : input.errorText().c_str());
}

void CacheManager::readTextLines(BufferedFileInput& input, std::unique_ptr<JsonRecord>& first,
                                 JsonRecord*& last) {
    std::string line;
    std::size_t readBytes = 0;
    while (input.peekByte() >= 0) {
        line.clear();
        for (int byte = input.readByte(); byte >= 0; byte = input.readByte()) {
            line.push_back(static_cast<char>(byte));
            if (byte == '\n')
                break;
            if (line.size() > largestTextLine) {
                logWarn("CM: Error reading json data: %s", "line too long");
                return;
            }
        }
        readBytes += line.size();
        if (readBytes > largestFileRead) {
            logWarn("CM: Error reading json data: Cache file larger than %d bytes",
                    static_cast<int>(largestFileRead));
            return;
        }
        if (input.hasError()) {
            logWarn("CM: Error reading json data: %s", input.errorText().c_str());
            return;
        }
        json_error_t parseError;
        json_t* value = json_loadb(line.data(), line.size(), JSON_REJECT_DUPLICATES, &parseError);
        if (value == nullptr) {
            logWarn("CM: Error reading json data: %s", parseError.text);
            return;
        }
        GzipWriter writer;
        const auto write = [](const char* buffer, size_t size, void* data) {
            return static_cast<GzipWriter*>(data)->write(buffer, size) ? 0 : -1;
        };
        const bool dumped =
            json_dump_callback(value, write, &writer, JSON_COMPACT | JSON_PRESERVE_ORDER) == 0;
        json_decref(value);
        if (!dumped) {
            logWarn("CM: Error writing json data: %s", "Bad JSON value");
            return;
        }
        std::vector<std::uint8_t> compressed;
        if (!writer.finish(compressed)) {
            logWarn("CM: Error compressing data: %s", writer.error().c_str());
            return;
        }
        appendRecord(first, last, std::move(compressed));
    }
}

void CacheManager::setLimits(std::int32_t maxFiles, std::int32_t maxFileBytes) {
    maxFiles_ = maxFiles;
    maxFileBytes_ = atLeastOneFrame(maxFileBytes);
}

void CacheManager::deleteAll() {
    logDebug("CM: Deleting all cache files");
    while (entries_)
        deleteOldest();
    fileCount_ = 0;
    totalBytes_ = 0;
}

std::int32_t CacheManager::numberAt(std::int32_t index) const {
    const Entry* entry = entries_.get();
    for (std::int32_t i = 0; entry != nullptr && i < index; ++i)
        entry = entry->next.get();
    return index >= 0 && entry != nullptr ? entry->number : 0;
}

} // namespace Metriva
