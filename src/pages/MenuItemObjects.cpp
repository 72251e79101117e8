#include "pages/MenuItemObjects.h"

#include "stacklet/platform/Picture.h"

namespace stacklet {

MenuItemObjects::MenuItemObjects() : FieldPage("MenuItemObjects")
{
    // The picture is put every time, chosen or not: the control rebuilds its
    // image cache and repaints even for the picture it already had.
    bind({&m_lblMenuItemCaption, &m_txtMenuItemCaption, &m_Label1, &m_imgPicture, &m_cmdBrowse, &m_lblMenuItemKey,
          &m_txtMenuItemKey, &m_lblMenuItemTag, &m_txtMenuItemTag, &m_CommonDialog1},
         {{"MenuItemCaption", &m_txtMenuItemCaption},
          {"MenuItemIcon", nullptr, &m_imgPicture},
          {"MenuItemKey", &m_txtMenuItemKey},
          {"MenuItemTag", &m_txtMenuItemTag}});
    m_cmdBrowse.Click = [this] { cmdBrowse_Click(); };

    // As designed: the title speaks of bitmaps while the only filter offers
    // icons. The code never changes these.
    m_CommonDialog1.DefaultExt = "bmp";
    m_CommonDialog1.DialogTitle = "Open Picture (bmp)";
    m_CommonDialog1.FileName = "*.ico";
    m_CommonDialog1.Filter = "IconFiles(*.ico)|*.ico";
}

void MenuItemObjects::cmdBrowse_Click()
{
    // A box that could not be shown, or a cancel reported as an error,
    // leaves the page as it was. A cancel without an error goes on with the
    // file name the dialog still holds.
    if (!m_CommonDialog1.ShowOpen())
        return;
    // A file that is no picture keeps the image; the page is changed either way.
    if (Result<Picture> picture = LoadPicture(m_CommonDialog1.FileName))
        m_imgPicture.setPicture(std::move(picture).value());
    m_page.setChanged(true);
}

} // namespace stacklet
