// Who uses the process-wide state of keyword text (the saved-object numbers): the writers and
// foreground readers on the user-interface thread, one after the other, or the background
// reader of the class-library scan while none of them is open. A foreground user waits for a
// running background reader; the background reader waits while a foreground user is open.
#pragma once

class KeywordTextUse {
public:
    static void claimForeground();
    static void releaseForeground();
    static void claimBackground();
    static void releaseBackground();
};
