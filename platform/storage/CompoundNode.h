// The tree behind a compound file (internal to this folder). A node read from the file keeps
// its libgsf input; a stream written in this session keeps its bytes instead.
#pragma once

#include <gsf/gsf.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Starts libgsf once per process, before its first use.
void initGsf();

struct CompoundNode {
    CompoundNode(std::string name, bool storage, GsfInput* source)
        : name(std::move(name)), storage(storage), source(source) {}
    ~CompoundNode();
    CompoundNode(const CompoundNode&) = delete;
    CompoundNode& operator=(const CompoundNode&) = delete;

    // The children of a storage, read from the file on first use.
    std::vector<std::unique_ptr<CompoundNode>>& childNodes();
    CompoundNode* child(std::string_view childName);
    void removeChild(std::string_view childName);
    std::uint64_t size() const;

    std::string name;
    bool storage;
    GsfInput* source;       // owned reference; null for what this session created
    bool rewritten = false; // `data` replaces `source`
    std::vector<unsigned char> data;

private:
    bool expanded_ = false;
    std::vector<std::unique_ptr<CompoundNode>> children_;
};
