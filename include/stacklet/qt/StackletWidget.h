#pragma once
// <stacklet/qt/StackletWidget.h>: the control as a Qt widget.
//
//   auto* menu = new stacklet::StackletWidget(window);
//   QString error;
//   if (!menu->loadForm("organizer.json", &error)) qWarning() << error;
//   QObject::connect(menu, &stacklet::StackletWidget::menuItemClicked,
//                    [](int group, int item) { qDebug() << group << item; });
//
// The widget hosts one control: it creates it, sizes it with the widget,
// shows its drawing surface, feeds it the mouse, and is its container
// (message boxes, modal forms, the extender, downloads). Its properties are
// Qt properties, its event a signal, its methods slots; what they do not
// cover is reached late-bound through dispatch(). A property set, or
// dispatch(), on a widget without a control creates a new one first.
//
// The control draws straight onto its surface, and its animations run to the
// end inside one call without returning to the event loop. The widget never
// repaints inside that call: what the surface reports is scheduled as an
// update through Qt, and a group switch or an item scroll is played
// afterwards in frames at the display's pace (animationDuration), or shown
// at its end at once where motion is off.
//
// Calls into the control hold a reference to it: a slot on menuItemClicked,
// or anything run by a message box's event loop, may change the control or
// replace it.

#include "stacklet/Form.h"
#include "stacklet/Stacklet.h"
#include "stacklet/platform/Color.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Rendering.h"
#include "stacklet/platform/Result.h"
#include "stacklet/qt/Export.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

namespace stacklet {

class StackletWidgetPrivate;

// The control as a Qt widget: it hosts one control and is its container.
class STACKLET_QT_EXPORT StackletWidget final : public QWidget {
    Q_OBJECT
    // The control's properties; each NOTIFY signal follows the control's
    // PropertyChanged of that property. The item properties act on the
    // current item (menuItemCur) of the current group (menuCur). Those that
    // act through the cursors are not stored: they address whatever group and
    // item are current when set, and `form` holds what they changed (Qt
    // Designer's plugin leaves them out of .ui files).
    Q_PROPERTY(int menusMax READ menusMax WRITE setMenusMax NOTIFY menusMaxChanged)
    Q_PROPERTY(int menuCur READ menuCur WRITE setMenuCur NOTIFY menuCurChanged STORED false)
    Q_PROPERTY(int menuStartup READ menuStartup WRITE setMenuStartup NOTIFY menuStartupChanged)
    Q_PROPERTY(QString menuCaption READ menuCaption WRITE setMenuCaption NOTIFY menuCaptionChanged STORED false)
    Q_PROPERTY(int menuItemsMax READ menuItemsMax WRITE setMenuItemsMax NOTIFY menuItemsMaxChanged STORED false)
    Q_PROPERTY(int menuItemCur READ menuItemCur WRITE setMenuItemCur NOTIFY menuItemCurChanged STORED false)
    Q_PROPERTY(QString menuItemCaption READ menuItemCaption WRITE setMenuItemCaption NOTIFY menuItemCaptionChanged
                   STORED false)
    Q_PROPERTY(QString menuItemKey READ menuItemKey WRITE setMenuItemKey NOTIFY menuItemKeyChanged STORED false)
    Q_PROPERTY(QString menuItemTag READ menuItemTag WRITE setMenuItemTag NOTIFY menuItemTagChanged STORED false)
    Q_PROPERTY(QPixmap menuItemIcon READ menuItemIcon WRITE setMenuItemIcon NOTIFY menuItemIconChanged STORED false)
    Q_PROPERTY(QString menuItemPictureURL READ menuItemPictureURL WRITE setMenuItemPictureURL NOTIFY
                   menuItemPictureURLChanged STORED false)
    // The standard properties: stored in the form; the widget shows toolTipText
    // as its tool tip, the control applies none of them.
    Q_PROPERTY(QString toolTipText READ toolTipText WRITE setToolTipText NOTIFY toolTipTextChanged)
    Q_PROPERTY(int whatsThisHelpID READ whatsThisHelpID WRITE setWhatsThisHelpID NOTIFY whatsThisHelpIDChanged)
    Q_PROPERTY(int mousePointer READ mousePointer WRITE setMousePointer NOTIFY mousePointerChanged)
    Q_PROPERTY(bool clipControls READ clipControls WRITE setClipControls NOTIFY clipControlsChanged)
    // The control's Enabled (QWidget's own `enabled` is the widget's).
    Q_PROPERTY(bool controlEnabled READ controlEnabled WRITE setControlEnabled NOTIFY controlEnabledChanged)
    // How long a group switch or an item scroll takes on the screen, in
    // milliseconds (default 200); 0 shows the end picture at once.
    Q_PROPERTY(int animationDuration READ animationDuration WRITE setAnimationDuration)
    // The application's switch of pacing (the platform's may turn it off too).
    Q_PROPERTY(bool animationsEnabled READ animationsEnabled WRITE setAnimationsEnabled)
    // The hosted control's whole content: the form file's text of one control
    // (docs/form-format.md), pictures included. Declared last, so that uic's
    // code sets it after every other property, which cannot undo it then.
    Q_PROPERTY(QString form READ form WRITE setForm)

public:
    // An empty widget; the first property set, dispatch() or newControl creates the control.
    explicit StackletWidget(QWidget* parent = nullptr);
    // Releases the hosted control.
    ~StackletWidget() override;
    // Not copied: the widget owns its control.
    StackletWidget(const StackletWidget&) = delete;
    StackletWidget& operator=(const StackletWidget&) = delete;

