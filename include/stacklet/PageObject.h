#pragma once
// A property page class as the server hands it out (StackletLib.Menues and
// the others). It has no late-bound members of its own: a host's page frame
// takes its page code and drives it (SelectionChanged, ApplyChanges).

#include "stacklet/Export.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/PropertyPage.h"

#include <cassert>
#include <memory>
#include <utility>

namespace stacklet {

// The object a property page class creates: it carries the page code.
class STACKLET_EXPORT PageObject final : public Dispatch {
public:
    // Takes the page code, which must not be null.
    explicit PageObject(std::unique_ptr<PropertyPageCode> code) : m_code(std::move(code)) { assert(m_code); }

    // The page code a frame drives.
    [[nodiscard]] PropertyPageCode& page() const { return *m_code; }

    // No members: every name is unknown, every call fails with UnknownName.
    [[nodiscard]] std::optional<DispId> idOfName(std::string_view) const override { return std::nullopt; }
    DispStatus invoke(DispId, InvokeKind, std::span<const Variant>, Variant*) override
    {
        return DispStatus::UnknownName;
    }

private:
    std::unique_ptr<PropertyPageCode> m_code;
};

} // namespace stacklet
