// What the installer says: the caption of its boxes, its questions and its messages.
#pragma once

#include <string_view>

struct InstallTexts {
    static constexpr std::u16string_view caption = u"Quandrel Korvant Update";
    static constexpr std::u16string_view missingQuote =
        u"Missing a closing double quote in command line argument /t";
    static constexpr std::u16string_view notFound =
        u"Quandrel Korvant 14.0 installation not found!\nDo you want to manually select the "
        u"installation folder?";
    static constexpr std::u16string_view selectFolder =
        u"Select the folder where the program is located:";
    static constexpr std::u16string_view versionMismatch =
        u"Update aborted:\nThe program version does not match. \n";
    static constexpr std::u16string_view newerInstalled =
        u"A newer service pack of Quandrel Korvant 14.0\nis already installed on this "
        u"computer.\n\nWe strongly recommend not to install this service pack.\nIf you want to "
        u"revert to an older version, uninstall the\nprogram and install an older version from "
        u"the DVD.\n\nDo you want to install the service pack anyway?";
    static constexpr std::u16string_view inUse =
        u"Cannot replace the files.\n\nPlease make sure that Quandrel Korvant \nis not running "
        u"before you try again.";
    // "%s" stands for the entry's name, then for the reason.
    static constexpr std::u16string_view copyFailed = u"Copying %s failed.\n%s.";
    static constexpr std::u16string_view updateFailed = u"Update failed.";
    static constexpr std::u16string_view targetInPayload =
        u"The installation folder lies within the service pack's own folder.";

    // Reasons of a refused payload entry, in place of the system's text of an error.
    static constexpr std::u16string_view symbolicLink = u"A service pack may hold no symbolic link";
    static constexpr std::u16string_view notRegular = u"It is no regular file or folder";
    static constexpr std::u16string_view leadsOut =
        u"Its place would lie outside the installation folder";
    static constexpr std::u16string_view notListed = u"The folder cannot be read";
    static constexpr std::u16string_view noInstallation = u"The installation folder does not exist";
    static constexpr std::u16string_view noPackFolder =
        u"The service pack's folder cannot be read.";
};
