#pragma once
// A form's picture entries decoded on helper threads while the parse goes
// on. Decoding the pictures (base64, then the picture's own format) costs
// several times the parse of the text around them, and each entry is
// independent of the others; what a read returns, and in which order its
// pictures are counted against the budget and warned about, stays the
// parse's. At most four decode at once: three helpers and the parse.

#include "stacklet/platform/Picture.h"
#include "stacklet/platform/Result.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace stacklet {

class PictureDecode {
public:
    using Decoder = std::function<Result<Picture>()>;

    // A decode not yet begun.
    explicit PictureDecode(Decoder decode) : m_decode(std::move(decode)) {}

    // Hands `decodes` to the helper threads, all at once (each hand-over
    // wakes a sleeping thread, which costs as much as a small decode), and
    // empties the list.
    static void handOver(std::vector<std::shared_ptr<PictureDecode>>& decodes);

    // Decodes here unless another thread has begun to.
    void runHere();

    // The decoded picture, or why the entry is read as Empty: decoded here
    // when no helper has begun it, else waited for. Rethrows what the decode
    // threw (out of memory), as a decode on the parsing thread would have.
    [[nodiscard]] Result<Picture> take();

private:
    Decoder m_decode;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_begun{false};
    std::optional<Result<Picture>> m_result;
    std::exception_ptr m_failure;
};

} // namespace stacklet
