#include "pages/MenuItemObjects.h"

#include "pages/PageBinding.h"

#include "stacklet/platform/Picture.h"

namespace stacklet {

MenuItemObjects::MenuItemObjects() : m_page("MenuItemObjects", PageWidth, PageHeight)
{
    addControls(m_page, {&m_lblMenuItemCaption, &m_txtMenuItemCaption, &m_Label1, &m_imgPicture, &m_cmdBrowse,
                         &m_lblMenuItemKey, &m_txtMenuItemKey, &m_lblMenuItemTag, &m_txtMenuItemTag,
                         &m_CommonDialog1});
    markChangedOnEdit(m_page, {&m_txtMenuItemCaption, &m_txtMenuItemKey, &m_txtMenuItemTag});
    m_cmdBrowse.Click = [this] { cmdBrowse_Click(); };

    // As designed: the title speaks of bitmaps while the only filter offers
    // icons. The code never changes these.
    m_CommonDialog1.DefaultExt = "bmp";
    m_CommonDialog1.DialogTitle = "Open Picture (bmp)";
    m_CommonDialog1.FileName = "*.ico";
    m_CommonDialog1.Filter = "IconFiles(*.ico)|*.ico";
}

void MenuItemObjects::PropertyPage_SelectionChanged()
{
    showText(m_page, "MenuItemCaption", m_txtMenuItemCaption);
    showPicture(m_page, "MenuItemIcon", m_imgPicture);
    showText(m_page, "MenuItemKey", m_txtMenuItemKey);
    showText(m_page, "MenuItemTag", m_txtMenuItemTag);
}

void MenuItemObjects::PropertyPage_ApplyChanges()
{
    applyText(m_page, "MenuItemCaption", m_txtMenuItemCaption);
    applyPicture(m_page, "MenuItemIcon", m_imgPicture);
    applyText(m_page, "MenuItemKey", m_txtMenuItemKey);
    applyText(m_page, "MenuItemTag", m_txtMenuItemTag);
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
