#pragma once
// Finished background reads, handed to the control on the UI thread.

#include "stacklet/Stacklet.h"
#include "stacklet/platform/Downloader.h"

namespace stacklet {

// The completion as the control's AsyncReadComplete: the bytes decoded as a
// picture, or the reason the read or the decoding failed.
void deliverCompletion(Stacklet& control, const DownloadCompletion& completion);

} // namespace stacklet
