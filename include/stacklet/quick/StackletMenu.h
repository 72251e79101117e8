#pragma once
// <stacklet/quick/StackletMenu.h>: the control as a Qt Quick item, the type
// StackletMenu of the QML module Stacklet.
//
//   import QtQuick
//   import Stacklet
//
//   StackletMenu {
//       source: "organizer.json"
//       onMenuItemClicked: (group, item) => console.log(group, item)
//   }
//
// The item hosts one control and is its container. The control draws with
// the library's own renderer onto its surface; the item shows that surface
// as a texture of the scene graph, uploading it only when what it shows has
// changed (at most once a frame; a paced animation only in the frames it
// shows, and nothing while nothing moves). Its size is the control's: the
// implicit size is the loaded form's, and an item sized otherwise sizes its
// control to match.
//
// The control's properties are the item's (the item properties act on the
// current item, menuItemCur, of the current group, menuCur), each with a
// change signal that follows the control's own change notification; its
// event is the signal menuItemClicked. A property set on an item without a
// control creates a new one first.

#include "stacklet/quick/Export.h"

#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <qqmlregistration.h>

#include <memory>

namespace stacklet {

class Stacklet;
class StackletMenuPrivate;

class STACKLET_QUICK_EXPORT StackletMenu : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The control's properties; each change signal follows the control's PropertyChanged.
    Q_PROPERTY(int menusMax READ menusMax WRITE setMenusMax NOTIFY menusMaxChanged)
    Q_PROPERTY(int menuCur READ menuCur WRITE setMenuCur NOTIFY menuCurChanged)
    Q_PROPERTY(int menuStartup READ menuStartup WRITE setMenuStartup NOTIFY menuStartupChanged)
    Q_PROPERTY(QString menuCaption READ menuCaption WRITE setMenuCaption NOTIFY menuCaptionChanged)
    Q_PROPERTY(int menuItemsMax READ menuItemsMax WRITE setMenuItemsMax NOTIFY menuItemsMaxChanged)
    Q_PROPERTY(int menuItemCur READ menuItemCur WRITE setMenuItemCur NOTIFY menuItemCurChanged)
    Q_PROPERTY(QString menuItemCaption READ menuItemCaption WRITE setMenuItemCaption NOTIFY menuItemCaptionChanged)
    Q_PROPERTY(QString menuItemKey READ menuItemKey WRITE setMenuItemKey NOTIFY menuItemKeyChanged)
    Q_PROPERTY(QString menuItemTag READ menuItemTag WRITE setMenuItemTag NOTIFY menuItemTagChanged)
    Q_PROPERTY(QString menuItemPictureURL READ menuItemPictureURL WRITE setMenuItemPictureURL NOTIFY
                   menuItemPictureURLChanged)
    // The standard properties: stored in the form, never applied by the control.
    Q_PROPERTY(QString toolTipText READ toolTipText WRITE setToolTipText NOTIFY toolTipTextChanged)
    Q_PROPERTY(int whatsThisHelpID READ whatsThisHelpID WRITE setWhatsThisHelpID NOTIFY whatsThisHelpIDChanged)
    Q_PROPERTY(int mousePointer READ mousePointer WRITE setMousePointer NOTIFY mousePointerChanged)
    Q_PROPERTY(bool clipControls READ clipControls WRITE setClipControls NOTIFY clipControlsChanged)
    // The control's Enabled (the item's own `enabled` is the item's).
    Q_PROPERTY(bool controlEnabled READ controlEnabled WRITE setControlEnabled NOTIFY controlEnabledChanged)
    // A form file to host the first control of (a local file, a file: URL,
    // qrc:/… or :/…, relative to the QML file that sets it).
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    // The hosted control's whole content: the form file's text of one
    // control (docs/form-format.md), pictures included, as the widget's
    // `form`. Setting it hosts the text's first control like `source`; a text
    // that cannot be read is a QML warning naming the item and the text's
    // line:column, and leaves the control as it was. It changes with every
    // change of the control's properties.
    Q_PROPERTY(QString form READ form WRITE setForm NOTIFY formChanged)
    // The warnings of the last load: the source's error, or one per picture
    // entry of the form that could not be read.
    Q_PROPERTY(QStringList formWarnings READ formWarnings NOTIFY formWarningsChanged)
    // How long a group switch or an item scroll takes on the screen, in
    // milliseconds (default 200); 0 shows the end picture at once.
    Q_PROPERTY(int animationDuration READ animationDuration WRITE setAnimationDuration NOTIFY
                   animationDurationChanged)
    Q_PROPERTY(bool animationsEnabled READ animationsEnabled WRITE setAnimationsEnabled NOTIFY
                   animationsEnabledChanged)
    // "" (the default): the colours of the item's Qt Quick palette, through
    // its changes; or a built-in table's name: classic, dark, slate.
    Q_PROPERTY(QString colorTheme READ colorTheme WRITE setColorTheme NOTIFY colorThemeChanged)
    // Smooth captions; by default as Qt draws the application's font (the
    // desktop's font anti-aliasing). Reset goes back to that default.
    Q_PROPERTY(bool smoothText READ smoothText WRITE setSmoothText RESET resetSmoothText NOTIFY smoothTextChanged)
    // Device pixels per logical pixel the control draws at: the window's
    // devicePixelRatio rounded up (1 to 4).
    Q_PROPERTY(int deviceScale READ deviceScale NOTIFY deviceScaleChanged)

public:
    explicit StackletMenu(QQuickItem* parent = nullptr);
    ~StackletMenu() override;
    StackletMenu(const StackletMenu&) = delete;
    StackletMenu& operator=(const StackletMenu&) = delete;

