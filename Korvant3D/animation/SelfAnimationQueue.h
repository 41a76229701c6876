// The queued own animations of one 3D object: runs along its own animation paths, turns about
// its rotation axis or a given one, and translations, played in blocks. The entries up to the first
// one that closes a block play at the same time, their transforms composed in queue order into one
// matrix; a block that ends hands its state and its overflow to the next.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/animation/AnimationMotion.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <string>
#include <vector>

class GraphObject;

struct KORVANT_3D_API SelfAnimationEntry : AnimationMotion {
    SelfAnimationEntry() { kind = axisRotation; }

    bool endOfBlock = false;

    // Brought to the time: its transform multiplied onto the matrix from the right. A path the
    // object no longer has moves nothing.
    void stepTo(double time, Matrix4d& matrix, GraphObject& object);
};

class KORVANT_3D_API SelfAnimationQueue {
public:
    explicit SelfAnimationQueue(GraphObject& object) : object_(&object) {}

    GraphObject* object() const { return object_; }
    bool empty() const { return entries_.empty(); }
    int size() const { return static_cast<int>(entries_.size()); }
    const SelfAnimationEntry& entry(int index) const { return entries_[std::size_t(index)]; }

    void append(const SelfAnimationEntry& entry) { entries_.push_back(entry); }
    // The last entry closes the block; false without entries.
    bool closeBlock();
    // The first entry's block starts playing at the time, unless it already plays.
    void play(double time);
    bool isPlaying() const {
        return !entries_.empty() && entries_.front().state == SelfAnimationEntry::playing;
    }
    // The active block to the time, composed into the matrix; true when it has ended and there
    // is no further block (the caller then drops it after using the matrix).
    bool advance(double time, Matrix4d& matrix);
    // The active block goes; the next takes its state, timed from the end of the dropped one.
    bool dropBlock();
    void pause();
    void clear() { entries_.clear(); }
    // With all blocks the sum of each block's longest duration, else the active block's.
    double estimatedTime(bool allBlocks) const;

    // Robots: the active block's transform at the time, read without advancing the queue (a
    // waiting or held entry stays where it is).
    Matrix4d transformAt(double time) const;

private:
    // One past the active block's last entry.
    std::size_t blockEnd() const;

    GraphObject* object_;
    std::vector<SelfAnimationEntry> entries_;
};
