#include "platform/storage/CompoundStorage.h"

#include "platform/storage/CompoundNode.h"
#include "platform/storage/CompoundStream.h"

std::vector<CompoundStorage::Entry> CompoundStorage::entries() const {
    std::vector<Entry> result;
    for (const auto& child : node_->childNodes())
        result.push_back({child->name, child->storage, child->size()});
    return result;
}

std::optional<CompoundStorage> CompoundStorage::openStorage(std::string_view name,
                                                            StorageStatus& status) const {
    CompoundNode* child = node_->child(name);
    if (!child || !child->storage) {
        status = StorageStatus::entryNotFound;
        return std::nullopt;
    }
    status = StorageStatus::ok;
    return CompoundStorage(child, writable_);
}

std::optional<CompoundStorage> CompoundStorage::createStorage(std::string_view name,
                                                              StorageStatus& status) {
    if (!writable_) {
        status = StorageStatus::accessDenied;
        return std::nullopt;
    }
    if (!isValidName(name)) {
        status = StorageStatus::pathNotFound;
        return std::nullopt;
    }
    CompoundNode* child = node_->child(name);
    if (child && !child->storage) {
        status = StorageStatus::alreadyExists;
        return std::nullopt;
    }
    if (!child)
        child = node_->childNodes()
                    .emplace_back(std::make_unique<CompoundNode>(std::string(name), true, nullptr))
                    .get();
    status = StorageStatus::ok;
    return CompoundStorage(child, writable_);
}

std::unique_ptr<CompoundStream> CompoundStorage::openStream(std::string_view name,
                                                            StorageStatus& status) const {
    CompoundNode* child = node_->child(name);
    if (!child || child->storage) {
        status = StorageStatus::entryNotFound;
        return nullptr;
    }
    status = StorageStatus::ok;
    return std::make_unique<CompoundStream>(child, false);
}

std::unique_ptr<CompoundStream> CompoundStorage::createStream(std::string_view name,
                                                              StorageStatus& status) {
    if (!writable_) {
        status = StorageStatus::accessDenied;
        return nullptr;
    }
    if (!isValidName(name)) {
        status = StorageStatus::pathNotFound;
        return nullptr;
    }
    CompoundNode* child = node_->child(name);
    if (child && child->storage) {
        status = StorageStatus::alreadyExists;
        return nullptr;
    }
    if (!child)
        child = node_->childNodes()
                    .emplace_back(std::make_unique<CompoundNode>(std::string(name), false, nullptr))
                    .get();
    child->rewritten = true;
    child->data.clear();
    status = StorageStatus::ok;
    return std::make_unique<CompoundStream>(child, true);
}

bool CompoundStorage::remove(std::string_view name) {
    if (!writable_ || !node_->child(name))
        return false;
    node_->removeChild(name);
    return true;
}

bool CompoundStorage::isValidName(std::string_view name) {
    // The limit counts UTF-16 units; a UTF-8 name never has fewer bytes than units.
    return !name.empty() && name.size() <= 31 * 3 &&
           name.find_first_of("/\\:!") == std::string_view::npos;
}
