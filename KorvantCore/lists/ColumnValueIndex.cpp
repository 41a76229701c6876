/*
 * Files cell values in a height-balanced tree and answers at which position a value first occurs.
 * The typed insert, remove and find overloads pack their argument into a Key and pass it to one
 * shared routine each, which steers by compare. Insertion and removal recurse through references
 * to the parent's link, so a rotation can replace the top of a subtree in place, and a flag
 * carries the height change back up. Nodes come from allocate and go back through release, which
 * also settles who frees a text key. Work by position, such as removePosition and the row shifts,
 * has to walk the tree because it is ordered by key alone.
 */
#include "KorvantCore/lists/ColumnValueIndex.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/PoolPoisoning.h"
#include "KorvantCore/util/NameCompare.h"

#include <cmath>
#include <cstring>

namespace {

// Chunks hold 16, 32, 64 nodes and so on up to 524288; the next doubling would give 1048576 and is
// cut to the cap, which then stays the size of each further chunk.
constexpr std::size_t firstChunkSize = 16;
constexpr std::size_t largestChunkSize = 1000000;

} // namespace

// The wish for own texts counts only for text keys. With another kind, release and freeKeys would
// take the bits of a number for a pointer and free it.
ColumnValueIndex::ColumnValueIndex(KeyKind kind, bool ownsTextKeys)
    : kind_(kind), ownsTextKeys_(ownsTextKeys && kind == keyText) {
    addChunk();
}

ColumnValueIndex::~ColumnValueIndex() {
    // The texts must go before the chunks, since the walk reads the nodes. Nodes waiting on the
    // free list are not in the tree, and release has already freed their texts.
    if (ownsTextKeys_)
        freeKeys(root_);
    for (Chunk* chunk = firstChunk_; chunk;) {
        Chunk* next = chunk->next;
        BaseDLL::FastFree(chunk->nodes);
        BaseDLL::FastFree(chunk);
        chunk = next;
    }
}

// Recursion goes only to the left while the loop follows the right links. Every node of a chain
// has its own text copy, so the chain is walked too.
void ColumnValueIndex::freeKeys(Node* node) {
    for (; node; node = node->right) {
        freeKeys(node->left);
        for (Node* same = node; same; same = same->nextEqual)
            BaseDLL::FastFree(const_cast<char*>(same->key.text));
    }
}

// The pool.

void ColumnValueIndex::addChunk() {
    std::size_t size = chunkSize_ == 0 ? firstChunkSize : chunkSize_ * 2;
    if (size > largestChunkSize)
        size = largestChunkSize;
    auto* chunk = static_cast<Chunk*>(BaseDLL::FastMalloc(sizeof(Chunk)));
    chunk->nodes = static_cast<Node*>(BaseDLL::FastMalloc(size * sizeof(Node)));
    chunk->next = nullptr;
    if (lastChunk_)
        lastChunk_->next = chunk;
    else
        firstChunk_ = chunk;
    lastChunk_ = chunk;
    chunkNodes_ = chunk->nodes;
    chunkSize_ = size;
    chunkUsed_ = 0;
    pooledNodes_ += size;
}

// A reused node still carries its old links, so each node is zeroed. insertNode relies on this: a
// new leaf needs null children, no chain and balance 0.
ColumnValueIndex::Node* ColumnValueIndex::allocate() {
    Node* node = freeList_;
    if (node) {
        BaseDLL::unpoisonPooled(node, sizeof(Node));
        freeList_ = node->key.nextFree;
    } else {
        if (chunkUsed_ == chunkSize_)
            addChunk();
        node = chunkNodes_ + chunkUsed_++;
    }
    std::memset(static_cast<void*>(node), 0, sizeof(Node));
    ++entryCount_;
    return node;
}

void ColumnValueIndex::release(Node* node) {
    BaseDLL::checkNotPooled(node, sizeof(Node), "index node pool");
    // The text is freed first because nextFree shares the union's storage with it and overwrites
    // the pointer.
    if (ownsTextKeys_)
        BaseDLL::FastFree(const_cast<char*>(node->key.text));
    node->key.nextFree = freeList_;
    freeList_ = node;
    BaseDLL::poisonPooled(node, sizeof(Node));
    --entryCount_;
}

