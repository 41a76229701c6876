// One drop-down list of a dialog as the core fills and reads it, whichever control shows it.
// Indexes are 32-bit and signed; -1 selects nothing.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

class KORVANT_UI_API ComboInterface {
public:
    virtual ~ComboInterface() = default;

    virtual void SetAutoSize(int) {}
    virtual int GetAutoSize() { return 0; }
    // The index of the new item.
    virtual long AddString(const char16_t* text) = 0;
    // The count that remains, or -1 for an index without item.
    virtual long DeleteString(long index) = 0;
    virtual long InsertString(long index, const char16_t* text) = 0;
    virtual void ResetContent() = 0;
    // Hands out the item's text, valid until the list changes (an empty text for an index
    // without item); always 0.
    virtual long GetLBText(long index, const char16_t*& text) = 0;
    virtual long GetCount() = 0;
    virtual long GetLBTextLen(long index) = 0;
    virtual long InitStorage(long items, long bytes) = 0;
    virtual void SetTopIndex(long index) = 0;
    virtual void SetCurSel(long index) = 0;
    virtual long GetCurSel() = 0;
    virtual bool GetChangeFlag() = 0;
    virtual void SetChangeFlag(bool changed) = 0;
    virtual void SetEnableComboWindow(int enable) = 0;
    virtual int GetComboWindowEnabled() = 0;
};
