#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class MshkHierarchy;

namespace meshvert {

// A counted reference to a toolkit part or assembly, given up with the entry.
struct EntityRelease {
    void operator()(MshkHierarchy* entity) const;
};
using HeldEntity = std::unique_ptr<MshkHierarchy, EntityRelease>;

class CNode;
class ProtoDefinition;
class ScriptDefinition;

// Named things of a VRML 2.0 parse: nodes under their DEF names, declared prototypes, the
// fields of a prototype or script. Each entry carries a type code (eNodeTypes) and owns its data,
// which goes when the entry is replaced or the dictionary destroyed. Names are compared without
// regard to case.
class NodeDictionary {
public:
    static constexpr std::size_t kInitialCapacity = 10;
    // Entry names hold at most this many characters; longer names are cut.
    static constexpr std::size_t kNameLength = 255;

    using Data = std::variant<std::monostate, std::unique_ptr<CNode>, std::string,
                              std::unique_ptr<ProtoDefinition>, std::unique_ptr<ScriptDefinition>,
                              HeldEntity>;

    class Entry {
    public:
        Entry(std::string name, Data data, int type);
        ~Entry();
        Entry(Entry&&) noexcept;
        Entry& operator=(Entry&&) noexcept;
        const std::string& name() const { return name_; }
        int type() const { return type_; }
        // The data as what it is, or null.
        CNode* node() const;
        const std::string* text() const;
        ProtoDefinition* proto() const;
        ScriptDefinition* script() const;
        MshkHierarchy* entity() const;

    private:
        friend class NodeDictionary;
        std::string name_;
        Data data_;
        int type_;
    };

    NodeDictionary();
    ~NodeDictionary();
    NodeDictionary(const NodeDictionary&) = delete;
    NodeDictionary& operator=(const NodeDictionary&) = delete;

    // Stores data under name, replacing an entry of the same name. Type 73 (no type) is refused:
    // false, and data stays the caller's.
    bool insert(std::string_view name, Data&& data, int type);
    // The first entry of the name, or null.
    const Entry* find(std::string_view name) const;
    // Gives the node inserted last (if it was a node) the name.
    void nameLast(std::string_view name);
    // Becomes a copy of other, a dictionary of texts: entries that hold no text are copied
    // without data.
    void assign(const NodeDictionary& other);

    std::size_t count() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }

private:
    std::vector<Entry> entries_;
    std::size_t capacity_ = kInitialCapacity;
    // Index of the entry inserted last, or count() when none.
    std::size_t last_;
};

} // namespace meshvert
