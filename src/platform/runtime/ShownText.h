#pragma once
// Outside text as an error message repeats it, so that one message stays one
// short, printable line whatever a script, a form or a caller handed in.

#include <string>
#include <string_view>

namespace stacklet {

// Both escape what a terminal could act on: C0 controls and DEL as \xHH,
// C1 controls (U+0080 to U+009F) as \uHHHH, and each byte that is not part
// of a well-formed UTF-8 sequence as \xHH.

// `text` cut short (between UTF-8 sequences) past 64 bytes, with `"`, `\`,
// line breaks and other control bytes escaped, in double quotes.
[[nodiscard]] std::string shownText(std::string_view text);

// A whole message made safe for one line of output: control bytes escaped
// and the message cut (between UTF-8 sequences) past 1024 bytes.
[[nodiscard]] std::string printableLine(std::string_view message);

} // namespace stacklet
