/*
 * Makes a property page from its name and hands ownership to the caller; a name that matches none
 * of the three gives a null pointer.
 */
#include "stacklet/pages/PropertyPages.h"

#include "pages/MenuItemObjects.h"
#include "pages/MenuObjects.h"
#include "pages/Menues.h"

namespace stacklet {

std::unique_ptr<PropertyPageCode> createPropertyPage(std::string_view name)
{
    if (sameName(name, "Menues"))
        return std::make_unique<Menues>();
    if (sameName(name, "MenuObjects"))
        return std::make_unique<MenuObjects>();
    if (sameName(name, "MenuItemObjects"))
        return std::make_unique<MenuItemObjects>();
    return nullptr;
}

} // namespace stacklet
