#pragma once
// The extender object through which a container presents its control. Its
// one member, Parent, is how the control probes the container: putting
// Parent by reference succeeds when the container stores pictures in its
// forms and fails when it stores the pictures' addresses instead.

#include "stacklet/platform/Dispatch.h"

namespace stacklet {

class ContainerExtender final : public Dispatch {
public:
    static constexpr DispId ParentId = 1;

    [[nodiscard]] bool storesPictures() const { return m_storesPictures; }
    void setStoresPictures(bool stores) { m_storesPictures = stores; }

    [[nodiscard]] std::optional<DispId> idOfName(std::string_view name) const override;
    // Parent reads as Nothing: the control is given no form object.
    DispStatus invoke(DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result) override;

private:
    bool m_storesPictures{true};
};

} // namespace stacklet
