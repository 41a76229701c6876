/*
 * Reads a text of keyword-led blocks into model objects, distributed times and the stream pool,
 * and writes them back in the same order. The kind of each block goes into order_, while objects
 * and times wait in lists of their own, in the same relative order. Writing walks order_ and takes
 * the next entry of the matching list, so a block added or dropped must change order_ and its list
 * together.
 */
#include "tests/KorvantCore/frames/ModelPart.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/startup/AfterModelLoadAction.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"

#include <cstddef>
#include <cstring>

// The blocks that are no model objects, by keyword; each reads its block, keyword included.
struct ModelPart::BlockReader {
    const char* keyword;
    void (*read)(ModelPart& part, ObjFileReader& reader);
};

const ModelPart::BlockReader ModelPart::blockReaders[] = {
    {"RandStreams",
     [](ModelPart& part, ObjFileReader& reader) {
         RandomStreamPool::global().readFrom(reader);
         part.order_.push_back(Block::streamPool);
     }},
    {timeKeyword,
     [](ModelPart& part, ObjFileReader& reader) {
         // Unlike the stream pool above, a distributed time starts reading behind its keyword, so
         // the keyword is taken off here first.
         reader.consumeKeyword();
         part.addTime().readFrom(reader);
     }},
};

ModelPart::ModelPart(NwObjFolder& folder) : folder_(folder) {}

ModelPart::~ModelPart() = default;

void ModelPart::read(ObjFileReader& reader) {
    // Each object read, with the place of its block in the order. The repairs after loading
    // may delete an object (a connector whose ends are gone); its link then reads empty.
    struct Read {
        std::size_t place;
        ObjLink* link;
        NwObj* object() const { return static_cast<NwObj*>(link->getOLObject()); }
    };
    std::vector<Read> read;
    for (;;) {
        const char* keyword = reader.peekKeyword();
        if (!*keyword)
            break;
        const BlockReader* block = nullptr;
        for (const BlockReader& candidate : blockReaders)
            if (std::strcmp(candidate.keyword, keyword) == 0)
                block = &candidate;
        if (block) {
            block->read(*this, reader);
        } else if (ClassFactory::Creator create = ClassFactory::find(keyword)) {
            reader.consumeKeyword();
            NwObj* object = create(NwObj::modeCopy);
            object->readFrom(reader);
            // The place is taken before the push, so it is the index of the entry added on the
            // next line.
            read.push_back({order_.size(), object->getObjLink()});
            order_.push_back(Block::object);
        } else {
            reader.skipKeyword();
        }
    }
    PathVar::relocatePending();
    for (const Read& each : read)
        each.object()->relocate();
    // Phase 0 runs over all objects before phase 1 begins. The link is asked anew each time, since
    // an earlier call may have deleted the object.
    for (int phase : {0, 1})
        for (const Read& each : read)
            if (NwObj* object = each.object())
                object->afterLoad(phase);
    AfterModelLoadAction::runAll();
    // Going backwards keeps the remaining places valid. With the objects at 2 and 3 gone, 3 is
    // erased first and then 2; the other way round, erasing 2 would move the second one from 3 to
    // 2.
    for (auto each = read.rbegin(); each != read.rend(); ++each)
        if (!each->object())
            order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(each->place));
    for (const Read& each : read) {
        if (NwObj* object = each.object()) {
            folder_.adopt(object, false);
            objects_.push_back(object);
        }
        // The link was needed only to notice deletions, so it is given back for deleted objects
        // too.
        each.link->forgetIt();
    }
}

void ModelPart::write(ObjFileWriter& writer) const {
    auto object = objects_.begin();
    auto time = times_.begin();
    for (Block block : order_) {
        switch (block) {
        case Block::object:
            (*object++)->writeTo(writer);
            break;
        case Block::time:
            (*time++)->writeTo(writer, timeKeyword);
            break;
        case Block::streamPool:
            RandomStreamPool::global().writeTo(writer);
            break;
        }
    }
}

void ModelPart::addObject(NwObj* object) {
    folder_.adopt(object, false);
    objects_.push_back(object);
    order_.push_back(Block::object);
}

DistributedTime& ModelPart::addTime() {
    times_.push_back(std::make_unique<DistributedTime>());
    order_.push_back(Block::time);
    return *times_.back();
}

void ModelPart::addStreamPool() {
    order_.push_back(Block::streamPool);
}
