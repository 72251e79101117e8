#pragma once
// An in-memory property bag: named values in the order written.
//
// WriteProperty leaves out a value equal to its default (and drops an earlier
// entry of the same key), so the bag holds only what differs from the defaults;
// ReadProperty gives the default for a key that is absent.

#include "stacklet/platform/Variant.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stacklet {

// Stored properties by name, as the control reads and writes them.
class PropertyBag {
public:
    using Entry = std::pair<std::string, Variant>;

    [[nodiscard]] Variant ReadProperty(std::string_view key, const Variant& defaultValue) const;
    void WriteProperty(std::string_view key, const Variant& value, const Variant& defaultValue);

    // Raw access for containers that store and restore the bag.
    [[nodiscard]] const std::vector<Entry>& entries() const { return m_entries; }
    [[nodiscard]] const Variant* find(std::string_view key) const;
    void set(std::string_view key, Variant value); // replaces an entry of the same key in place
    void clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
};

} // namespace stacklet
