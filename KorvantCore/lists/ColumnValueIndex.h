// An ordered multimap from cell value to the positions of a column that hold it: an AVL tree of
// distinct keys, each heading a chain of the nodes of its key in ascending position. Text keys
// compare without letter case; double keys never match NaN. Nodes come from chunks that double
// in size up to a million nodes, and freed nodes are reused before new chunk space (poisoned
// past their link under AddressSanitizer while they wait).
//
// A text key points at the column's own text, which the column keeps while the entry exists;
// an index made with `ownsTextKeys` keeps a copy of each text instead, for columns whose element
// texts may change under it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class KORVANT_CORE_API ColumnValueIndex {
public:
    enum KeyKind : std::int32_t { keyText = 0, keyInteger = 1, keyDouble = 2 };

    explicit ColumnValueIndex(KeyKind kind, bool ownsTextKeys = false);
    ColumnValueIndex(const ColumnValueIndex&) = delete;
    ColumnValueIndex& operator=(const ColumnValueIndex&) = delete;
    ~ColumnValueIndex();

    KeyKind keyKind() const { return kind_; }
    bool ownsTextKeys() const { return ownsTextKeys_; }

    // Always succeeds: 1.
    std::int32_t insert(const char* text, std::int32_t position);
    std::int32_t insert(std::int32_t value, std::int32_t position);
    std::int32_t insert(double value, std::int32_t position);
    // False when no entry of the key has the position.
    bool remove(const char* text, std::int32_t position);
    bool remove(std::int32_t value, std::int32_t position);
    bool remove(double value, std::int32_t position);
    // The entry of the position under whatever key it is filed.
    bool removePosition(std::int32_t position);
    // The smallest position holding the key, or -1.
    std::int32_t find(const char* text) const;
    std::int32_t find(std::int32_t value) const;
    std::int32_t find(double value) const;

    // Every position at or after `first` moves up (down) by last - first + 1.
    void shiftRowsUp(std::int32_t first, std::int32_t last);
    void shiftRowsDown(std::int32_t first, std::int32_t last);

    // 80 bytes and 40 for every entry.
    std::size_t memUsage() const { return 80 + 40 * entryCount_; }
    std::size_t entryCount() const { return entryCount_; }
    // Nodes of every chunk allocated so far.
    std::size_t pooledNodes() const { return pooledNodes_; }

private:
    struct Node;
    union Key {
        const char* text;
        std::int32_t integer;
        double real;
        Node* nextFree;
    };
    struct Node {
        Key key;
        std::int32_t position;
        std::int32_t balance;
        Node* left;
        Node* right;
        Node* nextEqual;
    };
    static_assert(sizeof(Node) == 40);
    struct Chunk {
        Node* nodes;
        Chunk* next;
    };

    int compare(Key a, Key b) const;
    std::int32_t insertKey(Key key, std::int32_t position);
    bool removeKey(Key key, std::int32_t position);
    std::int32_t findKey(Key key) const;
    void insertNode(Node*& at, Node* node, bool& grew);
    bool removeNode(Node*& at, Key key, std::int32_t position, bool& shrank);
    Node* detachMax(Node*& at, bool& shrank);
    static void leftShrunk(Node*& at, bool& shrank);
    static void rightShrunk(Node*& at, bool& shrank);
    static void shift(Node* node, std::int32_t first, std::int32_t by);
    static const Node* findPosition(const Node* node, std::int32_t position);
    void freeKeys(Node* node);
    Node* allocate();
    void release(Node* node);
    void addChunk();

    KeyKind kind_;
    bool ownsTextKeys_;
    Node* root_ = nullptr;
    std::size_t entryCount_ = 0;
    // The node pool.
    Node* chunkNodes_ = nullptr;
    Node* freeList_ = nullptr;
    std::size_t chunkUsed_ = 0;
    std::size_t chunkSize_ = 0;
    Chunk* firstChunk_ = nullptr;
    Chunk* lastChunk_ = nullptr;
    std::size_t pooledNodes_ = 0;
};
