// Arbitrary bytes into the ICO decoder: it decodes or refuses, never crashes.
#include "FuzzPicture.h"
#include "platform/picture/Decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return stacklet::fuzz::checkDecoded(stacklet::picture::decodeIco({data, size}));
}
