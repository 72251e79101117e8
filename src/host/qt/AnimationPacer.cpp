#include "host/qt/AnimationPacer.h"

#include "host/qt/DeviceScale.h"
#include "stacklet/platform/PictureBox.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QWidget>

#include <cmath>

namespace stacklet {

namespace {

// Whether Qt's effect settings come from the desktop. On X11 and Wayland a
// platform theme reads them only inside a desktop session; without one
// (a bare X server, the offscreen platform) every effect reads as off,
// which says nothing about what the user wants.
bool desktopReportsEffects()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP");
#else
    return true;
#endif
}

bool platformAllowsMotion(const QWidget& widget)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 12, 0)
    if (QGuiApplication::styleHints()->accessibility()->motionPreference() == Qt::MotionPreference::ReducedMotion)
        return false;
#endif
    // UI_General is the desktop's master switch of interface animations; a
    // style that animates no widget asks for none either.
    if (desktopReportsEffects() && !QApplication::isEffectEnabled(Qt::UI_General))
        return false;
    return widget.style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, &widget) > 0;
}

} // namespace

AnimationPacer::AnimationPacer(QWidget& widget, std::function<Stacklet*()> hosted)
    : QObject(&widget), m_widget(widget), m_hosted(std::move(hosted))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AnimationPacer::tick);
}

void AnimationPacer::setDuration(int milliseconds)
{
    m_duration = std::max(milliseconds, 0);
    reset();
}

void AnimationPacer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    reset();
}

bool AnimationPacer::active() const
{
    return m_enabled && m_duration > 0 && platformAllowsMotion(m_widget);
}

int AnimationPacer::refreshInterval() const
{
    const QScreen* screen = m_widget.screen();
    const qreal hz = screen && screen->refreshRate() >= 1 ? screen->refreshRate() : 60;
    return int(std::ceil(1000.0 / hz));
}

bool AnimationPacer::takeStep(const Rect& area)
{
    Stacklet* control = m_hosted();
    if (!control || !active()) {
        m_mark.reset();
        return false;
    }
    if (!m_recorder) {
        // New drawing: what played before is over. The step's batch ends
        // when the call that draws it has returned to the event loop.
        fastForward();
        const auto frames = pacedFrameTimes(std::chrono::milliseconds(m_duration),
                                            std::chrono::milliseconds(refreshInterval()))
                                .size();
        m_recorder.emplace(frames);
        m_clock.start();
        QMetaObject::invokeMethod(this, &AnimationPacer::endRecording, Qt::QueuedConnection);
    }
    m_recorder->pass(control->picMenu().surface());
    m_damage += logicalRect(area, control->picMenu().surface().scale());
    return true;
}

void AnimationPacer::endRecording()
{
    if (!m_recorder)
        return;
    Stacklet* control = m_hosted();
    const std::optional<view::AnimationMark> before = m_mark;
    m_mark = control ? std::optional(view::animationMark(*control)) : std::nullopt;
    m_playback = std::move(*m_recorder);
    m_recorder.reset();
    if (!before || !m_mark || !view::animatedBetween(*before, *m_mark)) {
        m_widget.update(m_damage);
        m_damage = {};
        return;
    }
    m_damage = {};
    m_playing = true;
    m_shown = nullptr;
    m_presentedAt = -refreshInterval();
    m_shownIndex = 0;
    // Fine ticks: a frame goes out within a few milliseconds of its time.
    m_timer.start(TickInterval);
    tick();
}

void AnimationPacer::tick()
{
    const qint64 elapsed = m_clock.elapsed();
    // Frames are due at evenly spread times a refresh or more apart, the
    // last (the surface itself) at the duration; a late tick shows the
    // latest due frame, and never sooner than a refresh after the one before.
    const qint64 interval = refreshInterval();
    const qint64 frames = std::max<qint64>(m_duration / interval, 1);
    const qint64 due = std::min(elapsed * frames / m_duration, frames);
    if (due <= m_shownIndex || elapsed - m_presentedAt < interval)
        return;
    m_shownIndex = due;
    m_presentedAt = elapsed;
    if (due == frames) {
        fastForward();
        emit framePresented();
        emit finished();
        return;
    }
    const Surface* frame = m_playback.frameAt(double(due) / double(frames));
    if (frame && frame != m_shown) {
        m_shown = frame;
        m_widget.update();
        emit framePresented();
    }
}

void AnimationPacer::fastForward()
{
    if (!m_playing)
        return;
    m_timer.stop();
    m_playing = false;
    m_shown = nullptr;
    m_playback = PassRecorder{};
    m_widget.update();
}

void AnimationPacer::reset()
{
    fastForward();
    if (m_recorder) {
        // What was recorded was drawn on a surface since erased or replaced.
        m_recorder.reset();
        m_damage = {};
        m_widget.update();
    }
    Stacklet* control = m_hosted();
    m_mark = control ? std::optional(view::animationMark(*control)) : std::nullopt;
}

} // namespace stacklet
