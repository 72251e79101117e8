#pragma once
// The ordered, keyless collection the model keeps its groups and items in:
// positions 1..count in display order, objects shared by reference.

#include <cstdint>
#include <memory>
#include <vector>

namespace stacklet {

template <typename T>
class Collection {
public:
    [[nodiscard]] int32_t count() const { return int32_t(m_items.size()); }

    // The object at `position`, or null when there is none.
    [[nodiscard]] T* item(int32_t position) const
    {
        if (position < 1 || position > count())
            return nullptr;
        return m_items[size_t(position - 1)].get();
    }

    // The object at `position` as a shared reference, which keeps it alive
    // after it leaves the collection; null when there is none.
    [[nodiscard]] std::shared_ptr<T> reference(int32_t position) const
    {
        if (position < 1 || position > count())
            return nullptr;
        return m_items[size_t(position - 1)];
    }

    // Inserts by number, the rule both groups and items follow: number count + 1
    // (or any number into an empty collection) appends, 1 inserts before the
    // first, any other number inserts after position number − 1. Returns false,
    // leaving the collection as it was, when that position does not exist.
    bool insertByNumber(std::shared_ptr<T> object, int32_t number)
    {
        const int32_t n = count();
        if (n == 0 || number == n + 1) {
            m_items.push_back(std::move(object));
            return true;
        }
        if (number == 1) {
            m_items.insert(m_items.begin(), std::move(object));
            return true;
        }
        const int32_t after = number - 1;
        if (after < 1 || after > n)
            return false;
        m_items.insert(m_items.begin() + after, std::move(object));
        return true;
    }

    // Removes the object at `position`; false when there is none.
    bool remove(int32_t position)
    {
        if (position < 1 || position > count())
            return false;
        m_items.erase(m_items.begin() + (position - 1));
        return true;
    }

    [[nodiscard]] auto begin() const { return m_items.begin(); }
    [[nodiscard]] auto end() const { return m_items.end(); }

private:
    std::vector<std::shared_ptr<T>> m_items;
};

} // namespace stacklet
