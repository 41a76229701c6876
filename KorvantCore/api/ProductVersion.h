// The program's version: major, minor, patch level and build are written here only; every text
// that names the version is made of them.
#pragma once

#define KORVANT_VERSION_MAJOR 14
#define KORVANT_VERSION_MINOR 0
#define KORVANT_VERSION_PATCH 2
#define KORVANT_VERSION_BUILD 1258

#define KORVANT_VERSION_DIGITS(number) #number
#define KORVANT_VERSION_NUMBER(number) KORVANT_VERSION_DIGITS(number)
// "14.0.2": the release with its patch level.
#define KORVANT_VERSION_RELEASE                                                                    \
    KORVANT_VERSION_NUMBER(KORVANT_VERSION_MAJOR)                                                  \
    "." KORVANT_VERSION_NUMBER(KORVANT_VERSION_MINOR) "." KORVANT_VERSION_NUMBER(                  \
        KORVANT_VERSION_PATCH)
// "14.0.2.1258"
#define KORVANT_VERSION_TEXT                                                                       \
    KORVANT_VERSION_RELEASE "." KORVANT_VERSION_NUMBER(KORVANT_VERSION_BUILD)
// "Quandrel Korvant 14"
#define KORVANT_PRODUCT_NAME "Quandrel Korvant " KORVANT_VERSION_NUMBER(KORVANT_VERSION_MAJOR)

struct ProductVersion {
    static constexpr int major = KORVANT_VERSION_MAJOR;
    static constexpr int minor = KORVANT_VERSION_MINOR;
    static constexpr int patch = KORVANT_VERSION_PATCH;
    static constexpr int build = KORVANT_VERSION_BUILD;
    static constexpr const char* release = KORVANT_VERSION_RELEASE;
    static constexpr const char* text = KORVANT_VERSION_TEXT;
};
