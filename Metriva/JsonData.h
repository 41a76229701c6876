#pragma once

#include "JsonRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

typedef struct json_t json_t;

namespace Metriva {

// Builds one record's JSON tree, estimating its size as it goes, and compresses it once done.
class JsonData {
public:
    JsonData() = default;
    JsonData(const JsonData&) = delete;
    JsonData& operator=(const JsonData&) = delete;
    ~JsonData();

    void begin();
    // Takes the value; returns the size estimate of the member or element added.
    std::int32_t add(const std::string& name, json_t* value, bool descend);
    std::int32_t addObject(const std::string& name);
    std::int32_t addArray(const std::string& name);
    std::int32_t addText(const std::string& name, const std::string& text);
    std::int32_t addNumber(const std::string& name, double number);
    std::int32_t addInteger(const std::string& name, std::int64_t number);
    void up();
    void end();
    // The root as compact JSON, gzip-compressed; null without a root or when writing fails.
    std::unique_ptr<JsonRecord> finish() const;

    const json_t* root() const { return root_; }

private:
    static constexpr int maximumDepth = 4;

    json_t* root_ = nullptr;
    json_t* current_ = nullptr;
    std::array<json_t*, maximumDepth> parents_{};
    int depth_ = 0;
};

} // namespace Metriva
