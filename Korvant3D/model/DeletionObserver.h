// One that wants to hear when an object is deleted (a weak link to it, say).
#pragma once

class DeletionObserver {
public:
    virtual void objectDeleted() = 0;

protected:
    ~DeletionObserver() = default;
};
