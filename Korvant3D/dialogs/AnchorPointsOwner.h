// What an anchor editor edits: the points of the path or profile that the page opening it
// chose, and the page's answer to their being written back.
#pragma once

template <class Points> class AnchorPointsOwner {
public:
    virtual ~AnchorPointsOwner() = default;

    // None when the page has no single path chosen.
    virtual Points* editedPoints() = 0;
    // The editor wrote the points: the page shows them and marks itself changed.
    virtual void pointsWritten() = 0;
};
