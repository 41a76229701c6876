#include "platform/registry/RegistryStore.h"

#include "platform/registry/RegistryFile.h"
#include "platform/registry/RegistryNode.h"

#include <map>
#include <mutex>
#include <optional>

namespace {

using Handle = RegistryStore::Handle;
using Result = RegistryStore::Result;
using Path = std::vector<std::u16string>;

constexpr const char* rootNames[] = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE",
    "HKEY_USERS",        "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG",
};

struct OpenKey {
    Handle root;
    Path path;
    std::uint32_t access;
};

// The open keys and the last failure; the mutex also keeps the threads of this process from
// changing the files at once.
struct Store {
    std::mutex mutex;
    std::map<Handle, OpenKey> keys;
    Handle nextHandle = 1;
    std::string lastFailure;

    // A root key, which every operation may use, or an open key.
    std::optional<OpenKey> find(Handle handle) const {
        if (RegistryStore::rootName(handle))
            return OpenKey{handle, {}, RegistryStore::keyAllAccess};
        auto found = keys.find(handle);
        if (found == keys.end())
            return std::nullopt;
        return found->second;
    }

    Result fail(Result result, std::string reason) {
        lastFailure = std::move(reason);
        return result;
    }
};

Store& store() {
    static Store instance;
    return instance;
}

// Appends the names of a backslash path; false for an empty name in it. A trailing backslash
// is allowed, as the registry allows it.
bool splitPath(std::u16string_view path, Path& names) {
    while (!path.empty()) {
        std::size_t end = std::min(path.find(u'\\'), path.size());
        if (end == 0)
            return false;
        names.emplace_back(path.substr(0, end));
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return true;
}

RegistryNode* findNode(RegistryNode& root, const Path& path, std::size_t levels) {
    RegistryNode* node = &root;
    for (std::size_t i = 0; node && i < levels; ++i)
        node = node->subKey(path[i]);
    return node;
}

RegistryNode* findNode(RegistryNode& root, const Path& path) {
    return findNode(root, path, path.size());
}

// Runs `use` (tree, changed flag) on the tree of a root key. A change holds the store's lock
// from reading to writing back, and the tree is written when `use` reports a change.
template <typename Use> Result withTree(Store& state, Handle root, bool change, Use use) {
    RegistryFile file(RegistryStore::rootName(root));
    std::optional<RegistryFile::Lock> lock;
    std::string error;
    if (change && !lock.emplace().held(error))
        return state.fail(RegistryStore::registryIoFailed, error);
    RegistryNode tree(u"");
    switch (file.load(tree, error)) {
    case RegistryFile::Status::corrupt:
        return state.fail(RegistryStore::registryCorrupt, error);
    case RegistryFile::Status::failed:
        return state.fail(RegistryStore::registryIoFailed, error);
    case RegistryFile::Status::ok:
        break;
    }
    bool changed = false;
    Result result = use(tree, changed);
    if (changed && file.save(tree, error) != RegistryFile::Status::ok)
        return state.fail(RegistryStore::registryIoFailed, error);
    return result;
}

// Runs `use` (node, changed flag) on the node of an open key that has the access rights.
template <typename Use> Result withKey(Handle key, std::uint32_t rights, bool change, Use use) {
    Store& state = store();
    std::lock_guard guard(state.mutex);
    std::optional<OpenKey> open = state.find(key);
    if (!open)
        return RegistryStore::invalidHandle;
    if ((open->access & rights) != rights)
        return RegistryStore::accessDenied;
    return withTree(state, open->root, change, [&](RegistryNode& tree, bool& changed) {
        RegistryNode* node = findNode(tree, open->path);
        return node ? use(*node, changed) : RegistryStore::keyDeleted;
    });
}

} // namespace

const char* RegistryStore::rootName(Handle root) {
    if (root < classesRoot || root > currentConfig)
        return nullptr;
    return rootNames[root - classesRoot];
}

