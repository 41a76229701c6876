// The comment windows as the kernel reaches them: each shows one comment's content, read-only.
// The windows' side installs them at the core's start-up; while none are installed (a batch
// host, a model test) no comment window opens.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class Comment;

class KORVANT_CORE_API CommentWindows {
public:
    virtual ~CommentWindows();

    // Brings the comment's open window forward, or opens one; false when none could be made.
    virtual bool open(Comment& comment) = 0;
    virtual bool isOpen(const Comment& comment) const = 0;
    // An open window of the comment shows its content anew.
    virtual void contentChanged(const Comment& comment) = 0;
    // The comment's open window goes.
    virtual void close(const Comment& comment) = 0;

    // The installed windows, or null.
    static CommentWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(CommentWindows* windows);
};
