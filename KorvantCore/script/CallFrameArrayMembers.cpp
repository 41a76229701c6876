// The members of array values that methods call with the member syntax: appending, inserting
// and deleting elements of open arrays, the dimensions, searching, the extremes and the sum,
// sorting, the point components and the exchange with tables. Indexes count from 1; a member that
// fails leaves the array as it was.
#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/ArrayValueMembers.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/ArrayElement.h"
#include "KorvantCore/script/ArrayTableExchange.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/ValueAssignment.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

namespace {

using T = TransientObject;
namespace Id = ArrayValueMember;

constexpr std::uint32_t indexOutOfRangeMessage = 8478;
constexpr std::uint32_t fixedDimensionMessage = 9118;
constexpr std::uint32_t unknownIdentifierMessage = 9174;
constexpr std::uint32_t arrayTypeMessage = 9447;
constexpr std::uint32_t notNumericMessage = 9656;
constexpr std::uint32_t twoDimensionalMessage = 9666;

// A 1-based index argument: a real is cut, one beyond the 32-bit range counts as 0.
std::int32_t indexOf(const T& value) {
    if (value.getKind() == T::kindInteger)
        return value.getInteger();
    // The range is tested before the cast because casting a double outside the integer range is
    // undefined. 2.9 becomes 2; the 0 for a value that does not fit lies below the first index, so
    // insert and remove report it, while find starts at 1 for it.
    return T::fitsInteger(value.getNumber()) ? static_cast<std::int32_t>(value.getNumber()) : 0;
}

// The element at i as a value of its own (a path resolved from the location).
void elementValue(const T& array, std::int32_t i, T& value) {
    // i counts from 0 here and in the other helpers; the members subtract 1 from the index they
    // are given.
    ArrayElement::read(array, i, value);
}

// Moves element `from` to `to`, the ones between shifting by one; paths are copied as paths.
void moveElement(T& array, std::int32_t from, std::int32_t to) {
    std::size_t size = T::elementSize(array.elementKind());
    auto* bytes = static_cast<char*>(array.elementBlock());
    if (array.elementKind() == T::kindPathVar) {
        auto* paths = static_cast<PathVar*>(array.elementBlock());
        PathVar moved;
        // The path is saved first, as the loop's first step overwrites its place.
        moved.copyFrom(&paths[from]);
        // Each place takes its neighbour on the side of the target. From 3 to 1: place 3 takes 2,
        // place 2 takes 1, then the saved path goes to 1. When from equals to the loop does not
        // run.
        for (std::int32_t i = from; i != to; i += to > from ? 1 : -1)
            paths[i].copyFrom(&paths[i + (to > from ? 1 : -1)]);
        paths[to].copyFrom(&moved);
        return;
    }
    // The other kinds move as raw bytes. For texts and any the block holds pointers, and since
    // every pointer ends up in exactly one place again, nothing is duplicated or released.
    std::vector<char> element(bytes + static_cast<std::size_t>(from) * size,
                              bytes + static_cast<std::size_t>(from + 1) * size);
    // The ranges overlap, hence memmove. From 3 to 1 the elements 1 and 2 go to 2 and 3, which
    // frees place 1 for the saved element.
    if (to > from)
        std::memmove(bytes + from * size, bytes + (from + 1) * size, (to - from) * size);
    else
        std::memmove(bytes + (to + 1) * size, bytes + to * size, (from - to) * size);
    std::memcpy(bytes + to * size, element.data(), size);
}

// The value stored as the last element of the array grown by one; false (8048 in the result)
// when it does not take the element kind, and the array keeps its size.
bool appendValue(T& array, const T& value, NwObj* location, T& result) {
    // The old size is also the 0-based index of the new last element. The array must grow before
    // the store, so that there is a place to store into, and is cut back to this size when the
    // store fails.
    std::int32_t count = array.firstSize();
    array.resizeArray(count + 1);
    ValueAssignment::Outcome stored = ValueAssignment::storeElement(array, count, value, location);
    if (stored.error) {
        array.resizeArray(count);
        result.setErrorId(stored.error);
        return false;
    }
    return true;
}

void removeAt(T& array, std::int32_t i) {
    // The element goes to the end first, so that the cut drops it and the others keep their order:
    // without 6, [5, 6, 7] becomes [5, 7, 6] and then [5, 7].
    moveElement(array, i, array.firstSize() - 1);
    array.resizeArray(array.firstSize() - 1);
}

// Whether the element equals the value converted to the element kind.
bool elementEquals(const T& array, std::int32_t i, const T& probe, NwObj* location) {
    // The probe must come from asElement for the same array: the cases read it by the array's
    // element kind without converting it.
    const void* block = array.elementBlock();
    switch (array.elementKind()) {
    case T::kindInteger:
        return static_cast<const std::int32_t*>(block)[i] == probe.getInteger();
    case T::kindBoolean:
        return static_cast<const std::uint8_t*>(block)[i] == (probe.getBoolean() ? 1 : 0);
    case T::kindString: {
        const char* text = static_cast<char* const*>(block)[i];
        // An element without a text counts as the empty text.
        return std::strcmp(text ? text : "", probe.getString()) == 0;
    }
    case T::kindPathVar:
        // Paths are equal when they lead to the same object from this location, however they are
        // written. A probe without a path counts as null and so matches an element that resolves
        // to null.
        return static_cast<const PathVar*>(block)[i].resolveObject(location) ==
               (probe.getPathVar() ? probe.getPathVar()->resolveObject(location) : nullptr);
    case T::kindAny: {
        const T* element = static_cast<T* const*>(block)[i];
        T none;
        const T& a = element ? *element : none;
        // The kinds must agree as well, so in an array of any the integer 1 does not match the
        // real 1.0, although anyBefore ranks the two as equal.
        return a.getKind() == probe.getKind() && T::isEqual(a, probe);
    }
    default:
        // The remaining kinds are stored as doubles and compared exactly, with no tolerance.
        return static_cast<const double*>(block)[i] == probe.getNumber();
    }
}

// The value as an element of the array's kind, in a one-element array; false when it takes none.
bool asElement(const T& array, const T& value, NwObj* location, T& probe) {
    T single;
    // Storing into a scratch array of the same kind applies the conversion that appendValue uses,
    // so a search compares with the value as it would be stored.
    single.setArray(array.elementKind(), 1, 0, true);
    if (ValueAssignment::storeElement(single, 0, value, location).error)
        return false;
    if (array.elementKind() == T::kindAny) {
        const T* stored = static_cast<T* const*>(single.elementBlock())[0];
        if (stored)
            probe.assign(*stored);
        else
            probe.setVoid();
        return true;
    }
    ArrayElement::read(single, 0, probe);
    // The scratch array ends with this function, so the probe must not go on depending on its
    // storage.
    probe.makeOwned();
    return true;
}

// Orders elements i and j of an array of any: kinds apart, numbers by value; texts bytewise,
// objects by their names, paths by their texts.
bool anyBefore(const T* a, const T* b) {
    T none;
    const T& x = a ? *a : none;
    const T& y = b ? *b : none;
    std::uint8_t p = x.getKind();
    std::uint8_t q = y.getKind();
    // All kinds up to kindDateTime form one group that is compared by value, so the integer 2
    // comes before the real 2.5. Any other mix of kinds is ordered by the kind's number alone.
    // This relies on the number kinds having the lowest values.
    if (p != q && !(p <= T::kindDateTime && q <= T::kindDateTime))
        return p < q;
    // Both values are numbers here: either the kinds are equal or the test above let the mixed
    // pair through.
    if (p <= T::kindDateTime)
        return x.numericValue() < y.numericValue();
    switch (p) {
    case T::kindBoolean:
        return !x.getBoolean() && y.getBoolean();
    case T::kindString:
        return std::strcmp(x.getString(), y.getString()) < 0;
    case T::kindObject:
    case T::kindPathVar: {
        // Only what printOn puts into these 256 bytes takes part in the order.
        char first[256];
        char second[256];
        x.printOn(first, sizeof first);
        y.printOn(second, sizeof second);
        return std::strcmp(first, second) < 0;
    }
    default:
        // Two values of a kind without an order rank as equal, which keeps the comparison valid
        // for the sort; sortRows then leaves such rows in their sequence.
        return false;
    }
}

// Sorts a one-dimensional array in place by the element kind's order.
void sortElements(T& array) {
    // Only the first dimension is covered, so the caller sends arrays with a second one to
    // sortRows instead.
    std::int32_t n = array.firstSize();
    void* block = array.elementBlock();
    switch (array.elementKind()) {
    case T::kindInteger:
        std::sort(static_cast<std::int32_t*>(block), static_cast<std::int32_t*>(block) + n);
        return;
    case T::kindBoolean:
        std::sort(static_cast<std::uint8_t*>(block), static_cast<std::uint8_t*>(block) + n);
        return;
    case T::kindString:
        // Only the pointers change places, the texts stay where they are. A null pointer ranks as
        // the empty text and so comes first.
        std::sort(
            static_cast<char**>(block), static_cast<char**>(block) + n,
            [](const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") < 0; });
        return;
    case T::kindAny:
        std::sort(static_cast<T**>(block), static_cast<T**>(block) + n, anyBefore);
        return;
    case T::kindPathVar: {
        auto* paths = static_cast<PathVar*>(block);
        // Indexes are sorted instead of the paths, so each path's text is fetched once and each
        // path is copied only after its final place is known.
        std::vector<std::int32_t> order(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        std::vector<std::string> texts;
        for (std::int32_t i = 0; i < n; ++i)
            texts.push_back(paths[i].getPath().value_or(""));
        std::sort(order.begin(), order.end(),
                  [&](std::int32_t a, std::int32_t b) { return texts[a] < texts[b]; });
        // A second array is needed because writing straight into paths would overwrite some that
        // are still to be read. With the order 2, 0, 1 the first place takes path 2 while path 0
        // is still needed for the second.
        std::vector<PathVar> sorted(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i)
            sorted[i].copyFrom(&paths[order[i]]);
        for (std::int32_t i = 0; i < n; ++i)
            paths[i].copyFrom(&sorted[i]);
        return;
    }
    default:
        std::sort(static_cast<double*>(block), static_cast<double*>(block) + n);
        return;
    }
}

// The groups of elements sharing a second index, ordered by their first element, stable.
void sortRows(T& array) {
    // The first dimension is the length of a row, so row r starts at element r * width.
    std::int32_t width = array.firstSize();
    std::int32_t rows = array.secondSize();
    std::size_t size = T::elementSize(array.elementKind());
    auto* bytes = static_cast<char*>(array.elementBlock());
    std::vector<std::int32_t> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    std::vector<T> firsts(static_cast<std::size_t>(rows));
    for (std::int32_t r = 0; r < rows; ++r) {
        // The row's first element is its key, read as a value so that anyBefore can compare it
        // whatever the element kind.
        elementValue(array, r * width, firsts[r]);
        firsts[r].makeOwned();
    }
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return anyBefore(&firsts[a], &firsts[b]);
    });
    // Whole rows move; paths as bytes too, each staying one path in another place.
    std::vector<char> moved(static_cast<std::size_t>(width) * rows * size);
    // The rows are gathered in a separate buffer since source and target rows overlap in the
    // block. With width 3 and the first elements 9 and 4 the order is 1, 0: elements 3 to 5 are
    // copied first, then 0 to 2.
    for (std::int32_t r = 0; r < rows; ++r)
        std::memcpy(moved.data() + static_cast<std::size_t>(r) * width * size,
                    bytes + static_cast<std::size_t>(order[r]) * width * size, width * size);
    std::memcpy(bytes, moved.data(), moved.size());
}

// The table an argument stands for; null with 8044 for the argument when it holds none.
List* tableArgument(const T& value, const char* member, T& result) {
    List* table = value.getList();
    if (!table)
        result.setArgumentTypeError(member, 1, "table");
    return table;
}

} // namespace

// Returns false when the name is no array member, and true once the member is dealt with, which
// includes a failure reported in the result. The order matters: the arguments are checked before a
// case reads them, and constants are refused before a case changes anything.
bool CallFrame::accessArrayMember(TransientObject& array, MemberAccess& request) {
    const MemberRow* row =
        request.name ? MethodLanguageStatics::arrayMembers.find(request.name) : nullptr;
    if (!row)
        return false;
    // The cases below read their required arguments without testing the count; only optional ones
    // are guarded by it.
    if (!MemberDescriptor::checkArguments(*row, request))
        return true;
    T& result = *request.result;
    const char* name = request.name->getText();
    TransientObject* const* a = request.arguments;
    std::int32_t count = request.arguments ? request.argumentCount : 0;
    // A second size of 0 marks a one-dimensional array.
    bool twoDimensional = array.secondSize() > 0;
    std::int32_t n = array.firstSize();
    std::uint8_t kind = array.elementKind();
    // The constants of compiled code stay as they are.
    bool changes = row->id == Id::append || row->id == Id::insert || row->id == Id::remove ||
                   row->id == Id::appendArray || row->id == Id::deleteValue || row->id == Id::sort;
    // The refusal comes before any search, so deleteValue on a constant fails even when the value
    // does not occur.
    if (changes && array.storage() == T::storageConstant) {
        result.setNotAssignableError();
        return true;
    }
    // This test and the next put the error into the result themselves, so a case only has to
    // return true when one fails.
    auto oneDimensional = [&] {
        if (!twoDimensional)
            return true;
        result.setErrorIdArg(twoDimensionalMessage, MsgArg::fromString(name));
        return false;
    };
    auto resizable = [&] {
        if (array.openSize())
            return true;
        result.setErrorId(fixedDimensionMessage);
        return false;
    };
    // Gives the 1-based position, 0 when the value does not occur, or -1 when it cannot be
    // converted and the error is already set. start must be at least 1; n + 1 leaves nothing to
    // search and gives 0.
    auto find = [&](const T& value, std::int32_t start) -> std::int32_t {
        T probe;
        if (!asElement(array, value, location(), probe)) {
            result.setArgTypeError(name, 1, T::kindTypeNames[kind]);
            return -1;
        }
        for (std::int32_t i = start - 1; i < n; ++i)
            if (elementEquals(array, i, probe, location()))
                return i + 1;
        return 0;
    };
    switch (row->id) {
    case Id::append:
        if (resizable() && oneDimensional())
            appendValue(array, *a[0], location(), result);
        return true;
    case Id::insert: {
        if (!resizable() || !oneDimensional())
            return true;
        std::int32_t at = indexOf(*a[0]);
        // n + 1 is allowed and inserts behind the last element.
        if (at < 1 || at > n + 1) {
            result.setErrorId(indexOutOfRangeMessage);
            return true;
        }
        // The value is appended first, so a failed conversion leaves the others untouched. n is
        // still the old size and thus the index of the new element: with n = 3 and at = 2 it moves
        // from 3 to 1.
        if (appendValue(array, *a[1], location(), result))
            moveElement(array, n, at - 1);
        return true;
    }
    case Id::dim:
        result.setInteger(n);
        return true;
    case Id::yDim:
        result.setInteger(array.secondSize());
        return true;
    case Id::remove:
        if (!resizable() || !oneDimensional())
            return true;
        // Without an argument all elements go.
        if (count == 0) {
            array.resizeArray(0);
            return true;
        }
        if (std::int32_t at = indexOf(*a[0]); at >= 1 && at <= n)
            removeAt(array, at - 1);
        else
            result.setErrorId(indexOutOfRangeMessage);
        return true;
    case Id::appendArray: {
        if (!resizable() || !oneDimensional())
            return true;
        const T& other = *a[0];
        std::uint8_t otherKind = other.elementKind();
        // Different kinds mix only when one is real and neither is integer: a real array takes
        // lengths and a length array takes reals, but a real array refuses an integer one.
        bool numbers = T::isNumberKind(kind) && kind != T::kindInteger &&
                       T::isNumberKind(otherKind) && otherKind != T::kindInteger &&
                       (kind == T::kindReal || otherKind == T::kindReal);
        if (otherKind != kind && !numbers) {
            result.setErrorId(arrayTypeMessage);
            return true;
        }
        // The size is read once before the array grows, so the loop ends even when the other array
        // is this same one.
        std::int32_t added = other.firstSize();
        T element;
        for (std::int32_t i = 0; i < added; ++i) {
            elementValue(other, i, element);
            if (!appendValue(array, element, location(), result))
                return true;
        }
        return true;
    }
    case Id::find: {
        if (!oneDimensional())
            return true;
        std::int32_t start = count > 1 ? indexOf(*a[1]) : 1;
        // With n = 3 a start of 4 finds nothing and gives 0, while 5 is an error. A start below 1
        // counts as 1.
        if (start > n + 1) {
            result.setErrorId(indexOutOfRangeMessage);
            return true;
        }
        if (std::int32_t at = find(*a[0], start < 1 ? 1 : start); at >= 0)
            result.setInteger(at);
        return true;
    }
    case Id::deleteValue: {
        if (!oneDimensional())
            return true;
        std::int32_t at = find(*a[0], 1);
        if (at < 0)
            return true;
        // The dimension matters only once there is something to delete: on a fixed array a value
        // that does not occur gives false without an error.
        if (at > 0 && !resizable())
            return true;
        if (at > 0)
            removeAt(array, at - 1);
        result.setBoolean(at > 0);
        return true;
    }
    case Id::x:
    case Id::y:
    case Id::z: {
        // Relies on the ids of x, y and z following one another, so that the difference is the
        // 0-based element.
        std::int32_t position = static_cast<std::int32_t>(row->id - Id::x);
        // Two elements offer x and y only; z needs three.
        bool point = !twoDimensional && (n == 3 || (n == 2 && position < 2)) &&
                     (kind == T::kindInteger || kind == T::kindReal || kind == T::kindLength);
        if (!point) {
            result.setErrorIdArg(unknownIdentifierMessage, MsgArg::fromString(name));
            return true;
        }
        elementValue(array, position, result);
        return true;
    }
    case Id::min:
    case Id::max:
    case Id::sum: {
        if (!oneDimensional())
            return true;
        bool sum = row->id == Id::sum;
        bool smallest = row->id == Id::min;
        if (kind == T::kindInteger) {
            const auto* values = static_cast<const std::int32_t*>(array.elementBlock());
            // The sum runs unsigned because signed overflow is undefined; it wraps instead, so
            // 2147483647 + 1 gives -2147483648.
            std::uint32_t total = 0;
            // An empty array keeps these starting values as its answer: the largest integer for
            // min, the smallest for max, and 0 for the sum.
            std::int32_t extreme = smallest ? std::numeric_limits<std::int32_t>::max()
                                            : std::numeric_limits<std::int32_t>::min();
            for (std::int32_t i = 0; i < n; ++i) {
                total += static_cast<std::uint32_t>(values[i]);
                extreme = smallest ? std::min(extreme, values[i]) : std::max(extreme, values[i]);
            }
            result.setInteger(sum ? static_cast<std::int32_t>(total) : extreme);
            return true;
        }
        // Kinds after kindAcceleration up to kindDateTime have extremes but no sum. Both tests
        // rely on the order of the kind numbers.
        bool numeric = sum ? kind >= T::kindReal && kind <= T::kindAcceleration
                           : kind >= T::kindReal && kind <= T::kindDateTime;
        if (numeric) {
            const auto* values = static_cast<const double*>(array.elementBlock());
            // For an empty array min gives positive and max negative infinity.
            double extreme = smallest ? HUGE_VAL : -HUGE_VAL;
            double total = 0;
            for (std::int32_t i = 0; i < n; ++i) {
                total += values[i];
                extreme = smallest ? std::min(extreme, values[i]) : std::max(extreme, values[i]);
            }
            result.setNumber(static_cast<T::Kind>(kind), sum ? total : extreme);
            return true;
        }
        if (kind == T::kindString && !sum) {
            const auto* texts = static_cast<char* const*>(array.elementBlock());
            const char* chosen = nullptr;
            for (std::int32_t i = 0; i < n; ++i) {
                const char* text = texts[i];
                // A null text is the empty text and nothing comes before it, so the search for the
                // smallest can stop. For the largest it is skipped, and if no element has a text
                // the answer is the empty text.
                if (!text && smallest) {
                    chosen = "";
                    break;
                }
                // One test serves both directions: min takes a text that is less than the chosen
                // one, max one that is not less.
                if (text && (!chosen || (std::strcmp(text, chosen) < 0) == smallest))
                    chosen = text;
            }
            result.setString(chosen ? chosen : "");
            return true;
        }
        result.setErrorIdArg(notNumericMessage, MsgArg::fromString(sum        ? "sum"
                                                                   : smallest ? "min"
                                                                              : "max"));
        return true;
    }
    case Id::sort:
        // A two-dimensional array with a single row has nothing to reorder.
        if (!twoDimensional)
            sortElements(array);
        else if (array.secondSize() > 1)
            sortRows(array);
        return true;
    case Id::copyToTable:
        if (List* table = tableArgument(*a[0], name, result))
            ArrayTableExchange::copyToTable(array, *table, count > 1 ? indexOf(*a[1]) : 1,
                                            count > 2 ? indexOf(*a[2]) : 1, name, result);
        return true;
    case Id::copyToTableColumn:
        if (!oneDimensional())
            return true;
        if (List* table = tableArgument(*a[0], name, result))
            ArrayTableExchange::copyToColumn(array, *table, indexOf(*a[1]), name, result);
        return true;
    case Id::copyFromTable: {
        // The table is the last argument, since the optional range stands before it.
        List* table = tableArgument(*a[count - 1], name, result);
        if (!table)
            return true;
        std::vector<List::Range> ranges;
        if (count > 1 && !table->parseRanges(name, result, ranges, a, 1, true))
            return true;
        // Without a range, or where a range leaves a bound open, the table's data cells.
        const List::Range whole{1, 1, table->columnCount(), table->lastUsedRow()};
        // Only the first range counts. A negative bound is an open one and is filled from the
        // whole: an open row2 becomes the last used row.
        const List::Range& given = ranges.empty() ? whole : ranges.front();
        ArrayTableExchange::copyFromTable(
            array, *table, given.column1 < 0 ? whole.column1 : given.column1,
            given.row1 < 0 ? whole.row1 : given.row1,
            given.column2 < 0 ? whole.column2 : given.column2,
            given.row2 < 0 ? whole.row2 : given.row2, location(), result);
        return true;
    }
    case Id::copyFromTableColumn:
        if (!oneDimensional())
            return true;
        if (List* table = tableArgument(*a[0], name, result))
            ArrayTableExchange::copyFromColumn(array, *table, indexOf(*a[1]), location(), result);
        return true;
    // A row without a case here is answered like an unknown name.
    default:
        return false;
    }
}
