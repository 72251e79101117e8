/*
 * Turns small pictures drawn as text, one letter per pixel, into Picture objects. All the drawings
 * share one letter-to-colour table. Each public function hands its drawing and that table to a
 * PaletteArt encoder, which yields the bytes of an icon or bitmap, and decode() then loads those
 * bytes through loadPictureFromBytes. Nothing is kept between calls: the drawings are constants,
 * and encoding and loading run again each time.
 */
#include "control/BuiltinPictures.h"

#include "platform/picture/PaletteArt.h"

#include <array>
#include <cassert>

namespace stacklet {

namespace {

using PaletteArt::Swatch;

// Maps each letter used in the drawings below to red, green and blue. '.' and 'k' have the same
// colour values, so only the letter tells a see-through pixel from a black one. The array size
// must follow the list: a larger size would leave blank swatches at the end, a smaller one does
// not compile.
constexpr std::array<Swatch, 7> Palette{{
    {'.', 0x00, 0x00, 0x00}, // transparent in icons
    {'k', 0x00, 0x00, 0x00},
    {'g', 0x80, 0x80, 0x80},
    {'o', 0x50, 0x50, 0x50}, // the page's outline, darker than the surface it lies on
    {'s', 0xC0, 0xC0, 0xC0},
    {'w', 0xFF, 0xFF, 0xFF},
    {'b', 0x00, 0x00, 0xC0},
}};

// The fold widens by one 's' per row, from none to four, until a row of 'o' closes it. The bottom
// row of 'k' starts one column right of the outline, so the dark edge looks like a shadow.
constexpr std::string_view ItemIcon32[] = {
    "................................",
    "................................",
    "................................",
    "......oooooooooooooo............",
    "......owwwwwwwwwwwwoo...........",
    "......owwwwwwwwwwwwoso..........",
    "......owwwwwwwwwwwwosso.........",
    "......owwwwwwwwwwwwossso........",
    "......owwwwwwwwwwwwosssso.......",
    "......owwwwwwwwwwwwooooooo......",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......owwwwwwwwwwwwwwwwwwok.....",
    "......ooooooooooooooooooook.....",
    ".......kkkkkkkkkkkkkkkkkkkk.....",
    "................................",
    "................................",
};

// Drawn separately at the small size, not derived from the large image: the fold here reaches only
// two 's' before it closes. A change to the page's look has to be made in both drawings.
constexpr std::string_view ItemIcon16[] = {
    "................",
    "...oooooo.......",
    "...owwwwoo......",
    "...owwwwoso.....",
    "...owwwwosso....",
    "...owwwwooooo...",
    "...owwwwwwwwok..",
    "...owwwwwwwwok..",
    "...owwwwwwwwok..",
    "...owwwwwwwwok..",
    "...owwwwwwwwok..",
    "...owwwwwwwwok..",
    "...owwwwwwwwok..",
    "...owwwwwwwwok..",
    "...ooooooooook..",
    "....kkkkkkkkkk..",
};

// The background is 's' rather than '.', because '.' counts as transparent only in icons and this
// is encoded as a bitmap.
constexpr std::string_view UpArrow[] = {
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssskksssssss",
    "sssssskkkkssssss",
    "ssssskkkkkksssss",
    "sssskkkkkkkkssss",
    "ssskkkkkkkkkksss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
};

// The up arrow flipped top to bottom: its rows 5 to 9, counted from 0, become rows 10 to 6 here.
// Change the two together to keep them matched.
constexpr std::string_view DownArrow[] = {
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssskkkkkkkkkksss",
    "sssskkkkkkkkssss",
    "ssssskkkkkksssss",
    "sssssskkkkssssss",
    "ssssssskksssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
};

constexpr std::string_view AboutIcon[] = {
    "................................",
    "................................",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "...kwwwwwwwwwwwwwwwwwwwwwwwwk...",
    "...kssssssssssssssssssssssssk...",
    "...kggggggggggggggggggggggggk...",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "...kggggggggggggggggggggggggk...",
    "...kggggggggbbbbbbbgggggggggk...",
    "...kggggggggbwwwwwbgggggggggk...",
    "...kggggggggbwwwwwbgggggggggk...",
    "...kggggggggbwwwwwbgggggggggk...",
    "...kggggggggbbbbbbbgggggggggk...",
    "...kggggggggggggggggggggggggk...",
    "...kgggggggwwwwwwwwwggggggggk...",
    "...kggggggggggggggggggggggggk...",
    "...kggggggggbbbbbbbgggggggggk...",
    "...kggggggggbwwwwwbgggggggggk...",
    "...kggggggggbwwwwwbgggggggggk...",
    "...kggggggggbwwwwwbgggggggggk...",
    "...kggggggggbbbbbbbgggggggggk...",
    "...kggggggggggggggggggggggggk...",
    "...kgggggggwwwwwwwwwggggggggk...",
    "...kggggggggggggggggggggggggk...",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "...kwwwwwwwwwwwwwwwwwwwwwwwwk...",
    "...kssssssssssssssssssssssssk...",
    "...kggggggggggggggggggggggggk...",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "................................",
    "................................",
    "................................",
};

constexpr std::string_view ToolboxBitmap[] = {
    "kkkkkkkkkkkkkkkk",
    "kwwwwwwwwwwwwwgk",
    "kggggggggggggggk",
    "kkkkkkkkkkkkkkkk",
    "kggggggggggggggk",
    "kgggggbbbbgggggk",
    "kggggbwwwwbggggk",
    "kggggbwwwwbggggk",
    "kgggggbbbbgggggk",
    "kggggggggggggggk",
    "kggggwwwwwwggggk",
    "kkkkkkkkkkkkkkkk",
    "kwwwwwwwwwwwwwgk",
    "kggggggggggggggk",
    "kkkkkkkkkkkkkkkk",
};

// Loads encoded bytes as a picture, passing `name` on to the loader as a label for the data.
Picture decode(std::vector<uint8_t> bytes, std::string_view name)
{
    auto picture = loadPictureFromBytes(bytes, name);
    // The data is ours and fixed: a failure here is a broken build, not bad input.
    assert(picture.ok());
    // With NDEBUG defined the assert vanishes, so success is tested again here and a failed load
    // gives an empty Picture instead of reading a missing value.
    return picture.ok() ? std::move(picture).value() : Picture();
}

} // namespace

Picture builtinItemIcon()
{
    // One icon carries both sizes, the 32-pixel image first.
    const PaletteArt::Rows images[] = {ItemIcon32, ItemIcon16};
    return decode(PaletteArt::encodeIcon(images, Palette), "built-in item icon");
}

Picture builtinUpArrow()
{
    // The last argument is the bits per pixel.
    return decode(PaletteArt::encodeBitmap(UpArrow, Palette, 8), "built-in up arrow");
}

Picture builtinDownArrow()
{
    return decode(PaletteArt::encodeBitmap(DownArrow, Palette, 8), "built-in down arrow");
}

Picture builtinAboutIcon()
{
    // encodeIcon takes a list of images, so a single drawing still goes in an array.
    const PaletteArt::Rows images[] = {AboutIcon};
    return decode(PaletteArt::encodeIcon(images, Palette), "built-in about icon");
}

Picture builtinToolboxBitmap()
{
    // Four bits allow 16 colours, enough for the seven swatches.
    return decode(PaletteArt::encodeBitmap(ToolboxBitmap, Palette, 4), "built-in toolbox bitmap");
}

} // namespace stacklet
