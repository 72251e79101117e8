#pragma once
// The registry file's text:
//
//   {
//     "format": "stacklet-registry",
//     "version": 1,
//     "classes": [
//       { "clsid": "{...}", "progId": "StackletLib.Stacklet",
//         "library": "/usr/lib/libstacklet.so.1",
//         "typeLibrary": "{...}", "typeLibraryVersion": "1.0" }
//     ]
//   }

#include "stacklet/platform/ClassRegistry.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

// `file` names the file in errors, with the byte offset of a syntax error
// or the number of the entry (from 1) that is wrong.
[[nodiscard]] Result<std::vector<ClassEntry>> parseRegistry(std::string_view text, const std::string& file);
// Fails for text that JSON cannot carry (not UTF-8).
[[nodiscard]] Result<std::string> formatRegistry(std::span<const ClassEntry> entries);

} // namespace stacklet
