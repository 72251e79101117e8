#pragma once
// What a StackletMenu holds: the hosted control with all a Qt container does
// with it (HostedControl), the item's site, the item as its view, and the
// picture its texture shows. The item forwards its Qt events here.
//
// The shown picture is a copy of the surface kept in step with it through
// the repaints the control's drawing schedules (the pacer's, the keyboard
// indicator's): at each scene-graph update the regions scheduled since are
// copied from the surface, or while a paced playback holds the picture from
// the frame it shows, and the texture is uploaded once if anything changed.

#include "host/common/qt/HostedControl.h"
#include "host/quick/ItemView.h"
#include "host/quick/MenuSite.h"

#include "stacklet/Form.h"

#include "stacklet/quick/StackletMenu.h"

#include <QImage>
#include <QRegion>
#include <QString>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

namespace stacklet {

// The item as its control's view, with the regions it collects, and its
// site: made before the hosted control, which uses them, and gone after it.
struct ItemServices {
    ItemServices(StackletMenu& item, std::function<Stacklet*()> hosted)
        : m_itemView(item, m_dirty), m_site(item, std::move(hosted))
    {
    }
    // Logical regions scheduled since the texture was last brought up to date.
    QRegion m_dirty;
    ItemView m_itemView;
    MenuSite m_site;
};

class StackletMenuPrivate final : public ItemServices, public HostedControl {
public:
    explicit StackletMenuPrivate(StackletMenu& item);
    [[nodiscard]] static StackletMenuPrivate& of(StackletMenu& item) { return *item.d; }
    [[nodiscard]] static const StackletMenuPrivate& of(const StackletMenu& item) { return *item.d; }

    // Hosts the form file's first control; on failure the control stays as
    // it was and the error is the only form warning.
    void loadSource();
    // Hosts the record's control at its size, unless the item has one of its own.
    void hostRecord(const FormControlRecord& record, std::vector<std::string> warnings, const std::string& origin);
    // The item's own size, once it has one, for the control.
    void fitControlToItem();
    // The colours of the item's Qt Quick palette, when no theme is chosen.
    void followQuickPalette();
    // Brings the shown picture up to date; true when it changed.
    bool refreshShown();
    void setFormWarnings(std::vector<std::string> warnings);

    StackletMenu& q;
    QUrl m_source;
    QString m_theme;
    // What the texture shows, in device pixels.
    QImage m_shown;
    bool m_indicatorShown{false};
};

} // namespace stacklet
