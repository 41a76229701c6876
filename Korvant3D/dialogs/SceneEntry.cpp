/*
 * Two helpers for display names: one finds a name that no entry bears yet, the other shortens a
 * text by cutting out its middle. Both only read their arguments and return a new string.
 */
#include "Korvant3D/dialogs/SceneEntry.h"

#include <cstdio>

std::string uniqueEntryName(const std::vector<SceneEntry>& entries, const std::string& proposal) {
    int named = 0;
    for (const SceneEntry& entry : entries) {
        const std::size_t bracket = entry.name.rfind('(');
        if (entry.name == proposal ||
            (bracket != std::string::npos && entry.name.substr(0, bracket) == proposal))
            ++named;
    }
    if (named == 0)
        return proposal;
    // With "A" and "A(1)" in the list, the proposal "A" counts 2, so "A(2)" is tried first. The
    // list is finite, so some k is free and the loop ends.
    for (int k = named;; ++k) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "(%d)", k);
        const std::string candidate = proposal + suffix;
        bool taken = false;
        for (const SceneEntry& entry : entries)
            taken = taken || entry.name == candidate;
        if (!taken)
            return candidate;
    }
}

QString shortenedMenuText(const QString& text, int limit, int lead, int lastDot) {
    if (text.size() <= limit)
        return text;
    // With 30, 10 and 8, ".Models.Frame.Assembly.Station123" keeps ".Models." and becomes
    // ".Models. … .Station123".
    QString shown = text.left(lead);
    const auto dot = shown.lastIndexOf(QLatin1Char('.'));
    if (dot >= 2 && dot <= lastDot)
        shown.truncate(dot + 1);
    shown += QStringLiteral(" \u2026 ");
    // The limit must be at least lead + 3, since right() returns the whole text for a negative
    // count.
    QString tail = text.right(limit - shown.size());
    // The end starts at a name of the path where one begins inside it.
    if (const auto tailDot = tail.indexOf(QLatin1Char('.')); tailDot > 0)
        tail = tail.mid(tailDot);
    return shown + tail;
}