// Key order.

int ColumnValueIndex::compare(Key a, Key b) const {
    switch (kind_) {
    case keyText: {
        std::int32_t order = compareNamesNoCase(a.text, b.text);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    case keyInteger:
        // Comparing instead of subtracting keeps the order right for values far apart, where a
        // difference would overflow.
        return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
    case keyDouble:
        // NaN goes left and never matches.
        if (!std::isnan(a.real) && !std::isnan(b.real) && a.real == b.real)
            return 0;
        return a.real > b.real ? 1 : -1;
    }
    return 0;
}

// Insertion.

std::int32_t ColumnValueIndex::insert(const char* text, std::int32_t position) {
    Key key{};
    // Null is filed as the empty text, so both are one key; remove and find map null the same way.
    key.text = text ? text : "";
    if (ownsTextKeys_)
        key.text = BaseDLL::FastStrDup1(key.text);
    return insertKey(key, position);
}

std::int32_t ColumnValueIndex::insert(std::int32_t value, std::int32_t position) {
    Key key{};
    key.integer = value;
    return insertKey(key, position);
}

std::int32_t ColumnValueIndex::insert(double value, std::int32_t position) {
    Key key{};
    key.real = value;
    return insertKey(key, position);
}

std::int32_t ColumnValueIndex::insertKey(Key key, std::int32_t position) {
    Node* node = allocate();
    node->key = key;
    node->position = position;
    bool grew = false;
    insertNode(root_, node, grew);
    return 1;
}

// The balance is the height of the right subtree less that of the left, kept within -1 to 1. On
// return, grew tells the caller whether the subtree at this link became taller.
void ColumnValueIndex::insertNode(Node*& at, Node* node, bool& grew) {
    if (!at) {
        at = node;
        grew = true;
        return;
    }
    Node* p = at;
    int order = compare(node->key, p->key);
    if (order < 0) {
        insertNode(p->left, node, grew);
        if (!grew)
            return;
        if (p->balance == 1) {
            p->balance = 0;
            grew = false;
        } else if (p->balance == 0) {
            p->balance = -1;
        } else {
            Node* l = p->left;
            // Left side two levels too high. Inserting 3, 2, 1 gives l = 2 leaning left, and one
            // rotation puts 2 above 1 and 3. Inserting 3, 1, 2 gives l = 1 leaning right, so its
            // right child c = 2 is lifted over both.
            if (l->balance == -1) {
                p->left = l->right;
                l->right = p;
                p->balance = l->balance = 0;
                at = l;
            } else {
                Node* c = l->right;
                l->right = c->left;
                c->left = l;
                p->left = c->right;
                c->right = p;
                // c hands its left subtree to l and its right one to p. If c leaned left, p
                // receives the shorter part and now leans right; if it leaned right, l leans left.
                p->balance = c->balance == -1 ? 1 : 0;
                l->balance = c->balance == 1 ? -1 : 0;
                c->balance = 0;
                at = c;
            }
            // The rotation restores the height from before the insertion, so no ancestor needs
            // adjusting.
            grew = false;
        }
    } else if (order > 0) {
        insertNode(p->right, node, grew);
        if (!grew)
            return;
        if (p->balance == -1) {
            p->balance = 0;
            grew = false;
        } else if (p->balance == 0) {
            p->balance = 1;
        } else {
            Node* r = p->right;
            if (r->balance == 1) {
                p->right = r->left;
                r->left = p;
                p->balance = r->balance = 0;
                at = r;
            } else {
                Node* c = r->left;
                r->left = c->right;
                c->right = r;
                p->right = c->left;
                c->left = p;
                p->balance = c->balance == 1 ? -1 : 0;
                r->balance = c->balance == -1 ? 1 : 0;
                c->balance = 0;
                at = c;
            }
            grew = false;
        }
    } else {
        // An equal key joins the chain and leaves the tree's shape alone. In a chain 2, 5, 9,
        // position 7 is linked behind 5, while position 1 becomes the new head. An equal position
        // goes behind the existing one.
        grew = false;
        if (node->position >= p->position) {
            Node* q = p;
            while (q->nextEqual && q->nextEqual->position <= node->position)
                q = q->nextEqual;
            node->nextEqual = q->nextEqual;
            q->nextEqual = node;
        } else {
            // The new node heads the chain in the old head's place.
            node->left = p->left;
            node->right = p->right;
            node->balance = p->balance;
            p->left = p->right = nullptr;
            p->balance = 0;
            node->nextEqual = p;
            at = node;
        }
    }
}

// Removal.

bool ColumnValueIndex::remove(const char* text, std::int32_t position) {
    Key key{};
    key.text = text ? text : "";
    return removeKey(key, position);
}

bool ColumnValueIndex::remove(std::int32_t value, std::int32_t position) {
    Key key{};
    key.integer = value;
    return removeKey(key, position);
}

bool ColumnValueIndex::remove(double value, std::int32_t position) {
    Key key{};
    key.real = value;
    return removeKey(key, position);
}

bool ColumnValueIndex::removeKey(Key key, std::int32_t position) {
    bool shrank = false;
    return removeNode(root_, key, position, shrank);
}

bool ColumnValueIndex::removePosition(std::int32_t position) {
    // The search yields the head of the chain, which suffices because only its key is used;
    // removeKey then picks the entry with the position from that chain.
    const Node* node = findPosition(root_, position);
    if (!node)
        return false;
    return removeKey(node->key, position);
}

const ColumnValueIndex::Node* ColumnValueIndex::findPosition(const Node* node,
                                                             std::int32_t position) {
    for (; node; node = node->right) {
        for (const Node* same = node; same; same = same->nextEqual)
            if (same->position == position)
                return node;
        if (const Node* found = findPosition(node->left, position))
            return found;
    }
    return nullptr;
}

// Returns whether an entry was removed; shrank is set only if the subtree at this link lost
// height, and is false on entry.
bool ColumnValueIndex::removeNode(Node*& at, Key key, std::int32_t position, bool& shrank) {
    Node* p = at;
    if (!p)
        return false;
    int order = compare(key, p->key);
    if (order < 0) {
        bool found = removeNode(p->left, key, position, shrank);
        if (shrank)
            leftShrunk(at, shrank);
        return found;
    }
    if (order > 0) {
        bool found = removeNode(p->right, key, position, shrank);
        if (shrank)
            rightShrunk(at, shrank);
        return found;
    }
    if (p->position != position) {
        Node* q = p;
        while (q->nextEqual && q->nextEqual->position != position)
            q = q->nextEqual;
        if (!q->nextEqual)
            return false;
        Node* gone = q->nextEqual;
        q->nextEqual = gone->nextEqual;
        release(gone);
        return true;
    }
    // The next of the chain takes over the head's place, links and balance, so no height changes.
    // It brings its own key, so releasing the old head does not touch the key now in the tree.
    if (Node* next = p->nextEqual) {
        next->left = p->left;
        next->right = p->right;
        next->balance = p->balance;
        at = next;
        release(p);
        return true;
    }
    if (!p->right) {
        at = p->left;
        shrank = true;
    } else if (!p->left) {
        at = p->right;
        shrank = true;
    } else {
        // With two children, the largest node of the left subtree takes the place, bringing its
        // chain along. p->left is read only after detachMax, which may have changed that link by
        // unlinking or rotating.
        Node* max = detachMax(p->left, shrank);
        max->left = p->left;
        max->right = p->right;
        max->balance = p->balance;
        at = max;
        if (shrank)
            leftShrunk(at, shrank);
    }
    release(p);
    return true;
}

// Unlinks the rightmost node and rebalances on the way back. The returned node keeps stale links
// and balance, which the caller overwrites.
ColumnValueIndex::Node* ColumnValueIndex::detachMax(Node*& at, bool& shrank) {
    if (at->right) {
        Node* max = detachMax(at->right, shrank);
        if (shrank)
            rightShrunk(at, shrank);
        return max;
    }
    Node* max = at;
    at = at->left;
    shrank = true;
    return max;
}

// Called once the left subtree has lost a level. If shrank stays true, this subtree is lower too
// and the parent must adjust as well.
void ColumnValueIndex::leftShrunk(Node*& at, bool& shrank) {
    Node* p = at;
    if (p->balance == -1) {
        p->balance = 0;
    } else if (p->balance == 0) {
        p->balance = 1;
        shrank = false;
    } else {
        Node* r = p->right;
        if (r->balance < 0) {
            Node* c = r->left;
            r->left = c->right;
            c->right = r;
            p->right = c->left;
            c->left = p;
            p->balance = c->balance == 1 ? -1 : 0;
            r->balance = c->balance == -1 ? 1 : 0;
            c->balance = 0;
            at = c;
        } else {
            p->right = r->left;
            r->left = p;
            if (r->balance == 1) {
                p->balance = r->balance = 0;
            } else {
                // Here r was even, a case insertion never meets. With 2 over 1 and 4, and 4 over 3
                // and 5, removing 1 lifts 4 above 2 and 5 with 3 under 2; the height stays 3, so
                // the upkeep ends.
                p->balance = 1;
                r->balance = -1;
                shrank = false;
            }
            at = r;
        }
    }
}

// Mirror image of leftShrunk, for a right subtree that lost a level.
void ColumnValueIndex::rightShrunk(Node*& at, bool& shrank) {
    Node* p = at;
    if (p->balance == 1) {
        p->balance = 0;
    } else if (p->balance == 0) {
        p->balance = -1;
        shrank = false;
    } else {
        Node* l = p->left;
        if (l->balance > 0) {
            Node* c = l->right;
            l->right = c->left;
            c->left = l;
            p->left = c->right;
            c->right = p;
            p->balance = c->balance == -1 ? 1 : 0;
            l->balance = c->balance == 1 ? -1 : 0;
            c->balance = 0;
            at = c;
        } else {
            p->left = l->right;
            l->right = p;
            if (l->balance == -1) {
                p->balance = l->balance = 0;
            } else {
                p->balance = -1;
                l->balance = 1;
                shrank = false;
            }
            at = l;
        }
    }
}

// Lookup and shifts.

std::int32_t ColumnValueIndex::find(const char* text) const {
    Key key{};
    key.text = text ? text : "";
    return findKey(key);
}

std::int32_t ColumnValueIndex::find(std::int32_t value) const {
    Key key{};
    key.integer = value;
    return findKey(key);
}

std::int32_t ColumnValueIndex::find(double value) const {
    Key key{};
    key.real = value;
    return findKey(key);
}

// The head of a chain has its smallest position, so the first match is the answer without looking
// along the chain.
std::int32_t ColumnValueIndex::findKey(Key key) const {
    for (const Node* node = root_; node;) {
        int order = compare(key, node->key);
        if (order == 0)
            return node->position;
        node = order < 0 ? node->left : node->right;
    }
    return -1;
}

// Visits every entry. Keys are untouched, so the tree keeps its shape, and one common offset for
// all positions from first on keeps the chains ascending when moving up.
void ColumnValueIndex::shift(Node* node, std::int32_t first, std::int32_t by) {
    for (; node; node = node->right) {
        shift(node->left, first, by);
        for (Node* same = node; same; same = same->nextEqual)
            if (same->position >= first)
                same->position += by;
    }
}

// With first 3 and last 4, two rows open: position 3 becomes 5 and position 2 stays.
void ColumnValueIndex::shiftRowsUp(std::int32_t first, std::int32_t last) {
    shift(root_, first, last - first + 1);
}

// With first 3 and last 4, position 5 becomes 3. Entries of rows 3 and 4 must be gone beforehand,
// as they would move too, 3 to 1, and mix with the rows before.
void ColumnValueIndex::shiftRowsDown(std::int32_t first, std::int32_t last) {
    shift(root_, first, -(last - first + 1));
}
