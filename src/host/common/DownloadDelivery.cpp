#include "host/common/DownloadDelivery.h"

namespace stacklet {

void deliverCompletion(Stacklet& control, const DownloadCompletion& completion)
{
    AsyncProperty property;
    property.PropertyName = completion.propertyName;
    if (completion.bytes.ok())
        property.Value = loadPictureFromBytes(completion.bytes.value(), completion.propertyName);
    else
        property.Value = Error{completion.bytes.error()};
    control.UserControl_AsyncReadComplete(property);
}

size_t deliverFinished(Downloader& downloader, Stacklet* control)
{
    const std::vector<DownloadCompletion> finished = downloader.takeCompleted();
    if (control) {
        // Held for the whole batch: a completion's repaint may run the container's code.
        const auto keepAlive = control->shared_from_this();
        for (const DownloadCompletion& completion : finished)
            deliverCompletion(*keepAlive, completion);
    }
    return finished.size();
}

} // namespace stacklet
