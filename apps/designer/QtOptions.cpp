/*
 * Drops Qt's own options from a command line by comparing each dashed argument with two fixed
 * lists of names. withoutQtOptions walks the arguments once and asks among about the bare name.
 * What neither list knows stays, unchanged and in order, so that the designer's parser can still
 * refuse it.
 */
#include "QtOptions.h"

#include <QString>

#include <array>
#include <string_view>

namespace stacklet {

namespace {

// QGuiApplication's and QApplication's options (one or two leading dashes),
// those taking a value first.
constexpr std::array<std::string_view, 20> ValueOptions{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "title",
    "name", "visual", "ncols", "cmap", "fn", "font"};
constexpr std::array<std::string_view, 6> FlagOptions{"reverse", "widgetcount", "nograb", "dograb", "sync",
                                                      "testability"};

template <size_t N>
bool among(const std::array<std::string_view, N>& names, const QString& name)
{
    for (const std::string_view known : names)
        if (name == QLatin1String(known.data(), qsizetype(known.size())))
            return true;
    return false;
}

} // namespace

QStringList withoutQtOptions(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The program's name stays even if it starts with a dash.
        if (i == 0 || !argument.startsWith(QLatin1Char('-'))) {
            kept << argument;
            continue;
        }
        QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        // "--style=x" gives the name "style" and carries its value; "-style x" does not, so the
        // next argument is dropped with it.
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        const bool valueAttached = equals >= 0;
        if (valueAttached)
            name.truncate(equals);
        if (among(ValueOptions, name)) {
            if (!valueAttached)
                ++i; // its value
        } else if (!among(FlagOptions, name) || valueAttached) {
            // A flag with a value attached, such as "-reverse=1", is kept too.
            kept << argument;
        }
    }
    return kept;
}

} // namespace stacklet
