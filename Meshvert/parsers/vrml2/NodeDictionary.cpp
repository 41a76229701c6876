/*
 * Keeps named entries in one vector, searched from the front without regard to case. Inserting
 * replaces an entry in place or appends one, and records its position so that nameLast can name
 * the node just stored. The typed accessors ask the variant for one kind of data and give null for
 * the others.
 */
#include "Meshvert/parsers/vrml2/NodeDictionary.h"

#include "Meshvert/parsers/vrml2/CNode.h"
#include "Meshvert/parsers/vrml2/ProtoDefinition.h"
#include "Meshvert/parsers/vrml2/ScriptDefinition.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "Meshvert/parsers/vrml2/eNodeTypes.h"
#include "platform/mshk/MshkHierarchy.h"

namespace meshvert {

namespace {

template <typename T> T* held(const NodeDictionary::Data& data) {
    const auto* pointer = std::get_if<std::unique_ptr<T>>(&data);
    return pointer ? pointer->get() : nullptr;
}

} // namespace

NodeDictionary::Entry::Entry(std::string name, Data data, int type)
    : name_(std::move(name)), data_(std::move(data)), type_(type) {}
// Defined here because destroying or moving the data needs the node, prototype and script types
// complete, and the header just declares them.
NodeDictionary::Entry::~Entry() = default;
NodeDictionary::Entry::Entry(Entry&&) noexcept = default;
NodeDictionary::Entry& NodeDictionary::Entry::operator=(Entry&&) noexcept = default;

CNode* NodeDictionary::Entry::node() const {
    return held<CNode>(data_);
}

const std::string* NodeDictionary::Entry::text() const {
    return std::get_if<std::string>(&data_);
}

ProtoDefinition* NodeDictionary::Entry::proto() const {
    return held<ProtoDefinition>(data_);
}

ScriptDefinition* NodeDictionary::Entry::script() const {
    return held<ScriptDefinition>(data_);
}

MshkHierarchy* NodeDictionary::Entry::entity() const {
    const auto* pointer = std::get_if<HeldEntity>(&data_);
    return pointer ? pointer->get() : nullptr;
}

void EntityRelease::operator()(MshkHierarchy* entity) const {
    entity->unref();
}

NodeDictionary::NodeDictionary() : last_(0) {
    entries_.reserve(capacity_);
}

NodeDictionary::~NodeDictionary() = default;

bool NodeDictionary::insert(std::string_view name, Data&& data, int type) {
    // Tested before the data is moved from, so a refused caller still owns it.
    if (type == eNoFieldPending)
        return false;
    // Names that agree in their first 255 characters share one entry.
    const std::string_view cut = name.substr(0, kNameLength);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (equalsIgnoringCase(entries_[i].name_, cut)) {
            // This destroys the old data, so pointers to it obtained earlier become invalid. The
            // entry keeps its first spelling of the name.
            entries_[i].data_ = std::move(data);
            entries_[i].type_ = type;
            last_ = i;
            return true;
        }
    }
    if (entries_.size() == capacity_) {
        // Growing, first from 10 to 20, relocates the entries, so an Entry pointer from find must
        // not be kept across an insert.
        capacity_ *= 2;
        entries_.reserve(capacity_);
    }
    entries_.emplace_back(std::string(cut), std::move(data), type);
    last_ = entries_.size() - 1;
    return true;
}

const NodeDictionary::Entry* NodeDictionary::find(std::string_view name) const {
    const std::string_view cut = name.substr(0, kNameLength);
    for (const Entry& entry : entries_)
        if (equalsIgnoringCase(entry.name_, cut))
            return &entry;
    return nullptr;
}

void NodeDictionary::nameLast(std::string_view name) {
    // True in a new dictionary and right after assign, when there is no last entry to name.
    if (last_ >= entries_.size())
        return;
    // Changes the node's own name; the key it is stored under stays.
    if (CNode* node = entries_[last_].node())
        node->setName(name);
}

void NodeDictionary::assign(const NodeDictionary& other) {
    // The entries go before other is read, so other must be a different dictionary.
    entries_.clear();
    capacity_ = other.capacity_;
    entries_.reserve(capacity_);
    for (const Entry& entry : other.entries_) {
        Data copy;
        if (const std::string* text = entry.text())
            copy = *text;
        entries_.emplace_back(entry.name_, std::move(copy), entry.type_);
    }
    last_ = entries_.size();
}

} // namespace meshvert
