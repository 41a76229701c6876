/*
 * Turns script indexes into a storage position in an array value and reads the element there into
 * a value. locate() checks the indexes and gives either a position or a message number. read()
 * checks nothing itself, so its position must come from locate() or from a loop that stays within
 * the array's dimensions.
 */
#include "KorvantCore/script/ArrayElement.h"

#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

namespace {

using T = TransientObject;

constexpr std::uint32_t indexOutOfRange = 8478;
constexpr std::uint32_t indexNotInteger = 9450;
constexpr std::uint32_t wrongIndexCount = 9451;

} // namespace

ArrayElement::Position ArrayElement::locate(const T& array, const T* const* indexes,
                                            std::int32_t count) {
    bool twoDimensional = array.secondSize() > 0;
    if (count != (twoDimensional ? 2 : 1))
        return {0, wrongIndexCount};
    const std::int32_t sizes[] = {array.firstSize(), array.secondSize()};
    std::int32_t position = 0;
    // Starting with the last index makes the first one run fastest, and when both are bad it is
    // the last one's error that is given. In a 3 by 2 array the indexes (2, 2) give 1 after the
    // first pass, then 1 * 3 + 1 = 4.
    for (std::int32_t i = count - 1; i >= 0; --i) {
        if (indexes[i]->getKind() != T::kindInteger)
            return {0, indexNotInteger};
        std::int32_t index = indexes[i]->getInteger();
        if (index < 1 || index > sizes[i])
            return {0, indexOutOfRange};
        position = position * sizes[i] + (index - 1);
    }
    return {position, 0};
}

void ArrayElement::read(const T& array, std::int32_t position, T& result) {
    const void* block = array.elementBlock();
    switch (array.elementKind()) {
    case T::kindInteger:
        result.setInteger(static_cast<const std::int32_t*>(block)[position]);
        break;
    case T::kindBoolean:
        result.setBoolean(static_cast<const std::uint8_t*>(block)[position] != 0);
        break;
    case T::kindString: {
        const char* text = static_cast<char* const*>(block)[position];
        result.setString(text ? text : "");
        break;
    }
    case T::kindPathVar:
        result.setPathVar(const_cast<PathVar*>(static_cast<const PathVar*>(block)) + position,
                          false);
        break;
    case T::kindAny:
        if (const T* element = static_cast<T* const*>(block)[position])
            result.assign(*element);
        else
            result.setVoid();
        break;
    default:
        // The kind travels with the double, so a length stays a length instead of becoming a plain
        // number.
        result.setNumber(static_cast<T::Kind>(array.elementKind()),
                         static_cast<const double*>(block)[position]);
        break;
    }
}
