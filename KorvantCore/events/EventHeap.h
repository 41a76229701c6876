// The pending records of an event list as an implicit 4-ary min-heap of (time, rank, record).
// The rank orders records of one time; records are reached only through their entries, so moving
// an entry never touches a record. Four children share 96 bytes, and the tree is half as deep as
// a binary heap.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class EventRecord;

class EventHeap {
public:
    // The time is held as an unsigned key of the same order, so that two entries compare by
    // integer tests of key, then rank, with no floating-point comparison.
    struct Entry {
        std::uint64_t key;
        std::uint64_t rank;
        EventRecord* record;

        Entry() = default;
        Entry(double time, std::uint64_t rank, EventRecord* record)
            : key(keyOf(time)), rank(rank), record(record) {}

        double time() const { return timeOf(key); }
        bool operator<(const Entry& other) const {
            return key < other.key || (key == other.key && rank < other.rank);
        }
    };

    static constexpr std::size_t arity = 4;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const Entry& top() const { return entries_.front(); }
    const Entry& at(std::size_t place) const { return entries_[place]; }
    static std::size_t firstChild(std::size_t place) { return arity * place + 1; }
    static std::size_t parent(std::size_t place) { return (place - 1) / arity; }

    void push(const Entry& entry) {
        // A quarter more at a time: a model's list holds about one record per unit, and
        // doubling would leave up to half of a large array unused.
        if (entries_.size() == entries_.capacity())
            entries_.reserve(entries_.capacity() + entries_.capacity() / 4 + 4);
        entries_.push_back(entry);
        siftUp(entries_.size() - 1, entry);
    }

    // Takes out the least entry. The hole at the top sinks to a leaf along the lesser children
    // and the last entry climbs from there: the last entry is among the greatest, so it nearly
    // always stays low, and the way down spares comparing it at every level.
    void removeTop() {
        const Entry last = entries_.back();
        entries_.pop_back();
        if (entries_.empty())
            return;
        siftUp(sinkTopHole(), last);
    }

    // The least entry gives way to the entry: one descent instead of a removal and an insert,
    // and the same entries in the same order.
    void replaceTop(const Entry& entry) { siftUp(sinkTopHole(), entry); }

    void removeAt(std::size_t place) {
        const Entry last = entries_.back();
        entries_.pop_back();
        if (place == entries_.size())
            return;
        if (place > 0 && last < entries_[parent(place)])
            siftUp(place, last);
        else
            siftDown(place, last);
    }

    // A new rank that keeps the entry's order among the entries of its time, so that the heap
    // stays in order.
    void setRank(std::size_t place, std::uint64_t rank) { entries_[place].rank = rank; }
    // A later rank for the entry at the place, which then sinks to its new place.
    void moveLater(std::size_t place, std::uint64_t rank) {
        Entry entry = entries_[place];
        entry.rank = rank;
        siftDown(place, entry);
    }

    // Into order: a sorted array is a heap as well.
    void sort() { std::sort(entries_.begin(), entries_.end()); }

    // Adds the same amount to every time. Rounding never reverses two times, but it may make
    // two different ones equal: the ranks must then keep their order.
    void shift(double delta) {
        for (Entry& entry : entries_)
            entry.key = keyOf(entry.time() + delta);
    }

    // Takes out every entry for which `drop` answers true, after handing it to `drop`, and
    // restores the heap; the entries left come out in the same order as before, since no two
    // are equal.
    template <typename Drop> void removeIf(Drop drop) {
        std::size_t kept = 0;
        for (std::size_t place = 0; place < entries_.size(); ++place)
            if (!drop(entries_[place]))
                entries_[kept++] = entries_[place];
        entries_.resize(kept);
        for (std::size_t place = kept / arity + 1; place-- > 0;) {
            if (place >= kept)
                continue;
            const Entry entry = entries_[place];
            siftDown(place, entry);
        }
    }

    void clear() { entries_.clear(); }
    void swap(EventHeap& other) noexcept { entries_.swap(other.entries_); }

private:
    static constexpr std::uint64_t signBit = std::uint64_t{1} << 63;

    // A key of the same order as the time, for every time but NaN, which no list holds: a
    // positive time gains the sign bit, a negative one is inverted whole. Adding zero makes
    // -0 into +0, the same time.
    static std::uint64_t keyOf(double time) {
        const auto bits = std::bit_cast<std::uint64_t>(time + 0.0);
        const auto negative = static_cast<std::uint64_t>(std::bit_cast<std::int64_t>(bits) >> 63);
        return bits ^ (negative | signBit);
    }
    static double timeOf(std::uint64_t key) {
        const auto positive = static_cast<std::uint64_t>(std::bit_cast<std::int64_t>(key) >> 63);
        return std::bit_cast<double>(key ^ (~positive | signBit));
    }

    // Moves the hole at the top down to a leaf along the lesser children; answers its place.
    std::size_t sinkTopHole() {
        Entry* entries = entries_.data();
        const std::size_t size = entries_.size();
        std::size_t hole = 0;
        std::size_t first = firstChild(hole);
        // Every step down but the last finds a full set of children.
        for (; first + arity <= size; first = firstChild(hole)) {
            const std::size_t least = leastOfFull(entries, first);
            entries[hole] = entries[least];
            hole = least;
        }
        if (first < size) {
            const std::size_t least = leastChild(entries, first, size);
            entries[hole] = entries[least];
            hole = least;
        }
        return hole;
    }

    void siftUp(std::size_t hole, const Entry& entry) {
        Entry* entries = entries_.data();
        while (hole > 0) {
            const std::size_t above = parent(hole);
            if (!(entry < entries[above]))
                break;
            entries[hole] = entries[above];
            hole = above;
        }
        entries[hole] = entry;
    }

    void siftDown(std::size_t hole, const Entry& entry) {
        Entry* entries = entries_.data();
        const std::size_t size = entries_.size();
        for (;;) {
            const std::size_t first = firstChild(hole);
            if (first >= size)
                break;
            const std::size_t least =
                leastChild(entries, first, first + arity < size ? first + arity : size);
            if (!(entries[least] < entry))
                break;
            entries[hole] = entries[least];
            hole = least;
        }
        entries[hole] = entry;
    }

    // A full set of children, as nearly every step down has: the least of each pair, then the
    // lesser of the two, without a loop.
    static std::size_t leastOfFull(const Entry* entries, std::size_t first) {
        const std::size_t left = entries[first + 1] < entries[first] ? first + 1 : first;
        const std::size_t right = entries[first + 3] < entries[first + 2] ? first + 3 : first + 2;
        return entries[right] < entries[left] ? right : left;
    }

    static std::size_t leastChild(const Entry* entries, std::size_t first, std::size_t end) {
        if (end - first == arity)
            return leastOfFull(entries, first);
        std::size_t least = first;
        for (std::size_t child = first + 1; child < end; ++child) {
            if (entries[child] < entries[least])
                least = child;
        }
        return least;
    }

    std::vector<Entry> entries_;
};
