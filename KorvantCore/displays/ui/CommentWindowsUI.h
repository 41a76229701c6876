// The comment windows the main program shows: one read-only window per comment, titled with
// the comment's path and sized as the comment or its origins keep the size of their dialog.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/CommentWindows.h"

#include <map>

class CCommenttext_Dialog;

class KORVANT_CORE_API CommentWindowsUI : public CommentWindows {
public:
    bool open(Comment& comment) override;
    bool isOpen(const Comment& comment) const override;
    void contentChanged(const Comment& comment) override;
    void close(const Comment& comment) override;
    // The comment's open window, or null.
    CCommenttext_Dialog* windowOf(const Comment& comment) const;

    // The comment windows from now on.
    static void install();

private:
    std::map<const Comment*, CCommenttext_Dialog*> windows_;
};
