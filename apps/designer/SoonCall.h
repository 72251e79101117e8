#pragma once
// A call made once from the event loop however often it is asked for before
// then: several changes in a row (a put that reports three properties, a
// selection and its part) read the model once.

#include <QObject>
#include <QTimer>

#include <functional>

namespace stacklet {

class SoonCall {
public:
    // `owner` outlives no call: a call still queued when it is gone is dropped.
    SoonCall(QObject* owner, std::function<void()> call) : m_owner(owner), m_call(std::move(call)) {}

    void request()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, m_owner, [this] {
            m_pending = false;
            m_call();
        });
    }

private:
    QObject* m_owner;
    std::function<void()> m_call;
    bool m_pending{false};
};

} // namespace stacklet
