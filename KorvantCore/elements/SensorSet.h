// The sensors a sensor list holds, in the list's order: what the sensor lists of lines and of
// tanks keep alike. It finds a sensor by its id, grows by a quarter, sorts by a key keeping the
// order of sensors with equal keys, hands out the smallest free id, writes and reads the
// sensor blocks of the list's body and repairs the ids read. It owns no sensor: the list
// deletes them.
#pragma once

#include "KorvantCore/elements/SensorLookup.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Object;

template <class Item> class SensorSet {
public:
    // The keyword ids of a list's body that every sensor list reads alike.
    enum BodyKey : std::int32_t { sensorKey = 1, selfKey = 2 };

    std::int32_t count() const { return static_cast<std::int32_t>(items_.size()); }
    bool empty() const { return items_.empty(); }
    Item* at(std::int32_t index) const { return items_[static_cast<std::size_t>(index)]; }
    std::size_t size() const { return items_.size(); }
    Item* operator[](std::size_t index) const { return items_[index]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    Item* findId(std::int32_t id) const {
        for (Item* sensor : items_)
            if (sensor->id() == id)
                return sensor;
        return nullptr;
    }
    bool contains(const Item* sensor) const {
        return std::find(items_.begin(), items_.end(), sensor) != items_.end();
    }

    void reserve(std::size_t size) { items_.reserve(size); }
    // Joins at the end; the room grows by a quarter at a time.
    void append(Item* sensor) {
        const std::size_t capacity = items_.capacity();
        if (items_.size() == capacity)
            items_.reserve(capacity + capacity / 4 + 4);
        items_.push_back(sensor);
    }
    // Takes the sensor out, the others keeping their order; false when it is not here.
    bool erase(const Item* sensor) {
        const auto found = std::find(items_.begin(), items_.end(), sensor);
        if (found == items_.end())
            return false;
        items_.erase(found);
        return true;
    }
    void eraseAt(std::size_t index) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Each sensor, the last first, is taken out, told by `detach` that it left, and deleted.
    template <class Detach> void deleteAll(Detach detach) {
        while (!items_.empty()) {
            Item* last = items_.back();
            items_.pop_back();
            detach(*last);
            delete last;
        }
    }

    // Insertion: sensors of one key keep the order in which they came.
    template <class Key> void sortBy(Key key) {
        for (std::size_t i = 1; i < items_.size(); ++i) {
            Item* sensor = items_[i];
            const double value = key(*sensor);
            std::size_t j = i;
            for (; j > 0 && key(*items_[j - 1]) > value; --j)
                items_[j] = items_[j - 1];
            items_[j] = sensor;
        }
    }

    std::size_t memUsage() const {
        std::size_t bytes = items_.capacity() * sizeof(Item*);
        for (const Item* sensor : items_)
            bytes += sensor->memUsage();
        return bytes;
    }
    // The last first.
    void relocate() const {
        for (std::size_t i = items_.size(); i-- > 0;)
            items_[i]->relocate();
    }

    // The smallest id from `start` on that `taken` does not refuse and that the lists derived
    // from this one leave free: `forEachDerived` visits them and `freeIn` asks one of them from
    // an id on. A derived list that moves the candidate on starts the whole check again.
    template <class Taken, class ForEachDerived, class FreeIn>
    static std::int32_t freeId(std::int32_t start, Taken taken, ForEachDerived forEachDerived,
                               FreeIn freeIn) {
        std::int32_t candidate = std::max(start, 1);
        while (taken(candidate))
            ++candidate;
        for (bool moved = true; moved;) {
            moved = false;
            forEachDerived([&](auto& derived) {
                if (moved)
                    return;
                const std::int32_t free = freeIn(derived, candidate);
                if (free != candidate) {
                    candidate = free;
                    while (taken(candidate))
                        ++candidate;
                    moved = true;
                }
            });
        }
        return candidate;
    }

    // After reading: a sensor whose id a file cannot hold (0 or less) or that an earlier sensor
    // of the list already has takes the id `nextFreeId` hands out, with a console line under
    // the owner's path, so that every sensor stays reachable by an id of its own.
    template <class NextFreeId>
    void repairReadIds(const std::optional<std::string>& ownerPath, NextFreeId nextFreeId) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& sensor = *items_[i];
            const std::int32_t read = sensor.id();
            const auto earlier = items_.begin() + static_cast<std::ptrdiff_t>(i);
            if (read > 0 && std::none_of(items_.begin(), earlier,
                                         [read](const Item* other) { return other->id() == read; }))
                continue;
            sensor.setId(0);
            sensor.setId(nextFreeId());
            SensorLookup::reportReadId(ownerPath, read, sensor.id());
        }
    }

    // "this" with the list's number and each sensor's block; false, nothing written, for an
    // empty list.
    bool writeTo(ObjFileWriter& writer, const Object* list) const {
        if (items_.empty())
            return false;
        writer.writeKeyword("this");
        writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(list)));
        for (Item* sensor : items_)
            sensor->writeTo(writer);
        return true;
    }

    // The list's body up to its closing brace: `readSensor` reads a "Sensor" block, the
    // keyword consumed; `readOther` takes the list's own keys and answers false for a key it
    // does not know, which is skipped. A block that broke off keeps none of what it read: each
    // sensor is detached and deleted, and the answer is 0; else the sensors join, and 1.
    template <class ReadSensor, class ReadOther, class Detach>
    int readFrom(ObjFileReader& reader, const KeywordTable& keywords, Object* list,
                 ReadSensor readSensor, ReadOther readOther, Detach detach) {
        std::vector<Item*> read;
        while (const char* keyword = reader.nextBlockKeyword()) {
            const std::int32_t key = keywords.find(keyword);
            if (key == sensorKey) {
                reader.consumeKeyword();
                read.push_back(readSensor());
                if (reader.textEnded())
                    break;
            } else if (key == selfKey) {
                reader.consumeKeyword();
                ObjFileReader::registerSavedObject(list, static_cast<int>(reader.readHex()));
            } else if (!readOther(key)) {
                reader.skipKeyword();
            }
        }
        if (reader.textEnded()) {
            for (Item* sensor : read) {
                detach(*sensor);
                // Links read before the break name it by its number: they must find nothing.
                ObjFileReader::forgetSavedObject(sensor);
                delete sensor;
            }
            return 0;
        }
        for (Item* sensor : read)
            append(sensor);
        return 1;
    }

private:
    std::vector<Item*> items_;
};
