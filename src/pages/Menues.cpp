#include "pages/Menues.h"

namespace stacklet {

Menues::Menues() : FieldPage("Menues")
{
    // The count goes before the current group, so a MenuCur typed with a
    // larger MenusMax names a group that exists by then, and MenuCur wins
    // over the cursor move of a smaller count.
    bind({&m_lblMenuCur, &m_txtMenuCur, &m_lblMenusMax, &m_txtMenusMax, &m_lblMenuStartup, &m_txtMenuStartup},
         {{"MenuStartup", &m_txtMenuStartup}, {"MenusMax", &m_txtMenusMax}, {"MenuCur", &m_txtMenuCur}});
}

} // namespace stacklet