    // Forms (<stacklet/Form.h>). loadForm hosts the form's first control of
    // the control's class at its stored size, with relative picture
    // addresses taken from the file's folder; saveForm writes the hosted
    // control as a form of one control, atomically. On failure they return
    // false and put the message (naming the file, and for a fault in the text
    // its line:column) in `error` when given; loadForm leaves the hosted
    // control as it was then. The warnings of the last load, one per picture
    // entry that could not be read, are in formWarnings().
    bool loadForm(const QString& file, QString* error = nullptr);
    bool saveForm(const QString& file, QString* error = nullptr);
    [[nodiscard]] QStringList formWarnings() const;
    // The `form` property. Reading gives what saveForm would write (an empty
    // text without a control). Setting loads the text's first control of the
    // control's class like loadForm, sized to the widget once the widget has
    // been given a size (by resize, setGeometry or a layout), to the stored
    // size before; relative picture addresses are taken from the base address.
    // A text that cannot be read leaves the hosted control as it was; its
    // message (naming the widget's object name and the text's line:column) is
    // then formWarnings() and goes to qWarning, as picture warnings do.
    // Setting the very text that made the hosted control again changes
    // nothing: uic's retranslateUi sets a translatable text again at every
    // change of language, and the control keeps what was done with it since.
    [[nodiscard]] QString form() const;
    void setForm(const QString& text);

    // Groups and items by index, as QToolBox has pages: indexes from 0 (the
    // control's numbers less one), written over the control's properties, so
    // that PropertyChanged, the pixels and the form are those of the same puts
    // made by hand; the steps between are not shown. A call that would go
    // beyond 6 groups or 10 items a group, or names no group or item,
    // changes nothing and returns -1 or false; it shows no message box. A
    // call on a widget without a control creates one first, as a property set
    // does. An index out of range for an insertion appends.
    // A new group has no items; returns its index.
    int addGroup(const QString& text);
    int insertGroup(int index, const QString& text);
    bool removeGroup(int index);
    [[nodiscard]] int groupCount() const;
    bool setGroupText(int index, const QString& text);
    [[nodiscard]] QString groupText(int index) const;
    // A null icon gives the item the control's default item icon; returns the
    // item's index.
    int addItem(int group, const QIcon& icon, const QString& text);
    int addItem(int group, const QString& text);
    int insertItem(int group, int index, const QIcon& icon, const QString& text);
    int insertItem(int group, int index, const QString& text);
    bool removeItem(int group, int index);
    // 0 for an index that names no group.
    [[nodiscard]] int itemCount(int group) const;
    bool setItemText(int group, int index, const QString& text);
    [[nodiscard]] QString itemText(int group, int index) const;
    // A null icon clears the item's icon.
    bool setItemIcon(int group, int index, const QIcon& icon);
    [[nodiscard]] QIcon itemIcon(int group, int index) const;
    bool setItemKey(int group, int index, const QString& key);
    [[nodiscard]] QString itemKey(int group, int index) const;
    bool setItemTag(int group, int index, const QString& tag);
    [[nodiscard]] QString itemTag(int group, int index) const;
    // The index of the current group's item shown at `pos` (widget pixels), or -1.
    [[nodiscard]] int itemAt(const QPoint& pos) const;
    // The current group's index, -1 when menuCur names no group.
    [[nodiscard]] int currentGroup() const;

