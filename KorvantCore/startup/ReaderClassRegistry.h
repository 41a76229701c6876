// Factories of the classes that keyword text names by a keyword, so that a reader can create an
// object before it knows its class. Filled by the classes' registrations at start-up and never
// emptied. A factory creates its object in the reading mode and lets it read its block; it
// answers null when the object could not be read.
#pragma once

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

template <class Product, class... Context> class ReaderClassRegistry {
public:
    using Factory = Product* (*)(ObjFileReader& reader, Context... context);

    // Class names compare without regard to case; other keywords byte for byte.
    explicit ReaderClassRegistry(bool ignoreCase)
        : factories_(16, Hash{ignoreCase}, Equal{ignoreCase}) {}

    // False when the keyword has a factory already, which stays.
    bool add(const char* keyword, Factory factory) {
        return factories_.try_emplace(keyword, factory).second;
    }

    Factory find(const char* keyword) const {
        auto found = factories_.find(keyword);
        return found == factories_.end() ? nullptr : found->second;
    }

    // Peeks the keyword; when a factory knows it, consumes it and a following " {" and lets the
    // factory create and read the object. Null, with the keyword left unread, for a keyword that
    // no factory knows, so that the caller can skip it.
    Product* read(ObjFileReader& reader, Context... context) const {
        Factory factory = find(reader.peekKeyword());
        if (!factory)
            return nullptr;
        reader.consumeKeyword();
        return factory(reader, context...);
    }

private:
    struct Hash {
        bool ignoreCase;
        std::size_t operator()(const std::string& keyword) const {
            return ignoreCase
                       ? hashNameNoCase(keyword.c_str(), std::numeric_limits<std::uint32_t>::max())
                       : std::hash<std::string>()(keyword);
        }
    };
    struct Equal {
        bool ignoreCase;
        bool operator()(const std::string& a, const std::string& b) const {
            return ignoreCase ? compareNamesNoCase(a.c_str(), b.c_str()) == 0 : a == b;
        }
    };

    std::unordered_map<std::string, Factory, Hash, Equal> factories_;
};
