#pragma once
// The GDI-like drawing calls the control makes on its picture boxes.
//
// A device context (HDC) draws on one surface, through an optional clipping
// rectangle. Every coordinate is a logical pixel; on a surface of device
// scale N each one covers N × N device pixels, so a copy, a fill or an edge
// ring of one pixel writes N device pixels across. Regions are rectangles, created and deleted by the caller as
// handles. Every call tolerates a null HDC by doing nothing and reporting
// failure, the way the control expects a box without a device context to behave.

#include "stacklet/Export.h"
#include "stacklet/platform/Color.h"
#include "stacklet/platform/Rect.h"
#include "stacklet/platform/Surface.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace stacklet {

// Drawing on a Surface, with the system colours to resolve (the GDI calls below take it as HDC).
class STACKLET_EXPORT DeviceContext {
public:
    // Draws on `surface`, which must outlive it, resolving system colours with
    // `colors` (not null, and valid while it draws).
    explicit DeviceContext(Surface& surface, const SystemColors* colors = &SystemColors::classic())
        : m_surface(&surface), m_colors(colors) {}

    // The surface drawn on.
    [[nodiscard]] Surface& surface() const { return *m_surface; }
    // The system colours drawing resolves; a new table must not be null and must
    // outlive its use.
    [[nodiscard]] const SystemColors& colors() const { return *m_colors; }
    void setColors(const SystemColors* colors) { m_colors = colors; }

    // The area drawing may touch, in logical pixels: the surface, cut by the
    // clipping region when one is selected.
    [[nodiscard]] Rect drawableArea() const;
    // The same area in the surface's device pixels.
    [[nodiscard]] Rect deviceDrawableArea() const { return m_surface->toDevice(drawableArea()); }
    // The clipping rectangle; nothing when drawing may cover the whole surface.
    [[nodiscard]] const std::optional<Rect>& clip() const { return m_clip; }
    void setClip(std::optional<Rect> clip) { m_clip = clip; }

    // Saved states for SaveDC/RestoreDC; each holds the clipping in force.
    [[nodiscard]] std::vector<std::optional<Rect>>& savedStates() { return m_saved; }

private:
    Surface* m_surface;
    const SystemColors* m_colors;
    std::optional<Rect> m_clip;
    std::vector<std::optional<Rect>> m_saved;
};

// A device context handle; null means none.
using HDC = DeviceContext*;

// A rectangular region (HRGN).
struct STACKLET_EXPORT RegionObject {
    // The region's area in pixels.
    Rect rect;
};
// A region handle, from CreateRectRgnIndirect.
using HRGN = RegionObject*;

// BitBlt's only raster operation: copy the source.
inline constexpr uint32_t SRCCOPY = 0x00CC0020;

// DrawEdge edges and flags.
// The outer or the inner ring, raised (lit at the top left) or sunken (lit at
// the bottom right).
inline constexpr uint32_t BDR_RAISEDOUTER = 0x0001;
inline constexpr uint32_t BDR_SUNKENOUTER = 0x0002;
inline constexpr uint32_t BDR_RAISEDINNER = 0x0004;
inline constexpr uint32_t BDR_SUNKENINNER = 0x0008;
// Both rings raised, or both sunken.
inline constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
// The sides DrawEdge draws; BF_RECT is all four.
inline constexpr uint32_t BF_LEFT = 0x0001;
inline constexpr uint32_t BF_TOP = 0x0002;
inline constexpr uint32_t BF_RIGHT = 0x0004;
inline constexpr uint32_t BF_BOTTOM = 0x0008;
inline constexpr uint32_t BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
// Fills the inside of the edge with button face as well.
inline constexpr uint32_t BF_MIDDLE = 0x0800;

// Copies a cx × cy block from (x1, y1) of hdcSrc to (x, y) of hdcDest.
// Only SRCCOPY is supported. Source and destination may be the same surface
// and overlap: the result is that of a copy through a temporary. Pixels whose
// source lies outside the source surface, or whose destination lies outside
// the destination's drawable area, are not written. Both surfaces must have
// the same device scale (false otherwise); the copy moves device rows.
STACKLET_EXPORT bool BitBlt(HDC hdcDest, int32_t x, int32_t y, int32_t cx, int32_t cy, HDC hdcSrc, int32_t x1,
                            int32_t y1, uint32_t rop);

// Draws a 3-D edge inside `rect` in system colours (outer and inner rings of
// one pixel each); BF_MIDDLE fills what lies inside the edge with button face.
STACKLET_EXPORT bool DrawEdge(HDC hdc, const Rect& rect, uint32_t edge, uint32_t flags);

// Pushes the clipping; returns the new depth (1 for the first save), 0 on failure.
STACKLET_EXPORT int32_t SaveDC(HDC hdc);
// Restores a saved state: a positive `saved` is a depth returned by SaveDC,
// a negative one counts back from the most recent (-1 = the last save).
STACKLET_EXPORT bool RestoreDC(HDC hdc, int32_t saved);

// A new region of `rect`, for the caller to free with DeleteObject; null when
// memory runs out.
STACKLET_EXPORT HRGN CreateRectRgnIndirect(const Rect& rect);
// The device context takes a copy of the region; a null region removes the clipping.
// Returns 0 on failure, 2 (a simple region) otherwise, 1 when the clipping was removed.
STACKLET_EXPORT int32_t SelectClipRgn(HDC hdc, HRGN region);
// Frees a region; false for a null one.
STACKLET_EXPORT bool DeleteObject(HRGN region);

} // namespace stacklet
