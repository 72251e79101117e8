// A letter key goes to the next group whose caption starts with that letter,
// whatever its case, for Latin letters beyond ASCII too; a caption whose
// first bytes are not UTF-8 answers no key.

#include "host/headless/HeadlessContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stacklet {
namespace {

// The control starts on the first; a key that matches only it presses its header again.
const std::vector<std::string> Captions{
    "\xC5\xB8" "es" /* Ÿes */, "\xC3\xA9migr\xC3\xA9" /* émigré */, "\xC3\x9F" "ig" /* ßig */,
    "\xE6\x9D\xB1\xE4\xBA\xAC" /* 東京 */, "\xC3(x" /* a lead byte cut short */, "Sun",
};

TEST(LetterKeys, MatchTheFirstLetterOfACaptionCaseBlind)
{
    struct Case {
        const char* what;
        char32_t letter;
        bool acts;
        int32_t groupAfter;
    };
    const Case cases[] = {
        {"ASCII, other case", U'S', true, 6},
        {"é typed as É", U'\u00C9', true, 2},
        {"é typed as é", U'\u00E9', true, 2},
        {"ß", U'\u00DF', true, 3},
        {"capital sharp s", U'\u1E9E', true, 3},
        {"s is not ß", U's', true, 6},
        {"a letter with no case", U'\u6771', true, 4},
        {"ÿ for a capital Ÿ", U'\u00FF', true, 1},
        {"Ã is not the byte 0xC3 of a broken caption", U'\u00C3', false, 1},
        {"no caption starts with it", U'x', false, 1},
        {"the replacement character", U'\uFFFD', false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessContainer host;
        host.newControl();
        host.size(120, 300);
        Stacklet& control = *host.control();
        control.setMenusMax(int32_t(Captions.size()));
        for (size_t g = 0; g < Captions.size(); ++g) {
            control.setMenuCur(int32_t(g + 1));
            control.setMenuCaption(Captions[g]);
        }
        control.setMenuCur(1);
        host.paint();

        EXPECT_EQ(host.key(NavigationKey::Letter, c.letter), c.acts);
        EXPECT_EQ(control.MenuCur(), c.groupAfter);
    }
}

} // namespace
} // namespace stacklet
