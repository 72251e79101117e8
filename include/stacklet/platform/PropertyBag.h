#pragma once
// An in-memory property bag: named values in the order written.
//
// WriteProperty leaves out a value equal to its default (and drops an earlier
// entry of the same key), so the bag holds only what differs from the defaults;
// ReadProperty gives the default for a key that is absent.

#include "stacklet/Export.h"
#include "stacklet/platform/Variant.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stacklet {

// Stored properties by name, as the control reads and writes them.
class STACKLET_EXPORT PropertyBag {
public:
    // A key and its value.
    using Entry = std::pair<std::string, Variant>;

    // The value stored under `key` (ignoring case), or `defaultValue` when there is none.
    [[nodiscard]] Variant ReadProperty(std::string_view key, const Variant& defaultValue) const;
    // Stores `value` under `key`; a value equal to the default (sameValue) is left
    // out, and removes what was stored before.
    void WriteProperty(std::string_view key, const Variant& value, const Variant& defaultValue);

    // Raw access for containers that store and restore the bag.
    [[nodiscard]] const std::vector<Entry>& entries() const { return m_entries; }
    // The value under `key` (ignoring case), or null.
    [[nodiscard]] const Variant* find(std::string_view key) const;
    void set(std::string_view key, Variant value); // replaces an entry of the same key in place
    // A bag of `entries` as they stand, for a reader that has made sure no
    // two keys are the same ignoring case (set() compares each key with every
    // entry before it).
    [[nodiscard]] static PropertyBag ofDistinctKeys(std::vector<Entry> entries);
    // Removes every entry.
    void clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
};

} // namespace stacklet
