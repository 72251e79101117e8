#pragma once
// The end of a first-frame program: once the window's first paint has been
// flushed to the platform, print "first_frame_ns T rss_kib R" (T from
// CLOCK_MONOTONIC, the clock the benchmark took before the exec; R the
// resident memory then) and quit.
//
// The filter sees the top-level widget's first Paint event; the timer it
// starts runs once the event loop is back, after the whole window has been
// painted and its backing store flushed in that same pass.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace stacklet::bench {

class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget& window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first_frame_ns %lld rss_kib %ld\n",
                            static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec, residentKib());
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return false;
    }

private:
    // VmRSS of /proc/self/status.
    static long residentKib()
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0)
                return std::stol(line.substr(6));
        return 0;
    }

    bool m_seen{false};
};

} // namespace stacklet::bench
