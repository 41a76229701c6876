// The queued own animations of one 3D object: runs along its own animation paths, turns about
// its rotation axis or a given one, and translations, played in blocks. The entries up to the first
// one that closes a block play at the same time, their transforms composed in queue order into one
// matrix; a block that ends hands its state and its overflow to the next.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <string>
#include <vector>

class GraphObject;

struct KORVANT_3D_API SelfAnimationEntry {
    enum Kind : std::uint8_t { path = 0, rotation = 1, axisRotation = 2, translation = 3 };
    enum State : std::uint8_t { queued = 0, playing = 1, paused = 2 };

    Kind kind = axisRotation;
    // Path: the name of the object's own animation, run at the speed (backwards below 0).
    // Rotations: start angle and change in radians, about the object's rotation axis through its
    // rotation centre, or about the axis given; translation: start point and displacement.
    std::string pathName;
    double startAngle = 0;
    double angleChange = 0;
    DCoordinate3d vector;
    DCoordinate3d displacement;
    bool endOfBlock = false;
    State state = queued;
    double speed = 1;
    double lastTime = -1;
    double start = 0;
    double end = 0;
    double elapsed = 0;

    double duration() const { return end - start; }
    // Where a path run stands after the elapsed seconds: forwards from its start, backwards
    // (a negative speed) from its end.
    static double pathTime(double elapsed, double speed, double duration);
    bool hasEndedAt(double time) const { return time + elapsed - (duration() + lastTime) >= 0; }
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