    // A new control (Initialize, InitProperties), with the widget and the
    // control sized to `size`. The control hosted before is released first.
    // The class is created through the class registry when it is registered
    // there; the error says why it could not be created.
    Status newControl(QSize size);
    // A control of the record's class read from the record (Initialize,
    // ReadProperties), with the widget and the control sized to its size.
    Status loadControl(const FormControlRecord& record);
    // Releases the control and cancels its pending reads.
    void releaseControl();

    // The hosted control, or null.
    [[nodiscard]] Stacklet* control() const;
    // A reference for callers that must keep the control alive through a call.
    [[nodiscard]] std::shared_ptr<Stacklet> sharedControl() const;
    // The control's full late-bound interface (every member by name or
    // DISPID, as the type library lists them), for what the Qt properties
    // do not cover; creates a control when there is none.
    [[nodiscard]] Dispatch& dispatch();
    // The hosted control's name on the form: the loaded record's, or Stacklet1.
    [[nodiscard]] const std::string& controlName() const;
    // A copy of the control's drawing surface; null without a control.
    [[nodiscard]] QImage surfaceImage() const;

    // The answer to the control's probe, for controls created afterwards:
    // true stores pictures in forms, false their addresses (menuItemPictureURL).
    [[nodiscard]] bool storesPictures() const;
    // Sets the answer for controls created from now on.
    void setStoresPictures(bool stores);
    // The extender object through which the widget presents its control.
    [[nodiscard]] Dispatch* extender();

    // Where relative picture addresses are taken from: a loaded form's folder.
    void setBaseAddress(std::string base);
    // The hosted control's reads not yet delivered.
    [[nodiscard]] size_t pendingReads() const;

    // The hosted control's size.
    [[nodiscard]] QSize sizeHint() const override;

    // The system colours the control draws with. By default they follow the
    // widget's palette, through its changes at run time; an application may
    // install a built-in table by name (false for a name there is none of) or
    // its own table, and go back to the palette. A change draws the hosted
    // control again at once, without recreating it.
    [[nodiscard]] const SystemColors& colors() const;
    bool setColorTheme(std::string_view name);
    void setColors(const SystemColors& colors);
    void followPalette();
    [[nodiscard]] bool followsPalette() const;
    // By default captions are smooth wherever Qt draws the widget's font
    // smooth (the desktop's font anti-aliasing and the font's style
    // strategy), at every scale; the application may decide instead.
    [[nodiscard]] TextRendering textRendering() const;
    void setTextRendering(TextRendering rendering);

    // Device pixels per pixel the control draws at: by default the screen's
    // density (its devicePixelRatio rounded up, again after a move to another
    // screen); an application may choose 1 to 4 instead (a preview of another
    // screen), and 0 follows the screen again. Other values are clamped to
    // 0..4. A change draws the hosted control again at once; the control still
    // works in logical pixels, so sizes and mouse positions are unchanged, and
    // surfaceImage() holds the scale's device pixels. Qt fits the picture to
    // the widget's logical size on the screen.
    [[nodiscard]] int deviceScaleOverride() const;
    void setDeviceScaleOverride(int scale);
    // The scale the control draws at now (the override's, else the screen's).
    [[nodiscard]] int deviceScale() const;

    // An animation is shown in frames at most once per display refresh,
    // spread over this duration; 0, animations off, or a platform asking for
    // no motion shows its end at once.
    [[nodiscard]] int animationDuration() const;
    void setAnimationDuration(int milliseconds);
    [[nodiscard]] bool animationsEnabled() const;
    void setAnimationsEnabled(bool enabled);

    // The properties (see the Q_PROPERTYs above); without a control the
    // getters give 0, false, an empty text or a null pixmap.
    [[nodiscard]] int menusMax() const;
    void setMenusMax(int value);
    // The current group (from 1).
    [[nodiscard]] int menuCur() const;
    void setMenuCur(int value);
    // The group made current when a form is read.
    [[nodiscard]] int menuStartup() const;
    void setMenuStartup(int value);
    // The current group's caption.
    [[nodiscard]] QString menuCaption() const;
    void setMenuCaption(const QString& value);
    // The number of items of the current group, 0 to 10.
    [[nodiscard]] int menuItemsMax() const;
    void setMenuItemsMax(int value);
    // The current item of the current group.
    [[nodiscard]] int menuItemCur() const;
    void setMenuItemCur(int value);
    // The current item's caption.
    [[nodiscard]] QString menuItemCaption() const;
    void setMenuItemCaption(const QString& value);
    // The current item's key and tag: free text for the application.
    [[nodiscard]] QString menuItemKey() const;
    void setMenuItemKey(const QString& value);
    [[nodiscard]] QString menuItemTag() const;
    void setMenuItemTag(const QString& value);
    // The current item's icon; a null pixmap clears it.
    [[nodiscard]] QPixmap menuItemIcon() const;
    void setMenuItemIcon(const QPixmap& value);
    // Where the current item's icon is fetched from; setting it starts the download.
    [[nodiscard]] QString menuItemPictureURL() const;
    void setMenuItemPictureURL(const QString& value);
    // The standard properties, stored in the form: the tool tip (which the
    // widget shows as its own), the help context id, the mouse pointer,
    // ClipControls and the control's Enabled (never applied).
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
    // Shows the about box.
    void showAboutBox();
    // Makes group `index` current (menuCur = index + 1), sliding the headers
    // as a click on its header does; an index that names no group is ignored.
    void setCurrentGroup(int index);

signals:
    // The control's MenuItemClick, emitted while the control raises it; the
    // slots may change or replace the control.
    void menuItemClicked(int group, int item);
    // The same click by index: group - 1, item - 1, emitted just after it.
    void itemClicked(int groupIndex, int itemIndex);
    // The current group's index changed (-1: none), through any of the
    // control's puts or a header click; a load or an index call reports
    // where it ended, once.
    void currentGroupChanged(int index);
    // The control called PropertyChanged (with the control's property name);
    // the NOTIFY signal of a Qt property follows.
    void controlPropertyChanged(const QString& name);
    // A message box the control asked for (a range message) was closed.
    void messageShown();
    // The NOTIFY signals of the Qt properties of the same names.
    void menusMaxChanged();
    void menuCurChanged();
    void menuStartupChanged();
    void menuCaptionChanged();
    void menuItemsMaxChanged();
    void menuItemCurChanged();
    void menuItemCaptionChanged();
    void menuItemKeyChanged();
    void menuItemTagChanged();
    void menuItemIconChanged();
    void menuItemPictureURLChanged();
    void toolTipTextChanged();
    void whatsThisHelpIDChanged();
    void mousePointerChanged();
    void clipControlsChanged();
    void controlEnabledChanged();

protected:
    // QWidget's events: painting shows the control's surface, the rest reach
    // the control as its container passes them.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class StackletWidgetPrivate;
    const std::unique_ptr<StackletWidgetPrivate> d;
};

} // namespace stacklet
