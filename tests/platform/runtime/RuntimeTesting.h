#pragma once
// Printing and sample values for the runtime tests, so that a failure shows
// statuses and Variants in words.

#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Variant.h"

#include <memory>
#include <ostream>

namespace stacklet {

inline void PrintTo(DispStatus status, std::ostream* os) { *os << statusText(status); }

inline void PrintTo(VarType type, std::ostream* os) { *os << typeName(type); }

inline void PrintTo(const Variant& value, std::ostream* os)
{
    *os << typeName(value.type());
    if (value.isNothing()) {
        *os << " Nothing";
        return;
    }
    if (const Picture* picture = value.get<Picture>()) {
        *os << " @" << picture->object();
        return;
    }
    if (const auto* object = value.get<std::shared_ptr<Dispatch>>()) {
        *os << " @" << object->get();
        return;
    }
    std::string text;
    if (toText(value, text) == DispStatus::Ok)
        *os << " \"" << text << '"';
}

// A picture reference of its own: equal only to copies of itself.
inline Picture newPicture() { return Picture(std::make_shared<const PictureObject>()); }

// An object reference of its own, with no members.
class EmptyObject : public Dispatch {
public:
    [[nodiscard]] std::optional<DispId> idOfName(std::string_view) const override { return std::nullopt; }
    DispStatus invoke(DispId, InvokeKind, std::span<const Variant>, Variant*) override
    {
        return DispStatus::UnknownName;
    }
};

inline Variant newObject() { return Variant(std::shared_ptr<Dispatch>(std::make_shared<EmptyObject>())); }

} // namespace stacklet
