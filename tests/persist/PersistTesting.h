#pragma once
// Sample pictures of every format, built here so that a test knows each
// pixel they decode to, a scratch folder, and printing of bag values.

#include "stacklet/platform/PropertyBag.h"
#include "stacklet/platform/Picture.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace stacklet::persisttest {

using Bytes = std::vector<uint8_t>;

struct SamplePicture {
    PictureFormat format{PictureFormat::None};
    Bytes bytes;
    // What the bytes must decode to; empty for JPEG, which is lossy.
    std::vector<Pixel> pixels;
};

inline void PrintTo(const SamplePicture& sample, std::ostream* os)
{
    *os << formatName(sample.format) << " picture of " << sample.bytes.size() << " bytes";
}

// 2 × 2 pictures: PNG with a transparent pixel, a 24-bit BMP, an icon holding
// that PNG, a 4-colour GIF; an 8 × 8 JPEG (made by tests/support's writers).
[[nodiscard]] SamplePicture samplePng();
[[nodiscard]] SamplePicture sampleBmp();
[[nodiscard]] SamplePicture sampleIco();
[[nodiscard]] SamplePicture sampleGif();
[[nodiscard]] SamplePicture sampleJpeg();
[[nodiscard]] std::vector<SamplePicture> samplePictures();

// The sample decoded; fails the test when it does not decode.
[[nodiscard]] Picture decodedSample(const SamplePicture& sample);

// "Long 5", "String \"x\"", "Picture png 2x2 @0x...", "Object Nothing".
[[nodiscard]] std::string describe(const Variant& value);
// One line per entry: KEY = describe(VALUE).
[[nodiscard]] std::string describe(const PropertyBag& bag);

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return m_path; }
    [[nodiscard]] std::string file(const std::string& name) const { return m_path + "/" + name; }
    // The names in the folder, sorted.
    [[nodiscard]] std::vector<std::string> names() const;

private:
    std::string m_path;
};

[[nodiscard]] std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

} // namespace stacklet::persisttest