RegistryStore::Result RegistryStore::openKey(Handle parent, std::u16string_view path,
                                             std::uint32_t access, Handle& key) {
    key = -1;
    Store& state = store();
    std::lock_guard guard(state.mutex);
    std::optional<OpenKey> base = state.find(parent);
    if (!base)
        return invalidHandle;
    Path full = base->path;
    if (!splitPath(path, full))
        return badPathname;
    Result result = withTree(state, base->root, false, [&](RegistryNode& tree, bool&) {
        if (!findNode(tree, base->path))
            return keyDeleted;
        return findNode(tree, full) ? success : fileNotFound;
    });
    if (result == success) {
        key = state.nextHandle++;
        state.keys.emplace(key, OpenKey{base->root, std::move(full), access});
    }
    return result;
}

RegistryStore::Result RegistryStore::createKey(Handle parent, std::u16string_view path,
                                               std::uint32_t access, Handle& key) {
    key = -1;
    Store& state = store();
    std::lock_guard guard(state.mutex);
    std::optional<OpenKey> base = state.find(parent);
    if (!base)
        return invalidHandle;
    Path full = base->path;
    if (!splitPath(path, full) || full.size() > RegistryNode::maxDepth)
        return badPathname;
    if (full.size() > base->path.size() && !(base->access & accessCreateSubKey))
        return accessDenied;
    Result result = withTree(state, base->root, true, [&](RegistryNode& tree, bool& changed) {
        RegistryNode* node = findNode(tree, base->path);
        if (!node)
            return keyDeleted;
        for (std::size_t i = base->path.size(); i < full.size(); ++i) {
            RegistryNode* next = node->subKey(full[i]);
            if (!next) {
                next = &node->addSubKey(full[i]);
                changed = true;
            }
            node = next;
        }
        return success;
    });
    if (result == success) {
        key = state.nextHandle++;
        state.keys.emplace(key, OpenKey{base->root, std::move(full), access});
    }
    return result;
}

RegistryStore::Result RegistryStore::closeKey(Handle key) {
    Store& state = store();
    std::lock_guard guard(state.mutex);
    if (rootName(key) || state.keys.erase(key))
        return success;
    return invalidHandle;
}

RegistryStore::Result RegistryStore::deleteKey(Handle parent, std::u16string_view path) {
    Store& state = store();
    std::lock_guard guard(state.mutex);
    std::optional<OpenKey> base = state.find(parent);
    if (!base)
        return invalidHandle;
    Path full = base->path;
    if (!splitPath(path, full) || full.size() == base->path.size())
        return badPathname;
    return withTree(state, base->root, true, [&](RegistryNode& tree, bool& changed) {
        if (!findNode(tree, base->path))
            return keyDeleted;
        RegistryNode* holder = findNode(tree, full, full.size() - 1);
        if (!holder || !holder->removeSubKey(full.back()))
            return fileNotFound;
        changed = true;
        return success;
    });
}

RegistryStore::Result RegistryStore::queryValue(Handle key, std::u16string_view name,
                                                RegistryValue& value) {
    return withKey(key, accessQueryValue, false, [&](RegistryNode& node, bool&) {
        const RegistryValue* found = node.value(name);
        if (!found)
            return fileNotFound;
        value = *found;
        return success;
    });
}

RegistryStore::Result RegistryStore::setValue(Handle key, std::u16string_view name,
                                              const RegistryValue& value) {
    return withKey(key, accessSetValue, true, [&](RegistryNode& node, bool& changed) {
        node.setValue(name, value);
        changed = true;
        return success;
    });
}

RegistryStore::Result RegistryStore::deleteValue(Handle key, std::u16string_view name) {
    return withKey(key, accessSetValue, true, [&](RegistryNode& node, bool& changed) {
        changed = node.removeValue(name);
        return changed ? success : fileNotFound;
    });
}

RegistryStore::Result RegistryStore::subKeyNames(Handle key, std::vector<std::u16string>& names) {
    names.clear();
    return withKey(key, accessEnumerateSubKeys, false, [&](RegistryNode& node, bool&) {
        for (const auto& subKey : node.subKeys())
            names.push_back(subKey->name());
        return success;
    });
}

RegistryStore::Result RegistryStore::valueNames(Handle key, std::vector<std::u16string>& names) {
    names.clear();
    return withKey(key, accessQueryValue, false, [&](RegistryNode& node, bool&) {
        for (const auto& value : node.values())
            names.push_back(value.first);
        return success;
    });
}

std::string RegistryStore::lastFailure() {
    Store& state = store();
    std::lock_guard guard(state.mutex);
    return state.lastFailure;
}
