#pragma once
// When the control's repaints run: the one place that decides it.
//
// A repaint asked for while nobody can see it drawn (the container reads
// pixels only through the control's views, the menu box is shown, no damage
// listener watches its surface, the control is not loading and shortcuts
// are allowed) is put off, and the repaints put off run later, in
// order, with the very model they were asked for:
//
//   - every entry of the control passes enter() before it does anything else
//     (its public members and container events, its boxes' events, the
//     views that give its pixels and its model to containers), and enter()
//     runs them unless the entry says otherwise:
//       Keeps     the entry's steps change nothing they read or draw over
//                 before they run or are covered (the item cursor put, an
//                 icon put, which changes cache cells only);
//       Discards  the entry erases the box and has everything painted again
//                 with the picture lost (an item caption put, a MenuItemsMax
//                 put that adds items and captions them): they are never
//                 drawn, only what they record besides pixels is (forgoPaint);
//   - a group caption put leaves a waiting slide put off, since a slide
//     prints no caption, and puts its own repaint behind it (slideWaiting);
//   - inside an entry, a step that changes the model after a repaint was
//     asked for runs it first (settle);
//   - after cache cells changed, requestCovering() puts one more repaint
//     behind the ones waiting: every repaint blits whole the cells it reads,
//     so the last one draws the new cells over whatever the others drew.
//
// Getters never paint, and the surfaces know nothing of this. A container
// reads pixels through the control's pixels() (or picMenu()), both entries.

#include <cstdint>
#include <memory>

namespace stacklet {

class Menus;
class PictureBox;

class PaintScheduler {
public:
    // What an entry does to the repaints put off before it.
    enum class Entry { Settles, Keeps, Discards };

    // The menu box and the flags that decide whether a repaint may wait; all
    // belong to the control and outlive the scheduler's use of them.
    PaintScheduler(const PictureBox& menuBox, const std::unique_ptr<Menus>& menus, const bool& loading)
        : m_menuBox(menuBox), m_menus(menus), m_loading(loading)
    {
    }

    // The guard every entry of the control passes first. With nothing put
    // off every entry finds nothing to do, which most do (every mouse move).
    void enter(Entry entry)
    {
        if (m_putOff != 0)
            enterWithPaintsPutOff(entry);
    }
    // A repaint of the shown menu box (the paint handler's Menus.Paint): put
    // off when it may wait, drawn now otherwise, always after those waiting.
    void requestPaint();
    // One more repaint behind those put off, after a change they do not read
    // or whose pixels this one draws whole again (cache cells, or a caption
    // behind a slide); with none waiting, a plain request.
    void requestCovering();
    // Runs the repaints put off now.
    void settle();
    // True when a repaint asked for now would be put off.
    [[nodiscard]] bool mayWait() const;
    // True when the one repaint waiting slides the headers of a group switch.
    [[nodiscard]] bool slideWaiting() const;
    // The control goes: nothing put off is drawn.
    void forget() { m_putOff = 0; }
    // The container reads pixels only through pixels() and picMenu(), after
    // each call (Stacklet::setRepaintsMayWait); until it says so, every
    // repaint is drawn at once.
    void setContainerReadsThroughViews(bool reads) { m_containerReadsThroughViews = reads; }

private:
    void enterWithPaintsPutOff(Entry entry);
    const PictureBox& m_menuBox;
    const std::unique_ptr<Menus>& m_menus;
    const bool& m_loading;
    bool m_containerReadsThroughViews{false};
    // Repaints asked for and not yet drawn; all of them run with one model.
    int32_t m_putOff{0};
};

} // namespace stacklet
