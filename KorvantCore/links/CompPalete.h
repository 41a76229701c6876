// The palette of a second model, read from a file beside the open model so that the two can be
// compared. Its root folder (the comparison folder, without a name) holds the second model; it
// never becomes the current palette, and reading it leaves the open model's settings alone.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Palete.h"

class NwObjFolder;

class KORVANT_CORE_API CompPalete : public Palete {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    CompPalete();

    const XQHRuntimeClass* getClass() const override;
    // The "palete" block of the second model: its root folder is read; the model-wide settings
    // (animation, preferences, seed counter, language, password, host list) are skipped, since
    // they would change the open model's.
    int readFrom(ObjFileReader& reader) override;

    // The comparison palette while a second model exists, else null.
    static CompPalete* current() { return current_; }
    static NwObjFolder* comparisonFolder();

    // While it lives, paths and names are those of the second model: its folder is the root
    // folder that paths start from. Does nothing without a comparison palette.
    class KORVANT_CORE_API SecondModelScope {
    public:
        SecondModelScope();
        SecondModelScope(const SecondModelScope&) = delete;
        SecondModelScope& operator=(const SecondModelScope&) = delete;
        ~SecondModelScope();

    private:
        NwObjFolder* saved_;
    };

private:
    friend class ComparisonModel;
    static CompPalete* current_;
};
