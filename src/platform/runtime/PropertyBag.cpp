#include "stacklet/platform/PropertyBag.h"

#include "stacklet/platform/Dispatch.h"

#include <algorithm>

namespace stacklet {

namespace {

// Keys match case-insensitively, as the runtime's bag matches them.
auto keyIs(std::string_view key)
{
    return [key](const PropertyBag::Entry& entry) { return sameName(entry.first, key); };
}

} // namespace

Variant PropertyBag::ReadProperty(std::string_view key, const Variant& defaultValue) const
{
    const Variant* stored = find(key);
    return stored ? *stored : defaultValue;
}

void PropertyBag::WriteProperty(std::string_view key, const Variant& value, const Variant& defaultValue)
{
    // A default is left out, and must not leave an older value behind that a
    // later ReadProperty would return instead of the default.
    if (sameValue(value, defaultValue)) {
        std::erase_if(m_entries, keyIs(key));
        return;
    }
    set(key, value);
}

const Variant* PropertyBag::find(std::string_view key) const
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), keyIs(key));
    return entry == m_entries.end() ? nullptr : &entry->second;
}

void PropertyBag::set(std::string_view key, Variant value)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), keyIs(key));
    if (entry != m_entries.end())
        entry->second = std::move(value);
    else
        m_entries.emplace_back(std::string(key), std::move(value));
}

PropertyBag PropertyBag::ofDistinctKeys(std::vector<Entry> entries)
{
    PropertyBag bag;
    bag.m_entries = std::move(entries);
    return bag;
}

} // namespace stacklet
