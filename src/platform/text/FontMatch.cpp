#include "platform/text/FontMatch.h"

#include "platform/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace stacklet {

namespace {

struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternRelease>;

// In fontconfig's name syntax "-" starts the sizes, ":" the properties and
// "," the next family, so "sans-serif" alone would ask for "sans".
std::string escapedFamily(const std::string& family)
{
    std::string escaped;
    escaped.reserve(family.size());
    for (const char c : family) {
        if (c == '\\' || c == '-' || c == ':' || c == ',')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

Result<FontFile> matchFontFile(const std::string& family, float points)
{
    const std::string what = "font family '" + family + "' at " + std::to_string(points) + " pt";
    const std::string name = escapedFamily(family);
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
    if (!pattern)
        return Error{"fontconfig cannot read the " + what};
    FcPatternAddDouble(pattern.get(), FC_SIZE, double(points));
    FcPatternAddDouble(pattern.get(), FC_DPI, 96.0);
    if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern))
        return Error{"fontconfig cannot complete the " + what};
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match)
        return Error{"fontconfig has no font for the " + what + " (FcResult " + std::to_string(int(result)) + ")"};
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return Error{"fontconfig's match for the " + what + " names no file"};
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch)
        index = 0;
    return FontFile{reinterpret_cast<const char*>(file), index};
}

} // namespace stacklet

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STACKLET_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(STACKLET_LEAK_CHECKED)
// fontconfig loses a few hundred bytes while it parses its configuration,
// once per process; every program that matches a font would otherwise fail
// its leak check for it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif
