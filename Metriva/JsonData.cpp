#include "JsonData.h"

#include "GzipWriter.h"
#include "MetrivaLog.h"

#include <jansson.h>

namespace Metriva {
namespace {

std::int32_t valueEstimate(const json_t* value) {
    switch (json_typeof(value)) {
    case JSON_STRING:
        return static_cast<std::int32_t>(json_string_length(value)) + 2;
    case JSON_INTEGER:
        return 3;
    case JSON_REAL:
        return 10;
    case JSON_TRUE:
    case JSON_NULL:
        return 4;
    case JSON_FALSE:
        return 5;
    default:
        return 2;
    }
}

} // namespace

JsonData::~JsonData() {
    if (root_ != nullptr)
        json_decref(root_);
}

void JsonData::begin() {
    if (root_ != nullptr)
        json_decref(root_);
    root_ = json_object();
    current_ = root_;
    depth_ = 0;
}

std::int32_t JsonData::add(const std::string& name, json_t* value, bool descend) {
    if (value == nullptr) {
        logWarn("No json object to add");
        return 0;
    }
    std::int32_t base = 0;
    bool inserted = false;
    if (json_is_array(current_)) {
        if (!name.empty())
            logError("Cannot add named objects to json array");
        inserted = json_array_append(current_, value) == 0;
        if (!inserted)
            logError("Failed to add object to json array");
        base = 2;
    } else if (json_is_object(current_)) {
        if (!name.empty()) {
            inserted = json_object_set(current_, name.c_str(), value) == 0;
            if (!inserted)
                logWarn("Failed to add object to json map");
            base = static_cast<std::int32_t>(name.size()) + 5;
        } else {
            logError("Object must have a name to put in a map");
            base = 2;
        }
    } else {
        logError("Can only add json object to an array or map");
        json_decref(value);
        return 0;
    }
    const std::int32_t estimate = base + valueEstimate(value);
    // A value that did not enter the tree dies below: there is nothing to descend into then.
    if (descend && inserted) {
        if (depth_ < maximumDepth) {
            parents_[depth_++] = current_;
            current_ = value;
        } else {
            logError("Json stack overflow");
        }
    }
    // The container holds its own reference; current_ borrows from it.
    json_decref(value);
    return estimate;
}

std::int32_t JsonData::addObject(const std::string& name) {
    return add(name, json_object(), true);
}

std::int32_t JsonData::addArray(const std::string& name) {
    return add(name, json_array(), true);
}

std::int32_t JsonData::addText(const std::string& name, const std::string& text) {
    return add(name, json_stringn(text.data(), text.size()), false);
}

std::int32_t JsonData::addNumber(const std::string& name, double number) {
    return add(name, json_real(number), false);
}

std::int32_t JsonData::addInteger(const std::string& name, std::int64_t number) {
    return add(name, json_integer(number), false);
}

void JsonData::up() {
    if (depth_ == 0) {
        logError("Cannot move up json object");
        return;
    }
    current_ = parents_[--depth_];
}

void JsonData::end() {
    if (root_ != nullptr)
        json_decref(root_);
    root_ = nullptr;
    current_ = nullptr;
    if (depth_ != 0)
        logError("Forgot to call MoveUp after adding an array or map");
    depth_ = 0;
}

std::unique_ptr<JsonRecord> JsonData::finish() const {
    if (root_ == nullptr)
        return nullptr;
    GzipWriter writer;
    const auto write = [](const char* buffer, size_t size, void* data) {
        return static_cast<GzipWriter*>(data)->write(buffer, size) ? 0 : -1;
    };
    if (json_dump_callback(root_, write, &writer, JSON_COMPACT | JSON_PRESERVE_ORDER) != 0)
        writer.fail("Bad JSON value");
    auto record = std::make_unique<JsonRecord>();
    if (!writer.finish(record->data)) {
        logWarn("%s", writer.error().c_str());
        return nullptr;
    }
    logTrace("Compressed %d down to %d", static_cast<int>(writer.uncompressedBytes()),
             static_cast<int>(record->data.size()));
    return record;
}

} // namespace Metriva
