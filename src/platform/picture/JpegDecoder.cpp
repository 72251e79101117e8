#include "platform/picture/Decoders.h"
#include "platform/picture/PictureLimits.h"

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <string>
#include <vector>

namespace stacklet::picture {

namespace {

// A progressive file may hold any number of scans, each a full pass over the
// coefficients: a small file with thousands of them costs minutes.
constexpr int MaxScans = 100;
constexpr long MaxDecoderMemory = 512L << 20;
// Huffman coding spends at least one bit on each 8 × 8 block (the DC
// difference of a progressive file's first scan). Arithmetic-coded files can
// pack more; past this they are refused.
constexpr uint64_t MaxPixelsPerByte = 512;

// libjpeg reports errors by longjmp. Everything with a destructor lives in
// JpegReader, built before setjmp, so the jump skips no destructor.
class JpegReader {
public:
    explicit JpegReader(std::span<const uint8_t> bytes) : m_bytes(bytes)
    {
        m_info.err = jpeg_std_error(&m_errors.base);
        m_errors.base.error_exit = &JpegReader::onError;
        m_errors.base.emit_message = &JpegReader::onMessage;
        m_progress.progress_monitor = &JpegReader::onProgress;
    }
    // Safe before and after a failed jpeg_create_decompress: a zeroed object owns nothing.
    ~JpegReader() { jpeg_destroy_decompress(&m_info); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    // Hands the rows to `sink`, or sets m_errors.message when it returns false.
    bool read(RowSink& sink)
    {
        if (setjmp(m_errors.jump))
            return false;
        jpeg_create_decompress(&m_info);
        m_info.progress = &m_progress;
        m_info.mem->max_memory_to_use = MaxDecoderMemory;
        jpeg_mem_src(&m_info, m_bytes.data(), static_cast<unsigned long>(m_bytes.size()));
        jpeg_read_header(&m_info, TRUE);
        if (!begin(sink, m_info.image_width, m_info.image_height, m_bytes.size()))
            return false;

        // libjpeg converts grey and YCbCr to RGB but not CMYK, which convert() does.
        const bool cmyk = m_info.jpeg_color_space == JCS_CMYK || m_info.jpeg_color_space == JCS_YCCK;
        m_info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
        jpeg_start_decompress(&m_info);
        m_row.resize(size_t(m_info.output_width) * size_t(m_info.output_components));
        while (m_info.output_scanline < m_info.output_height) {
            JSAMPROW row = m_row.data();
            const JDIMENSION y = m_info.output_scanline;
            jpeg_read_scanlines(&m_info, &row, 1);
            convert(sink.rowBuffer(int32_t(y)), cmyk);
            sink.rowDone(int32_t(y));
        }
        jpeg_finish_decompress(&m_info);
        return true;
    }

    [[nodiscard]] const char* error() const { return m_errors.message; }

private:
    struct ErrorManager {
        jpeg_error_mgr base;
        std::jmp_buf jump;
        char message[JMSG_LENGTH_MAX + 16];
    };

    bool begin(RowSink& sink, JDIMENSION width, JDIMENSION height, uint64_t dataBytes)
    {
        Status fill = checkDataCanFill("JPEG data", width, height, dataBytes, MaxPixelsPerByte);
        if (fill)
            fill = sink.begin(int32_t(width), int32_t(height));
        if (!fill) {
            std::snprintf(m_errors.message, sizeof m_errors.message, "%s", fill.error().c_str());
            return false;
        }
        m_width = int32_t(width);
        return true;
    }

    void convert(Pixel* out, bool cmyk) const
    {
        const uint8_t* in = m_row.data();
        for (int32_t x = 0; x < m_width; ++x) {
            if (!cmyk) {
                out[x] = opaque(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
                continue;
            }
            // Adobe's writers store CMYK inverted, which is how nearly every
            // CMYK JPEG comes; without their marker the values are plain.
            const uint8_t* p = in + 4 * x;
            auto channel = [&](uint8_t c) {
                const uint32_t k = m_info.saw_Adobe_marker ? p[3] : 255u - p[3];
                const uint32_t ink = m_info.saw_Adobe_marker ? c : 255u - c;
                return uint8_t((ink * k + 127) / 255);
            };
            out[x] = opaque(channel(p[0]), channel(p[1]), channel(p[2]));
        }
    }

    static void fail(j_common_ptr info)
    {
        std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
    }

    static void onError(j_common_ptr info)
    {
        auto* errors = reinterpret_cast<ErrorManager*>(info->err);
        char text[JMSG_LENGTH_MAX];
        (*info->err->format_message)(info, text);
        std::snprintf(errors->message, sizeof errors->message, "JPEG: %s", text);
        fail(info);
    }

    // Level -1 is a warning: corrupt or truncated data that libjpeg would
    // paper over with grey. Such a picture is refused. Trace messages are dropped.
    static void onMessage(j_common_ptr info, int level)
    {
        if (level < 0)
            onError(info);
    }

    static void onProgress(j_common_ptr info)
    {
        auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
        if (decompress->input_scan_number > MaxScans) {
            auto* errors = reinterpret_cast<ErrorManager*>(info->err);
            std::snprintf(errors->message, sizeof errors->message, "JPEG with over %d scans", MaxScans);
            fail(info);
        }
    }

    std::span<const uint8_t> m_bytes;
    jpeg_decompress_struct m_info{};
    ErrorManager m_errors{};
    jpeg_progress_mgr m_progress{};
    int32_t m_width{0};
    std::vector<uint8_t> m_row;
};

} // namespace

Status decodeJpegRows(std::span<const uint8_t> bytes, RowSink& sink)
{
    JpegReader reader(bytes);
    if (!reader.read(sink))
        return Error{reader.error()};
    return {};
}

Result<Image32> decodeJpeg(std::span<const uint8_t> bytes)
{
    return decodeWhole(decodeJpegRows, bytes);
}

} // namespace stacklet::picture
