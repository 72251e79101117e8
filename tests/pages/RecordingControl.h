/*
 * Keeps a fixed list of typed properties and answers late-bound calls on them: a caller turns a
 * name into an id with idOfName() and passes that id to invoke(), which logs the call, checks it
 * and reads or replaces the value. Tests use value(), text() and setValue() to reach the same
 * properties directly, with no log entry and no conversion. The log grows until clearCalls(), so a
 * test that checks positions in it clears it first.
 */
#pragma once
// A stand-in for the control on the pages' side of late binding: an object
// with properties of the control's names and types that records every get
// and put in order. Puts convert like the control's own (a Long refuses
// "abc"), and MenuItemIcon takes its picture by reference only.

#include "stacklet/platform/Dispatch.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stacklet::pagetest {

class RecordingControl final : public Dispatch {
public:
    // The type is what a put converts to, and Picture also makes the property by-reference.
    // setValue() doesn't enforce it, so a test can plant a text in MenuItemIcon.
    struct Property {
        std::string name;
        VarType type;
        Variant value;
    };

    explicit RecordingControl(std::vector<Property> properties) : m_properties(std::move(properties)) {}

    // Every property the pages use, with values no page starts with.
    [[nodiscard]] static std::shared_ptr<RecordingControl> withPageProperties()
    {
        return std::make_shared<RecordingControl>(std::vector<Property>{
            {"MenuStartup", VarType::Long, Variant(int32_t(2))},
            {"MenusMax", VarType::Long, Variant(int32_t(4))},
            {"MenuCur", VarType::Long, Variant(int32_t(3))},
            {"MenuItemsMax", VarType::Long, Variant(int32_t(7))},
            {"MenuItemCur", VarType::Long, Variant(int32_t(5))},
            {"MenuCaption", VarType::String, Variant("Mail")},
            {"MenuItemCaption", VarType::String, Variant("Inbox")},
            {"MenuItemIcon", VarType::Picture, Variant(Picture())},
            {"MenuItemKey", VarType::String, Variant("in")},
            {"MenuItemTag", VarType::String, Variant("t1")},
        });
    }

    // "get NAME", "put NAME TEXT" (the argument as text) and "putref NAME", in call order.
    [[nodiscard]] const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    // The name must be one of the properties. The reference is to the stored value, so it shows
    // later puts as well.
    [[nodiscard]] const Variant& value(std::string_view name) const { return find(name)->value; }
    // A value with no text form comes back as its type name in parentheses, so a comparison fails
    // readably.
    [[nodiscard]] std::string text(std::string_view name) const
    {
        std::string out;
        return toText(value(name), out) == DispStatus::Ok ? out : "(" + std::string(typeName(value(name).type())) + ")";
    }
    void setValue(std::string_view name, Variant value) { find(name)->value = std::move(value); }

    // Ids are positions counted from 1: in the list from withPageProperties(), MenuStartup is 1
    // and MenuItemTag is 10.
    [[nodiscard]] std::optional<DispId> idOfName(std::string_view name) const override
    {
        for (size_t i = 0; i < m_properties.size(); ++i)
            if (sameName(m_properties[i].name, name))
                return DispId(i + 1);
        return std::nullopt;
    }

    DispStatus invoke(DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result) override
    {
        // The lower bound is tested first, so an id below 1 never reaches the cast or the index.
        // With ten properties, 10 passes and 11 is refused.
        if (id < 1 || size_t(id) > m_properties.size())
            return DispStatus::UnknownName;
        Property& property = m_properties[size_t(id - 1)];
        const bool isObject = property.type == VarType::Picture;
        switch (kind) {
        case InvokeKind::PropertyGet:
            m_calls.push_back("get " + property.name);
            // A caller may pass no place for the result; the get is logged all the same.
            if (result)
                *result = property.value;
            return DispStatus::Ok;
        case InvokeKind::PropertyPut:
        case InvokeKind::PropertyPutRef: {
            // A wrong argument count returns before the log entry, so such a call leaves no trace.
            if (args.size() != 1)
                return DispStatus::BadParamCount;
            const bool byReference = kind == InvokeKind::PropertyPutRef;
            std::string shown;
            // Logged before the checks below, so a refused put shows up too: "abc" put to MenuCur
            // logs "put MenuCur abc" and then fails to convert.
            m_calls.push_back(byReference ? "putref " + property.name
                                          : "put " + property.name + " " +
                                                (toText(args[0], shown) == DispStatus::Ok ? shown : "(object)"));
            // Refuses both mismatches: a plain put to MenuItemIcon and a putref to any property
            // that isn't a picture.
            if (byReference != isObject)
                return DispStatus::NotSupported;
            // Converted into a separate variable, so a failed conversion leaves the old value in
            // place.
            Variant converted;
            if (const DispStatus status = convertTo(args[0], property.type, converted); status != DispStatus::Ok)
                return status;
            property.value = std::move(converted);
            return DispStatus::Ok;
        }
        case InvokeKind::Method:
            break;
        }
        return DispStatus::NotSupported;
    }

private:
    [[nodiscard]] const Property* find(std::string_view name) const
    {
        for (const Property& property : m_properties)
            if (sameName(property.name, name))
                return &property;
        return nullptr;
    }
    [[nodiscard]] Property* find(std::string_view name)
    {
        // as_const picks the const overload, without which this would call itself. Casting const
        // away is sound because this object isn't const here.
        return const_cast<Property*>(std::as_const(*this).find(name));
    }

    // Neither grows nor shrinks after construction, which keeps the ids and the pointers from
    // find() valid.
    std::vector<Property> m_properties;
    std::vector<std::string> m_calls;
};

} // namespace stacklet::pagetest
