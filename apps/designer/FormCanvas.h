#pragma once
// The form's surface in design mode: the controls at their places over a
// grid. A press on a control selects it (Ctrl or Shift+click adds it to the
// selection or takes it out; a drag from beside the controls selects those
// it touches) and a drag moves the selection (snapped to the grid); the
// arrow keys nudge it by a pixel (with Shift, by a grid step). One selected
// control is framed by resize handles, several by a frame each.
//
// Inside the selected control, a press on a header makes its group current
// and a press on an item makes it current, marked on a layer over the
// control (its surface is never drawn on); a double click on either edits
// its caption in place, a double click on an item's icon asks for a
// picture, and one elsewhere on the control for its property pages; F2
// edits the selected part's caption and Escape goes up a level. The
// control's current group and item are its own MenuCur and MenuItemCur,
// which the model keeps with each undoable change.
//
// In run mode the controls take the mouse themselves.
//
// Places and sizes are the form's own pixels whatever the zoom. Zoomed in,
// the canvas shows each control's drawing magnified pixel for pixel over the
// live controls (which keep their real size, so the control is never
// resized by a zoom); run mode shows the form at its real size, so that the
// mouse reaches the controls as it will in the application.

#include "ControlParts.h"
#include "DesignModel.h"

#include <QWidget>

#include <vector>

class QPainter;
class QRubberBand;

namespace stacklet {

class CaptionEditor;
class SelectionHandles;

// What of the selected control is selected: the control, its current group or its current item.
enum class CanvasPart { Control, Group, Item };

class FormCanvas final : public QWidget {
    Q_OBJECT

public:
    static constexpr int MinZoom = 100;
    static constexpr int MaxZoom = 400;

    explicit FormCanvas(QWidget* parent = nullptr);
    void setModel(DesignModel* model);

    // The selected control's id (the one last chosen, when there are
    // several: the grid and the outline show it), or -1.
    [[nodiscard]] int selected() const { return m_selected; }
    // Every selected control, in the order chosen.
    [[nodiscard]] const std::vector<int>& selection() const { return m_selection; }
    // Selects the control alone (none for -1), the control itself.
    void select(int id);
    // Selects `ids`, with `primary` (one of them, else the last) the selected one.
    void setSelection(std::vector<int> ids, int primary = -1);
    [[nodiscard]] CanvasPart part() const { return m_part; }
    // Makes the selected control's group (and item) current, and selects it.
    void selectGroup(int32_t group);
    void selectItem(int32_t group, int32_t item);
    // Selects the control itself again, its cursors as they are.
    void selectControlItself();
    // Edits the current group's or item's caption in place (the selected part's).
    void editCaption();
    [[nodiscard]] bool editingCaption() const;

    void setDesigning(bool designing);
    [[nodiscard]] bool designing() const { return m_designing; }
    // Where a new or pasted control goes: right of the rightmost one.
    [[nodiscard]] QPoint nextPlace() const;

    // In percent, clamped to MinZoom..MaxZoom.
    void setZoom(int percent);
    [[nodiscard]] int zoom() const { return m_zoom; }
    // The scale the canvas shows now, in percent: the zoom while designing, else 100.
    [[nodiscard]] int shownScale() const { return m_designing ? m_zoom : 100; }
    // A rectangle of the form in the canvas's pixels, at the shown scale.
    [[nodiscard]] QRect toView(const QRect& form) const;
    [[nodiscard]] QPoint toForm(QPoint view) const;
    // A rectangle of the control `id`'s pixels in the canvas's pixels.
    [[nodiscard]] QRect controlToView(int id, const QRect& local) const;

    // Draws the grid and the controls' drawings at the zoom (the zoomed layer's paint).
    void paintZoomed(QPainter& painter, const QRect& area) const;
    // Draws the selection's frames and the selected part's mark (the marks layer's paint).
    void paintMarks(QPainter& painter) const;

    [[nodiscard]] QSize sizeHint() const override;

signals:
    // The selected control changed (-1: none).
    void selectionChanged(int id);
    // The selected part or the selected control's current group or item changed.
    void partChanged();
    void propertiesRequested(int id);
    // A picture for the selected control's current item.
    void iconRequested(int id);
    void contextMenuRequested(QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void watchControls();
    void updateHandles();
    void growToControls();
    void paintGrid(QPainter& painter, const QRect& area) const;
    // The topmost control under `form` (form pixels), or -1.
    [[nodiscard]] int controlAt(QPoint form) const;
    [[nodiscard]] PartHit partAt(int id, QPoint form) const;
    // Selects what a press at `hit` of the selected control lands on.
    void selectHit(const PartHit& hit);
    void setPart(CanvasPart part);
    // Where the caption of the selected part is edited, in the canvas's pixels.
    [[nodiscard]] QRect captionPlace() const;
    void captionFinished(int step);
    void moveSelection(QPoint delta, bool nudge);
    void dragSelection(QPoint formPos);
    void finishBand(QPoint viewPos, bool adding);

    DesignModel* m_model{nullptr};
    SelectionHandles* m_handles{nullptr};
    QWidget* m_zoomed{nullptr};
    QWidget* m_marks{nullptr};
    CaptionEditor* m_editor{nullptr};
    QRubberBand* m_band{nullptr};
    int m_selected{-1};
    std::vector<int> m_selection;
    CanvasPart m_part{CanvasPart::Control};
    bool m_designing{true};
    int m_zoom{100};
    // A press on a control: where (form pixels), what of it, and the
    // selection's places then, which a drag moves once it is past the
    // drag distance.
    bool m_pressed{false};
    bool m_moving{false};
    QPoint m_pressAt;
    QPoint m_pressViewAt;
    PartHit m_pressedHit;
    int m_pressedControl{-1};
    // A press on a control already among several selected: a release without a drag selects it alone.
    bool m_collapseOnRelease{false};
    std::vector<std::pair<int, QRect>> m_moveStarts;
    // A drag from beside the controls: the band's corner (canvas pixels) and the selection before it.
    bool m_banding{false};
    QPoint m_bandFrom;
    std::vector<int> m_selectionBeforeBand;
    // The caption being edited: the control's part.
    int m_editedControl{-1};
    PartHit m_editedPart;
};

} // namespace stacklet
