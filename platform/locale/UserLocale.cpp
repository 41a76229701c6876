/*
 * Reads the user's locale settings and returns them as UTF-8 whatever character set the locale
 * uses. Weekday names and the currency symbol come from a locale object loaded for the call,
 * converted by toUtf8 while that object still lives, then freed. The language comes from
 * environment variables alone.
 */
#include "platform/locale/UserLocale.h"

#include "platform/environment/Environment.h"

#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <optional>

namespace {

// A name in the locale's own character set, as UTF-8; empty when it cannot be converted.
std::string toUtf8(const char* text, const char* codeset) {
    if (std::strcmp(codeset, "UTF-8") == 0)
        return text;
    iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string in = text;
    // A UTF-8 character takes at most four bytes, so three input bytes get 4 * 3 + 4 = 16 bytes of
    // room.
    std::string out(4 * in.size() + 4, '\0');
    char* inPointer = in.data();
    std::size_t inLeft = in.size();
    char* outPointer = out.data();
    std::size_t outLeft = out.size();
    std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        return {};
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

namespace platform {

std::array<std::string, 7> abbreviatedWeekdayNames() {
    // LC_CTYPE is loaded as well because the codeset toUtf8 needs belongs to that category.
    locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (!locale)
        locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    const char* codeset = nl_langinfo_l(CODESET, locale);
    std::array<std::string, 7> names;
    for (int day = 0; day < 7; ++day)
        names[day] = toUtf8(nl_langinfo_l(static_cast<nl_item>(ABDAY_1 + day), locale), codeset);
    freelocale(locale);
    return names;
}

std::string currencySymbol() {
    locale_t locale = newlocale(LC_MONETARY_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (!locale)
        return {};
    // localeconv answers for the thread's locale, which is switched for the call alone.
    locale_t previous = uselocale(locale);
    // The text is copied into a string before the locale is switched back and freed, as
    // localeconv's result need not outlive either.
    std::string symbol = toUtf8(localeconv()->currency_symbol, nl_langinfo_l(CODESET, locale));
    uselocale(previous);
    freelocale(locale);
    return symbol;
}

std::string userLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::optional<std::string> value = Environment::value(variable);
        if (!value)
            continue;
        // The first variable set decides: LC_ALL=C gives an empty result even with LANG=de_DE. A
        // name with no separator, such as "de", stays whole.
        std::string name = value->substr(0, value->find_first_of("_.@"));
        return name == "C" || name == "POSIX" ? std::string() : name;
    }
    return {};
}

} // namespace platform