    // The hosted control, or null.
    [[nodiscard]] Stacklet* control() const;
    // A copy of the control's drawing surface (device pixels); null without a control.
    [[nodiscard]] QImage surfaceImage() const;

    [[nodiscard]] QUrl source() const;
    void setSource(const QUrl& source);
    [[nodiscard]] QString form() const;
    void setForm(const QString& text);
    [[nodiscard]] QStringList formWarnings() const;
    [[nodiscard]] int animationDuration() const;
    void setAnimationDuration(int milliseconds);
    [[nodiscard]] bool animationsEnabled() const;
    void setAnimationsEnabled(bool enabled);
    [[nodiscard]] QString colorTheme() const;
    void setColorTheme(const QString& name);
    [[nodiscard]] bool smoothText() const;
    void setSmoothText(bool smooth);
    void resetSmoothText();
    [[nodiscard]] int deviceScale() const;

    // The properties (see the Q_PROPERTYs above); without a control the
    // getters give 0, false or an empty text.
    [[nodiscard]] int menusMax() const;
    void setMenusMax(int value);
    [[nodiscard]] int menuCur() const;
    void setMenuCur(int value);
    [[nodiscard]] int menuStartup() const;
    void setMenuStartup(int value);
    [[nodiscard]] QString menuCaption() const;
    void setMenuCaption(const QString& value);
    [[nodiscard]] int menuItemsMax() const;
    void setMenuItemsMax(int value);
    [[nodiscard]] int menuItemCur() const;
    void setMenuItemCur(int value);
    [[nodiscard]] QString menuItemCaption() const;
    void setMenuItemCaption(const QString& value);
    [[nodiscard]] QString menuItemKey() const;
    void setMenuItemKey(const QString& value);
    [[nodiscard]] QString menuItemTag() const;
    void setMenuItemTag(const QString& value);
    [[nodiscard]] QString menuItemPictureURL() const;
    void setMenuItemPictureURL(const QString& value);
    [[nodiscard]] QString toolTipText() const;
    void setToolTipText(const QString& value);
    [[nodiscard]] int whatsThisHelpID() const;
    void setWhatsThisHelpID(int value);
    [[nodiscard]] int mousePointer() const;
    void setMousePointer(int value);
    [[nodiscard]] bool clipControls() const;
    void setClipControls(bool value);
    [[nodiscard]] bool controlEnabled() const;
    void setControlEnabled(bool value);

public slots:
    // The control's methods.
    void refresh();
    // Rebuilds the image cache from the pictures of all items.
    void setupCache();

signals:
    // The control's MenuItemClick, emitted while the control raises it
    // (groups and items from 1, as the widget's); handlers may change the control.
    void menuItemClicked(int group, int item);
    // The control called PropertyChanged (with the control's property name).
    void controlPropertyChanged(const QString& name);
    // A range message of the control (the item shows no box of its own: the
    // application may); the control goes on as after OK.
    void messageShown(const QString& text);
    void menusMaxChanged();
    void menuCurChanged();
    void menuStartupChanged();
    void menuCaptionChanged();
    void menuItemsMaxChanged();
    void menuItemCurChanged();
    void menuItemCaptionChanged();
    void menuItemKeyChanged();
    void menuItemTagChanged();
    void menuItemPictureURLChanged();
    void toolTipTextChanged();
    void whatsThisHelpIDChanged();
    void mousePointerChanged();
    void clipControlsChanged();
    void controlEnabledChanged();
    void sourceChanged();
    void formChanged();
    void formWarningsChanged();
    void animationDurationChanged();
    void animationsEnabledChanged();
    void colorThemeChanged();
    void smoothTextChanged();
    void deviceScaleChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class StackletMenuPrivate;
    const std::unique_ptr<StackletMenuPrivate> d;
};

} // namespace stacklet
