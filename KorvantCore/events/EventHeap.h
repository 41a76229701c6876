// The pending records of an event list as an implicit 4-ary min-heap of (time, record), ordered
// by time and then by the record's rank. An entry is 16 bytes, and the array is laid out so that
// the four children of a place share one cache line: a step down costs one line, which decides
// once the list outgrows the cache. Records of one time are told apart by their ranks, read from
// the records only where two times are equal.
#pragma once

#include "KorvantCore/events/EventRecord.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

class EventHeap {
public:
    // The time is held as an unsigned key of the same order, so that two entries compare by an
    // integer test of their keys, and only equal keys by the ranks of their records.
    struct Entry {
        std::uint64_t key;
        EventRecord* record;

        Entry() = default;
        Entry(double time, EventRecord* record) : key(keyOf(time)), record(record) {}

        double time() const { return timeOf(key); }
        std::uint64_t rank() const { return record->rank; }
        bool operator<(const Entry& other) const {
            return key < other.key || (key == other.key && rank() < other.rank());
        }
    };

    static constexpr std::size_t arity = 4;

    EventHeap() : entries_(lead) {}

    bool empty() const { return entries_.size() == lead; }
    std::size_t size() const { return entries_.size() - lead; }
    const Entry& top() const { return entries_[lead]; }
    const Entry& at(std::size_t place) const { return entries_[lead + place]; }
    static std::size_t firstChild(std::size_t place) { return arity * place + 1; }
    static std::size_t parent(std::size_t place) { return (place - 1) / arity; }

    void push(const Entry& entry) {
        // A quarter more at a time: a model's list holds about one record per unit, and
        // doubling would leave up to half of a large array unused.
        if (entries_.size() == entries_.capacity())
            entries_.reserve(entries_.capacity() + entries_.capacity() / 4 + 4);
        entries_.push_back(entry);
        siftUp(size() - 1, entry);
    }

    // Takes out the least entry. The hole at the top sinks to a leaf along the lesser children
    // and the last entry climbs from there: the last entry is among the greatest, so it nearly
    // always stays low, and the way down spares comparing it at every level.
    void removeTop() {
        const Entry last = entries_.back();
        entries_.pop_back();
        // One test for an empty heap and one of a single entry, as a station's two parts leave
        // it, which then takes the root without the frame of the way down.
        if (size() <= 1) {
            if (size() == 1)
                entryAt(0) = last;
            return;
        }
        siftUp(sinkTopHole(), last);
    }

    // The least entry gives way to the entry: one descent instead of a removal and an insert,
    // and the same entries in the same order.
    void replaceTop(const Entry& entry) { siftUp(sinkTopHole(), entry); }
    // replaceTop for a heap of one entry.
    void replaceOnlyEntry(const Entry& entry) { entryAt(0) = entry; }

    void removeAt(std::size_t place) {
        const Entry last = entries_.back();
        entries_.pop_back();
        if (place == size())
            return;
        if (place > 0 && last < entryAt(parent(place)))
            siftUp(place, last);
        else
            siftDown(place, last);
    }

    // A new rank that keeps the entry's order among the entries of its time, so that the heap
    // stays in order.
    void setRank(std::size_t place, std::uint64_t rank) { entryAt(place).record->rank = rank; }
    // A later rank for the entry at the place, which then sinks to its new place.
    void moveLater(std::size_t place, std::uint64_t rank) {
        const Entry entry = entryAt(place);
        entry.record->rank = rank;
        siftDown(place, entry);
    }

    // Into order: a sorted array is a heap as well.
    void sort() { std::sort(entries_.begin() + lead, entries_.end()); }

    // Adds the same amount to every time. Rounding never reverses two times, but it may make
    // two different ones equal: the ranks must then keep their order.
    void shift(double delta) {
        for (std::size_t place = lead; place < entries_.size(); ++place)
            entries_[place].key = keyOf(entries_[place].time() + delta);
    }

