#pragma once
// Finished background reads, handed to the control on the UI thread.

#include "stacklet/Stacklet.h"
#include "stacklet/platform/Downloader.h"

namespace stacklet {

// The completion as the control's AsyncReadComplete: the bytes decoded as a
// picture, or the reason the read or the decoding failed.
void deliverCompletion(Stacklet& control, const DownloadCompletion& completion);

// Takes every finished read of `downloader` and delivers it; returns how many.
// Completions for a control that is gone are dropped.
size_t deliverFinished(Downloader& downloader, Stacklet* control);

} // namespace stacklet
