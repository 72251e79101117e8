// The control's default face, looked up on a thread of its own from the
// moment the widget library is loaded. A program spends its first 15 to
// 20 ms making its QApplication, most of it waiting for the display server,
// and fontconfig's configuration (about 2 ms of XML, which Qt's fonts then
// share) and the face can be read meanwhile instead of on the program's
// thread when its first control is made. The first caller of
// Font::defaultFont() waits for the lookup under way rather than starting
// another.

#include "stacklet/platform/Font.h"

#include <QCoreApplication>

#include <future>
#include <system_error>

namespace stacklet {

namespace {

std::future<void> startLookup()
{
    try {
        return std::async(std::launch::async, [] { (void)Font::defaultFont(); });
    } catch (const std::system_error&) {
        return {}; // no thread to spare: the first control looks the face up itself
    }
}

// Its destructor waits for the lookup: no lookup may still read fontconfig
// while the process tears down.
std::future<void> lookup = startLookup();

// Qt destroys fontconfig's configuration with its font database when the
// application ends, which a lookup still reading it must not see.
void waitForLookup()
{
    if (lookup.valid())
        lookup.wait();
}

[[maybe_unused]] const bool waitRegistered = [] {
    qAddPostRoutine(waitForLookup);
    return true;
}();

} // namespace

} // namespace stacklet
