/*
 * Packs a finished read into an AsyncProperty, with the result of decoding or the read's error as
 * its Value, and calls the control directly.
 */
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

} // namespace stacklet
