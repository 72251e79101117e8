#pragma once
// What a download reads: an http(s) URL, handed to libcurl, or a local file,
// read from disk. Resolving a target against the base address happens on the
// UI thread when the read starts, so that a malformed one fails at once.

#include "stacklet/platform/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet::download {

enum class TargetKind { Web, File };

struct DownloadTarget {
    TargetKind kind{TargetKind::File};
    std::string address; // the URL, or the file's path
    std::string label;   // names the target in messages
};

// Fails for an empty target, a scheme other than http, https or file, and an
// address that does not parse; the error names the target.
[[nodiscard]] Result<DownloadTarget> resolveTarget(std::string_view target, std::string_view base);

// "over the 16 MiB limit", "over the 1000-byte limit".
[[nodiscard]] std::string overTheLimit(int64_t maxBytes);

// The file's bytes; fails for a file that is missing, not a regular file (a
// folder, a pipe, a device) or larger than `maxBytes`.
[[nodiscard]] Result<std::vector<uint8_t>> readLocalFile(const DownloadTarget& target, int64_t maxBytes);

} // namespace stacklet::download
