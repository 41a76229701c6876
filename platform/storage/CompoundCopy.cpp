#include "platform/storage/CompoundCopy.h"

#include "platform/storage/CompoundStream.h"

#include <memory>
#include <string>
#include <vector>

namespace {

bool copyStream(const CompoundStorage& from, CompoundStorage& to, const std::string& name) {
    StorageStatus status;
    std::unique_ptr<CompoundStream> source = from.openStream(name, status);
    std::unique_ptr<CompoundStream> target = source ? to.createStream(name, status) : nullptr;
    if (!target)
        return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(source->size()));
    return source->read(bytes.data(), bytes.size()) == bytes.size() && !source->failed() &&
           target->write(bytes.data(), bytes.size());
}

} // namespace

bool copyCompoundElements(const CompoundStorage& from, CompoundStorage& to,
                          const std::function<bool(const CompoundStorage::Entry&)>& leftOutAtTop) {
    for (const CompoundStorage::Entry& entry : from.entries()) {
        if (leftOutAtTop && leftOutAtTop(entry))
            continue;
        if (!entry.isStorage) {
            if (!copyStream(from, to, entry.name))
                return false;
            continue;
        }
        StorageStatus status;
        std::optional<CompoundStorage> source = from.openStorage(entry.name, status);
        std::optional<CompoundStorage> target =
            source ? to.createStorage(entry.name, status) : std::nullopt;
        if (!target || !copyCompoundElements(*source, *target))
            return false;
    }
    return true;
}
