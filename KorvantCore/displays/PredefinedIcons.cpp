/*
 * Supplies built-in icons that are drawn from character patterns in the source, so no image data
 * has to be loaded for them. find looks up a name id in the constant table, has drawPredefinedIcon
 * turn the pattern into a bitmap on the first request, and keeps the finished image in a map for
 * later ones. Callers get a pointer into that map, which stays valid while further icons are
 * added. An id without a table row gives null.
 */
#include "KorvantCore/displays/PredefinedIcons.h"

#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/IconBitmap.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string_view>

namespace {

// Patterns are a quarter of the icon's 40 x 40 pixels: each character stands for 2 x 2 of them.
constexpr int predefinedPatternSide = 20;
// Multiplied by the pattern side this gives the drawn size, 20 * 2 = 40. Animation points are
// given in drawn pixels, so changing this factor means changing them as well.
constexpr int predefinedPixelSize = 2;

// One built-in icon. The table is constexpr, so its views and spans must refer to data that lasts
// for the whole run, as string literals and the constexpr point array do.
struct PredefinedIconEntry {
    // The key for both the table search and the map of drawn icons. It has to be unique, because
    // the search stops at the first match and a second row with the same id would never be drawn.
    std::int32_t nameId;
    // Becomes the name of the drawn image; it plays no part in the lookup.
    const char* name;
    // The rows from top to bottom, joined into one string without separators because adjacent
    // literals merge. The character for a row and column is at row * 20 + column, so row 2, column
    // 3 is at index 43.
    std::string_view pattern;
    // The icon's animation points, in pixels of the drawn icon; none for most.
    std::span<const AniObject::Point> animationPoints = {};
};

// The workers at home stand at the pool's four corners.
constexpr AniObject::Point workerPoolPoints[] = {{10, 10}, {30, 10}, {10, 30}, {30, 30}};

// '.' is transparent; the other characters are the colours in predefinedIconColor.
constexpr PredefinedIconEntry predefinedIconTable[] = {
    {490, "Trigger",
     "...................."
     ".##################."
     ".#wwwwwwwwwwwwwwww#."
     ".#wwwwwwwwwwwwwwww#."
     ".#wwwwwwwwwwwrrrrw#."
     ".#wwwwwwwwwwwrwwww#."
     ".#wwwwwwwwwwwrwwww#."
     ".#wwwwwwwrrrrrwwww#."
     ".#wwwwwwwrwwwwwwww#."
     ".#wwwwwwwrwwwwwwww#."
     ".#wwwwrrrrwwwwwwww#."
     ".#wwwwrwwwwwwwwwww#."
     ".#wwwwrwwwwwwwwwww#."
     ".#wrrrrwwwwwwwwwww#."
     ".#wwwwwwwwwwwwwwww#."
     ".#w#ww#ww#ww#ww#ww#."
     ".#w#ww#ww#ww#ww#ww#."
     ".##################."
     "...................."
     "...................."},
    {493, "Vehicle",
     "...................."
     "...................."
     "...................."
     "...................."
     ".#############......"
     ".#bbbbbbbbbbb#......"
     ".#bbbbbbbbbbb####..."
     ".#bbbbbbbbbbb#ww##.."
     ".#bbbbbbbbbbb#www##."
     ".#bbbbbbbbbbb#wwww#."
     ".#bbbbbbbbbbb######."
     ".#bbbbbbbbbbb#yyyy#."
     ".##################."
     ".###ww#######ww####."
     "...#oo#.....#oo#...."
     "....##.......##....."
     "...................."
     "...................."
     "...................."
     "...................."},
    {488, "TimeSequence",
     "...................."
     ".##################."
     ".#wwwww#wwwwwwwwww#."
     ".#wwwww#wwwwwwwwww#."
     ".##################."
     ".#wwwww#wwwwwwggww#."
     ".##################."
     ".#wwwww#wwwwgggggw#."
     ".##################."
     ".#wwwww#wwwwwwwwww#."
     ".##################."
     ".#wwwww#wwggggggww#."
     ".##################."
     ".#wwwww#wwwwggwwww#."
     ".##################."
     ".#wwwww#wggggggggw#."
     ".##################."
     "...................."
     "...................."
     "...................."},
    {455, "TextFile",
     "...................."
     "...###########......"
     "...#wwwwwwwww##....."
     "...#wwwwwwwww#w#...."
     "...#wwwwwwwww#ww#..."
     "...#wwwwwwwww####..."
     "...#wwwwwwwwwwww#..."
     "...#w#########ww#..."
     "...#wwwwwwwwwwww#..."
     "...#w######wwwww#..."
     "...#wwwwwwwwwwww#..."
     "...#w##########w#..."
     "...#wwwwwwwwwwww#..."
     "...#w########www#..."
     "...#wwwwwwwwwwww#..."
     "...#w#####wwwwww#..."
     "...#wwwwwwwwwwww#..."
     "...##############..."
     "...................."
     "...................."},
    {482, "Socket",
     "...................."
     "...................."
     "......##....##......"
     "......##....##......"
     "......##....##......"
     "....############...."
     "....#bbbbbbbbbb#...."
     "....#bwwbbbbwwb#...."
     "....#bbbbbbbbbb#...."
     "....#bbbbbbbbbb#...."
     ".....#bbbbbbbb#....."
     "......#bbbbbb#......"
     ".......######......."
     ".........##........."
     ".........##........."
     ".........##........."
     ".........##........."
     ".........#########.."
     "..........########.."
     "...................."},
    {484, "Source",
     "...................."
     "...................."
     ".#######............"
     ".#ggggg#............"
     ".#ggggg#.....#......"
     ".#ggggg#.....##....."
     ".#ggggg#######w#...."
     ".#gggggwwwwwwwww#..."
     ".#ggggg#######w#...."
     ".#ggggg#.....##....."
     ".#ggggg#.....#......"
     ".#ggggg#............"
     ".#ggggg#............"
     ".#######............"
     "...................."
     "...................."
     "...................."
     "...................."
     "...................."
     "...................."},
    {483, "Sorter",
     "...................."
     ".##################."
     ".#wwwwwwwwwwwwwwww#."
     ".#wwwwwwwwwwwwwwww#."
     ".#wwrrwwwwwwwwwwww#."
     ".#wwrrwwwwwwwwwwww#."
     ".#wwrrwwggwwwwwwww#."
     ".#wwrrwwggwwwwwwww#."
     ".#wwrrwwggwwbbwwww#."
     ".#wwrrwwggwwbbwwww#."
     ".#wwrrwwggwwbbwwyy#."
     ".#wwrrwwggwwbbwwyy#."
     ".#wwwwwwwwwwwwwwww#."
     ".##################."
     "...................."
     "...................."
     "...................."
     "...................."
     "...................."
     "...................."},
    {514, "Tank",
     "...................."
     ".....##########....."
     "....#wwwwwwwwww#...."
     "...#wwwwwwwwwwww#..."
     "...#wwwwwwwwwwww#..."
     "...#wwwwwwwwwwww#..."
     "...#wwwwwwwwwwww#..."
     "...#bbbbbbbbbbbb#..."
     "...#bbbbbbbbbbbb#..."
     "...#bbbbbbbbbbbb#..."
     "...#bbbbbbbbbbbb#..."
     "...#bbbbbbbbbbbb#..."
     "...#bbbbbbbbbbbb#..."
     "...#bbbbbbbbbbbb#..."
     "....#bbbbbbbbbb#...."
     ".....##########....."
     "......##....##......"
     "......##....##......"
     "...................."
     "...................."},
    {515, "Mixer",
     ".........##........."
     ".........##........."
     "....#####..#####...."
     "...#ww##wwwwwwww#..."
     "...#wwww##wwwwww#..."
     "...#wwwwww##wwww#..."
     "...#wwwwwww##www#..."
     "...#wwwwww##wwww#..."
     "...#bbbb##bbbbbb#..."
     "...#bb##bbbbbbbb#..."
     "...#b##bbbbbbbbb#..."
     "...#bb##bbbbbbbb#..."
     "...#bbbb##bbbbbb#..."
     "....#bbbbbbbbbb#...."
     ".....##########....."
     "......##....##......"
     "......##....##......"
     "...................."
     "...................."
     "...................."},
    {516, "Portioner",
     "...................."
     "..################.."
     "..#bbbbbbbbbbbbbb#.."
     "...#bbbbbbbbbbbb#..."
     "....#bbbbbbbbbb#...."
     ".....#bbbbbbbb#....."
     "......#bbbbbb#......"
     ".......#bbbb#......."
     "........#bb#........"
     "........#bb#........"
     "...................."
     ".......######......."
     ".......#bbbb#......."
     ".......######......."
     "...................."
     ".......######......."
     ".......#bbbb#......."
     ".......######......."
     "...................."
     "...................."},
    {517, "DePortioner",
     "...................."
     ".......######......."
     ".......#bbbb#......."
     ".......######......."
     "...................."
     ".......######......."
     ".......#bbbb#......."
     ".......######......."
     "........#bb#........"
     "........#bb#........"
     ".......#bbbb#......."
     "......#bbbbbb#......"
     ".....#bbbbbbbb#....."
     "....#bbbbbbbbbb#...."
     "...#bbbbbbbbbbbb#..."
     "..#bbbbbbbbbbbbbb#.."
     "..################.."
     "...................."
     "...................."
     "...................."},
    {495, "WorkerPool",
     "...................."
     ".........##........."
     ".......##rr##......."
     ".....##rrrrrr##....."
     "...##rrrrrrrrrr##..."
     ".##rrrrrrrrrrrrrr##."
     "..#wwwwwwwwwwwwww#.."
     "..#wwwwwwwwwwwwww#.."
     "..#ww##wwwwww##ww#.."
     "..#w#yy#wwww#yy#w#.."
     "..#w#yy#wwww#yy#w#.."
     "..#ww##wwwwww##ww#.."
     "..#w#bb#wwww#bb#w#.."
     "..##bbbb#ww#bbbb##.."
     "..#w#bb#wwww#bb#w#.."
     "..#w#bb#wwww#bb#w#.."
     "..#w#b#b#ww#b#b#w#.."
     "..################.."
     "...................."
     "....................",
     workerPoolPoints},
    {494, "Worker",
     "........####........"
     ".......#yyyy#......."
     ".......#yyyy#......."
     ".......#yyyy#......."
     "........####........"
     ".....##########....."
     "....#bbbbbbbbbb#...."
     "...#bb#bbbbbb#bb#..."
     "...#b#.#bbbb#.#b#..."
     "...##..#bbbb#..##..."
     ".......#bbbb#......."
     ".......#bbbb#......."
     ".......#bb#b#......."
     ".......#b#.#b#......"
     "......#b#...#b#....."
     "......#b#...#b#....."
     ".....##.......##...."
     "...................."
     "...................."
     "...................."},
    {465, "Display",
     "...................."
     "...................."
     "...................."
     ".##################."
     ".#oooooooooooooooo#."
     ".#o##o##o##o##o##o#."
     ".#o#o#o#o#o#o#o#oo#."
     ".#o#o#o#o#o#o#o#oo#."
     ".#o##o##o##o##o##o#."
     ".#o#o#o#o#o#o#o#oo#."
     ".#o#o#o#o#o#o#o#oo#."
     ".#o##o##o##o##o##o#."
     ".#oooooooooooooooo#."
     ".##################."
     "........####........"
     "......########......"
     "...................."
     "...................."
     "...................."
     "...................."},
    {519, "XMLInterface",
     "...................."
     "...###########......"
     "...#wwwwwwwww##....."
     "...#wwwwwwwww#w#...."
     "...#wwwwwwwww#ww#..."
     "...#wwwwwwwww####..."
     "...#wwwwwwwwwwww#..."
     "...#wwwbwwwwbwww#..."
     "...#wwbwwwwwwbww#..."
     "...#wbwwwwbwwwbw#..."
     "...#bwwwwwbwwwwb#..."
     "...#wbwwwbwwwwbw#..."
     "...#wwbwwbwwwbww#..."
     "...#wwwbwwwwbwww#..."
     "...#wwwwwwwwwwww#..."
     "...#wwwwwwwwwwww#..."
     "...#wwwwwwwwwwww#..."
     "...##############..."
     "...................."
     "...................."},
};

// Stops the build if a pattern is not exactly 20 * 20 = 400 characters long. drawPredefinedIcon
// depends on this, as it indexes the pattern without a bounds check. Only the total is compared,
// so each line of a new pattern still has to be 20 characters wide; a short line made up for by a
// long one would shift the picture between them.
static_assert(std::all_of(std::begin(predefinedIconTable), std::end(predefinedIconTable),
                          [](const PredefinedIconEntry& entry) {
                              // The view's size leaves out the literal's closing null, so it can
                              // be compared with the plain character count.
                              return entry.pattern.size() ==
                                     std::size_t{predefinedPatternSide * predefinedPatternSide};
                          }));

// Colour values with red in the lowest byte.
std::uint32_t predefinedIconColor(char code) {
    // The values read as blue, green, red from left to right, the reverse of the usual web
    // notation. A new letter needs a case here before a pattern can use it.
    switch (code) {
    case '#':
        return 0x000000;
    case 'w':
        return 0xFFFFFF;
    case 'r':
        // The low byte is red, so this is a strong red of 224 and not a blue.
        return 0x0000E0;
    case 'g':
        return 0x00A000;
    case 'b':
        // Blue 192, green 96 and red 0, which makes a mid blue.
        return 0xC06000;
    case 'y':
        // Red 255, green 208 and blue 0, which makes a warm yellow.
        return 0x00D0FF;
    case 'o':
        return 0x808080;
    // Takes the '.' of the patterns and any character without a case, so a mistyped letter shows
    // up as a hole in the icon and not as an error.
    default:
        return IconBitmap::transparentColor;
    }
}

// Builds the complete image for one table row: bitmap, name, size and animation structures. It
// keeps nothing itself; find stores the result, so the work is done once per icon.
TolvaneImage drawPredefinedIcon(const PredefinedIconEntry& entry) {
    constexpr int side = predefinedPatternSide * predefinedPixelSize;
    std::shared_ptr<IconBitmap> picture = IconBitmap::create(side, side);
    // Every pixel is set, the transparent ones included, so nothing depends on what a fresh bitmap
    // contains. Integer division maps each 2 x 2 block of pixels to one character: pixel x = 7, y
    // = 5 gives column 3 and row 2, hence index 2 * 20 + 3 = 43, and so do its neighbours with x =
    // 6 or y = 4.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture->setPixel(
                x, y,
                predefinedIconColor(entry.pattern[std::size_t(
                    y / predefinedPixelSize * predefinedPatternSide + x / predefinedPixelSize)]));
    TolvaneImage icon;
    // Has to wait until names can be interned, which is why the icons are drawn on request and not
    // during static initialization.
    icon.name.assign(entry.name);
    // Must equal the size the bitmap was created with, since the image carries its dimensions
    // separately.
    icon.width = icon.height = side;
    // Hands the bitmap over once all pixels are set; picture is empty from here on.
    icon.bitmap = std::move(picture);
    // Each point becomes a structure of its own with a single point in it, not one path through
    // all of them. WorkerPool therefore gets four structures, and an icon without points gets
    // none.
    for (const AniObject::Point point : entry.animationPoints)
        icon.structures.emplace_back(std::vector<AniObject::Point>{point});
    return icon;
}

} // namespace

// Returns the image for a name id, or null if the table has no such icon. The image stays owned by
// the map in here, so callers must not delete it.
const TolvaneImage* PredefinedIcons::find(std::int32_t nameId) {
    // The table is searched before the map is touched. An unknown id thus leaves no empty image
    // behind that a later call would take for a drawn one.
    const auto* entry =
        std::find_if(std::begin(predefinedIconTable), std::end(predefinedIconTable),
                     [nameId](const PredefinedIconEntry& row) { return row.nameId == nameId; });
    if (entry == std::end(predefinedIconTable))
        return nullptr;
    // Drawn on first use, once: the names are interned by then.
    static std::map<std::int32_t, TolvaneImage> drawn;
    // try_emplace puts in an empty image only if the id is new, and added tells the two cases
    // apart. One lookup thus serves both the test and the insertion, and a second request for the
    // same id skips the drawing.
    auto [place, added] = drawn.try_emplace(nameId);
    if (added)
        place->second = drawPredefinedIcon(*entry);
    // A std::map does not move its elements when others are inserted, and nothing is erased here,
    // so pointers returned earlier remain good. A container that relocates its elements, such as a
    // vector, would break that.
    return &place->second;
}
