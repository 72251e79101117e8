#pragma once
// The forms opened or saved last, newest first, kept in the user's settings.

#include <QStringList>

namespace stacklet {

class RecentFiles {
public:
    static constexpr int Max = 8;

    [[nodiscard]] static QStringList list();
    static void add(const QString& path);
    static void remove(const QString& path);
};

} // namespace stacklet
