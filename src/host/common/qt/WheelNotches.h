#pragma once
// Wheel turns as whole notches. A notch is 120 eighths of a degree, what one
// click of a classic wheel reports; high-resolution wheels and touchpads
// report fractions of it, which add up until they make a whole notch.

class QWheelEvent;

namespace stacklet {

class WheelNotches {
public:
    static constexpr int Notch = 120;

    // The whole notches `event` completes: positive away from the user
    // (towards the top of the list), negative towards.
    int take(const QWheelEvent& event);
    // Forgets a part turned so far.
    void clear() { m_rest = 0; }

private:
    int m_rest{0};
};

} // namespace stacklet
