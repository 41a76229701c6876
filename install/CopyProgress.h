// Told of the copy's course: each file as its copy begins, each folder once it is done.
#pragma once

class CopyProgress {
public:
    virtual ~CopyProgress() = default;
    virtual void fileStarted() = 0;
    virtual void folderDone() = 0;
};