    // Takes out every entry for which `drop` answers true, after handing it to `drop`, and
    // restores the heap; the entries left come out in the same order as before, since no two
    // are equal.
    template <typename Drop> void removeIf(Drop drop) {
        std::size_t kept = lead;
        for (std::size_t place = lead; place < entries_.size(); ++place)
            if (!drop(entries_[place]))
                entries_[kept++] = entries_[place];
        entries_.resize(kept);
        const std::size_t count = size();
        for (std::size_t place = count / arity + 1; place-- > 0;) {
            if (place >= count)
                continue;
            const Entry entry = entryAt(place);
            siftDown(place, entry);
        }
    }

    void clear() { entries_.resize(lead); }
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

    // Line-aligned storage: with `lead` unused entries before the root, the first child of every
    // place starts a cache line.
    template <typename T> struct LineAllocator {
        using value_type = T;
        static constexpr std::align_val_t line{64};
        LineAllocator() = default;
        template <typename U> LineAllocator(const LineAllocator<U>&) {}
        T* allocate(std::size_t count) {
            return static_cast<T*>(::operator new(count * sizeof(T), line));
        }
        void deallocate(T* block, std::size_t) { ::operator delete(block, line); }
        bool operator==(const LineAllocator&) const = default;
    };
    static constexpr std::size_t lead = 3;
    static_assert(sizeof(Entry) * arity == 64 && (lead + 1) * sizeof(Entry) % 64 == 0);

    Entry* root() { return entries_.data() + lead; }
    Entry& entryAt(std::size_t place) { return entries_[lead + place]; }

    // Moves the hole at the top down to a leaf along the lesser children; answers its place.
    // The way down counts in bytes: a first child lies at four times its parent's offset and one
    // entry more, one address computation a level.
    std::size_t sinkTopHole() {
        auto* bytes = reinterpret_cast<unsigned char*>(root());
        const std::size_t end = size() * sizeof(Entry);
        std::size_t hole = 0;
        std::size_t first = firstChildOffset(hole);
        // Every step down but the last finds a full set of children.
        for (; first + arity * sizeof(Entry) <= end; first = firstChildOffset(hole)) {
            const std::size_t least = leastOfFullOffset(bytes, first);
            entryAt(bytes, hole) = entryAt(bytes, least);
            hole = least;
        }
        if (first < end) {
            const std::size_t least =
                first + sizeof(Entry) *
                            leastChild(&entryAt(bytes, first), 0, (end - first) / sizeof(Entry));
            entryAt(bytes, hole) = entryAt(bytes, least);
            hole = least;
        }
        return hole / sizeof(Entry);
    }

    static std::size_t firstChildOffset(std::size_t offset) {
        return arity * offset + sizeof(Entry);
    }
    static Entry& entryAt(unsigned char* bytes, std::size_t offset) {
        return *reinterpret_cast<Entry*>(bytes + offset);
    }
    static std::size_t leastOfFullOffset(unsigned char* bytes, std::size_t first) {
        constexpr std::size_t one = sizeof(Entry);
        const std::size_t left =
            entryAt(bytes, first + one) < entryAt(bytes, first) ? first + one : first;
        const std::size_t right = entryAt(bytes, first + 3 * one) < entryAt(bytes, first + 2 * one)
                                      ? first + 3 * one
                                      : first + 2 * one;
        return entryAt(bytes, right) < entryAt(bytes, left) ? right : left;
    }

    void siftUp(std::size_t hole, const Entry& entry) {
        Entry* entries = root();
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
        Entry* entries = root();
        const std::size_t count = size();
        for (;;) {
            const std::size_t first = firstChild(hole);
            if (first >= count)
                break;
            const std::size_t least =
                leastChild(entries, first, first + arity < count ? first + arity : count);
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

    std::vector<Entry, LineAllocator<Entry>> entries_;
};
