// A model part as a model file holds it: blocks of model objects, each read through the class
// factory of its keyword, and the blocks that are no objects (the stream pool, distributed
// times), in the order the text holds them. Reading takes whatever the text holds, so each new
// reader joins by its class factory or by one row in the table of blocks in ModelPart.cpp.
// The objects read end in the folder given; the part owns its distributed times.
#pragma once

#include <memory>
#include <vector>

class DistributedTime;
class NwObj;
class NwObjFolder;
class ObjFileReader;
class ObjFileWriter;

class ModelPart {
public:
    // The keyword of a distributed time of its own in the text.
    static constexpr const char* timeKeyword = "DistTime";

    explicit ModelPart(NwObjFolder& folder);
    ModelPart(const ModelPart&) = delete;
    ModelPart& operator=(const ModelPart&) = delete;
    ~ModelPart();

    // Reads every block to the end of the text, as a model load does: the objects are read,
    // then relocated, completed in both phases after loading and adopted by the folder. A
    // keyword that opens no block is skipped.
    void read(ObjFileReader& reader);
    // The blocks in the order they were read or added.
    void write(ObjFileWriter& writer) const;

    // Further blocks, written where they are added. An object is adopted by the folder.
    void addObject(NwObj* object);
    DistributedTime& addTime();
    void addStreamPool();

    const std::vector<NwObj*>& objects() const { return objects_; }
    const std::vector<std::unique_ptr<DistributedTime>>& times() const { return times_; }

private:
    enum class Block { object, time, streamPool };
    struct BlockReader;
    static const BlockReader blockReaders[];

    NwObjFolder& folder_;
    std::vector<Block> order_;
    std::vector<NwObj*> objects_;
    std::vector<std::unique_ptr<DistributedTime>> times_;
};
