#include "platform/text/FontLibrary.h"

#include "platform/text/FontFace.h"
#include "platform/text/FreeTypeError.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <tuple>

namespace stacklet {

namespace {

constexpr FT_UInt Dpi = 96;
// Far beyond any caption; keeps the 26.6 character size within FreeType's range.
constexpr float MaxPoints = 1000.0f;

using FaceKey = std::tuple<std::string, FT_Long, float>;

struct FontLibrary {
    std::mutex mutex; // guards everything below, and FT_New_Face / FT_Done_Face on `library`
    FT_Library library{nullptr};
    FT_Error startError{0};
    std::map<FaceKey, std::weak_ptr<FontFace>> faces;
};

FontLibrary& fontLibrary()
{
    // Never destroyed: a Font kept in some other static may be released after
    // any teardown of ours, and closing its face needs the library and the lock.
    static FontLibrary* const instance = [] {
        auto* created = new FontLibrary;
        created->startError = FT_Init_FreeType(&created->library);
        return created;
    }();
    return *instance;
}

// Refuses NaN too, which must never reach the cache's ordered keys: it
// compares equal to every size.
bool usableSize(float points)
{
    return points > 0.0f && points <= MaxPoints;
}

// A face of its own; the caller holds the library's lock.
Result<std::shared_ptr<FontFace>> openLocked(FontLibrary& library, const std::string& path, FT_Long index,
                                             float points)
{
    const std::string what =
        "font file '" + path + "' (face " + std::to_string(index) + ") at " + describePoints(points);
    if (!usableSize(points))
        return Error{what + ": the size must lie above 0 and at most " + describePoints(MaxPoints)};
    if (library.startError)
        return Error{what + ": FreeType did not start: " + describeFreeTypeError(library.startError)};

    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(library.library, path.c_str(), index, &face))
        return Error{"cannot open " + what + ": " + describeFreeTypeError(error)};
    const auto size = FT_F26Dot6(std::lround(points * 64.0f));
    if (const FT_Error error = FT_Set_Char_Size(face, 0, size, Dpi, Dpi)) {
        FT_Done_Face(face);
        return Error{"cannot size " + what + ": " + describeFreeTypeError(error)};
    }
    return std::make_shared<FontFace>(face, FontSource{path, index}, points);
}

} // namespace

std::string describePoints(float points)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g pt", double(points));
    return text;
}

Result<std::shared_ptr<FontFace>> sharedFace(const std::string& path, FT_Long index, float points)
{
    FontLibrary& library = fontLibrary();
    // A face closes itself through closeFace, which takes this lock: no shared
    // pointer to a face may be dropped while it is held, and none is here (a
    // face found or opened is returned, pruned entries are already expired).
    const std::lock_guard lock(library.mutex);
    FaceKey key{path, index, points};
    if (usableSize(points))
        if (auto found = library.faces.find(key); found != library.faces.end())
            if (std::shared_ptr<FontFace> face = found->second.lock())
                return face;

    Result<std::shared_ptr<FontFace>> opened = openLocked(library, path, index, points);
    if (opened) {
        std::erase_if(library.faces, [](const auto& entry) { return entry.second.expired(); });
        library.faces[std::move(key)] = opened.value();
    }
    return opened;
}

Result<std::shared_ptr<FontFace>> openFace(const std::string& path, FT_Long index, float points)
{
    FontLibrary& library = fontLibrary();
    const std::lock_guard lock(library.mutex);
    return openLocked(library, path, index, points);
}

void closeFace(FT_Face face)
{
    FontLibrary& library = fontLibrary();
    const std::lock_guard lock(library.mutex);
    FT_Done_Face(face);
}

} // namespace stacklet
