// The root of the converter's reference-counted objects: configuration values, counted texts
// and arrays. The count starts at 0, so an object nobody took a reference on is destroyed by
// its first release.
#pragma once

#include <atomic>

namespace meshvert {

class BasicObject {
public:
    BasicObject() = default;
    BasicObject(const BasicObject&) : count_(0) {}
    BasicObject& operator=(const BasicObject&) { return *this; }
    virtual ~BasicObject() = default;

    // The new count.
    int addRef();
    // Destroys the object when the count falls to 0 (or would fall below it) and returns 0;
    // otherwise the new count.
    int release();
    // Lowers the count without ever destroying the object; it never falls below 0.
    int releaseKeep();
    bool isShared() const { return count_.load() > 0; }
    int referenceCount() const { return count_.load(); }

private:
    std::atomic<int> count_{0};
};

} // namespace meshvert
