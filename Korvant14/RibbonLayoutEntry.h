// One record of the ribbon's layout table: an element, or the begin or end of a category, panel,
// group, gallery or button with children. Nesting is written as a begin entry, its children
// and an end marker (the kind plus endMarker, with the id of what it closes).
#pragma once

struct RibbonLayoutEntry {
    enum Kind : int {
        terminator = 0,
        category = 1,
        panel = 3,
        group = 4,
        button = 8,
        buttonWithSubItems = 10,
        applicationButton = 11,
        checkBox = 24,
        buttonWithMenu = 40,
        slider = 64,
        editBox = 128,
        colorButton = 264,
        quickStepsGallery = 512,
        quickStep = 520,
        separator = 1024,
        endMarker = 2048,
    };
    // Bit 0 of the application button, categories and panels: their text is not split.
    static constexpr int unsplitText = 1;
    // Bit 3: the button family (buttons, check boxes, colour buttons, quick steps).
    static constexpr int buttonFamily = 8;
    // Flags of the button family.
    static constexpr int inQuickAccess = 1;
    static constexpr int shownInQuickAccess = 2;
    static constexpr int inTabRow = 4;
    // Image flags.
    static constexpr int smallImageOnly = 1;
    static constexpr int largeImageOnly = 2;

    int kind;
    // The command id of an element, or the id of a category, panel or gallery.
    int id;
    // -1: the texts come from the id; 0: no label; else the string of the texts, which also
    // makes a button split. A slider's page size.
    int textId;
    // Index in the category's small strip; a category's small strip; a panel's collapsed image;
    // a slider's or edit box's minimum.
    int smallImage;
    // Index in the large strip; a category's large strip; a slider's or edit box's maximum.
    int largeImage;
    int imageFlags;
    const char* keyTips;
    // Button family: the quick-access and tab-row bits. Category: its context kind.
    int flags;
    int galleryCount;
    int galleryIconSize;
    int reserved;

    bool isEnd() const { return (kind & endMarker) != 0; }
    bool isButtonFamily() const { return !isEnd() && (kind & buttonFamily) != 0; }
};
