#include "server/ClassFactories.h"

#include "server/LiveObjects.h"

#include "stacklet/PageObject.h"
#include "stacklet/Stacklet.h"
#include "stacklet/TypeLibrary.h"
#include "stacklet/pages/PropertyPages.h"

#include <array>
#include <utility>

namespace stacklet::server {

namespace {

// A control is created and nothing more: the host runs InitProperties or
// ReadProperties next. A page is created with its controls, nothing selected,
// and has no use for a site.
std::shared_ptr<Dispatch> createObject(const typelib::ClassInfo& info, ControlSite* site)
{
    if (info.kind == typelib::ClassKind::Control)
        return site ? Stacklet::create(*site) : nullptr;
    std::unique_ptr<PropertyPageCode> page = createPropertyPage(info.name);
    if (!page)
        return nullptr;
    return std::make_shared<PageObject>(std::move(page));
}

class LibraryClassFactory final : public ClassFactory {
public:
    constexpr explicit LibraryClassFactory(const typelib::ClassInfo& info) : m_info(info) {}

    StackletStatus CreateInstance(ControlSite* site, std::shared_ptr<Dispatch>* out) override
    {
        if (!out)
            return ServerStatus::InvalidArgument;
        *out = nullptr;
        if (m_info.kind == typelib::ClassKind::Control && !site)
            return ServerStatus::SiteRequired;
        try {
            std::shared_ptr<Dispatch> object = createObject(m_info, site);
            if (!object)
                return ServerStatus::Failed;
            *out = counted(std::move(object));
            return ServerStatus::Ok;
        } catch (...) {
            // Out of memory, or a failure of a library below: nothing may cross into the host.
            return ServerStatus::Failed;
        }
    }

    StackletStatus LockServer(bool locking) override
    {
        if (locking) {
            lock();
            return ServerStatus::Ok;
        }
        return unlock() ? ServerStatus::Ok : ServerStatus::Failed;
    }

private:
    const typelib::ClassInfo& m_info;
};

template <size_t... Index>
constexpr std::array<LibraryClassFactory, sizeof...(Index)> makeFactories(std::index_sequence<Index...>)
{
    return {LibraryClassFactory{typelib::Classes[Index]}...};
}

} // namespace

ClassFactory* factoryFor(const Guid& clsid)
{
    static auto factories = makeFactories(std::make_index_sequence<typelib::Classes.size()>());
    for (size_t i = 0; i < typelib::Classes.size(); ++i)
        if (typelib::Classes[i].clsid == clsid)
            return &factories[i];
    return nullptr;
}

} // namespace stacklet::server
