#!/usr/bin/env python3
"""Checks what the shared libraries export, as a program that links them sees
it (nm -D --defined-only, demangled):

- libstacklet.so exports the API of its headers and its in-process server's
  four C entry points: at most MAX_EXPORTS symbols, none of an internal class,
  and of the internals only the few the containers and programs of the same
  release call (STACKLET_INTERNAL_EXPORT);
- libstacklet-qt.so exports the widget's class, none of the container's
  insides;
- no other file given (libstacklet-qt.so, programs, plugins) holds a copy of
  the code libstacklet.so exports: a program runs either on the shared
  library or on the archives, never on both.

    check-exports.py LIBDIR [FILE...]
"""
import pathlib
import re
import subprocess
import sys

MAX_EXPORTS = 300
ENTRY_POINTS = {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"}
# The internals that are exported on purpose (src/platform/InternalExport.h).
INTERNAL = {
    "stacklet::StackletPrivate::settle() const",
    "stacklet::nextCodePoint(std::basic_string_view<char, std::char_traits<char> >, unsigned long&)",
    "stacklet::shownText[abi:cxx11](std::basic_string_view<char, std::char_traits<char> >)",
    "stacklet::printableLine[abi:cxx11](std::basic_string_view<char, std::char_traits<char> >)",
    "stacklet::replaceFileAtomically(std::__cxx11::basic_string<char, std::char_traits<char>, "
    "std::allocator<char> > const&, std::basic_string_view<char, std::char_traits<char> >)",
}
# Classes and namespaces that live inside the libraries.
CONTROL_INSIDE = [
    "Menus", "Shelf", "MenuItems", "MenuItem", "Arrow", "ImageCache", "BandCopies", "StackletPrivate",
    "FormSax", "DownloadWorker", "CurlTransfer", "FontFace", "FontLibrary", "CoverageMask", "MouseRouting",
    "Deferral", "PixelMemory", "nlohmann",
]
QT_INSIDE = [
    "StackletWidgetPrivate", "AnimationPacer", "KeyboardFocus", "PropertyPageFrame", "PageView", "StackletAccessible",
    "ContainerExtender", "ControlReads", "KeyboardNavigation", "PassRecorder", "view",
]


def exported(path):
    """The demangled names of the symbols `path` defines in its dynamic table."""
    out = subprocess.run(["nm", "-D", "--defined-only", "-C", str(path)], check=True, capture_output=True,
                         text=True).stdout
    return [line.split(" ", 2)[2] for line in out.splitlines() if line.count(" ") >= 2]


def strong_code(path, dynamic):
    """The mangled names of the functions and data `path` defines itself (not weak)."""
    args = ["nm", "--defined-only"] + (["-D"] if dynamic else []) + [str(path)]
    out = subprocess.run(args, capture_output=True, text=True).stdout
    return {p[2] for p in (line.split(" ", 2) for line in out.splitlines()) if len(p) == 3 and p[1] in "TDBR"}


def inside(names, symbol):
    """The inside names `symbol` names as stacklet::NAME (or NAME:: for a namespace)."""
    found = []
    for name in names:
        if re.search(rf"\b(stacklet::)?{name}::", symbol) or re.search(rf"\bstacklet::{name}\b", symbol):
            found.append(name)
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    libdir = pathlib.Path(sys.argv[1])
    failures = []

    core = libdir / "libstacklet.so.2"
    symbols = exported(core)
    if len(symbols) > MAX_EXPORTS:
        failures.append(f"{core.name} exports {len(symbols)} symbols, more than {MAX_EXPORTS}")
    missing = ENTRY_POINTS - set(symbols)
    if missing:
        failures.append(f"{core.name} does not export {', '.join(sorted(missing))}")
    for symbol in symbols:
        if symbol in INTERNAL:
            continue
        names = inside(CONTROL_INSIDE, symbol)
        if names:
            failures.append(f"{core.name} exports {symbol} (inside: {', '.join(names)})")
    absent = INTERNAL - set(symbols)
    if absent:
        failures.append(f"{core.name} no longer exports {', '.join(sorted(absent))}: take it off the list")
    print(f"{core.name}: {len(symbols)} symbols exported")

    widget = libdir / "libstacklet-qt.so.2"
    if widget.exists():
        qt_symbols = exported(widget)
        for symbol in qt_symbols:
            names = inside(QT_INSIDE + CONTROL_INSIDE, symbol)
            if names:
                failures.append(f"{widget.name} exports {symbol} (inside: {', '.join(names)})")
        print(f"{widget.name}: {len(qt_symbols)} symbols exported")

    # A second copy of the library's code: a file on libstacklet.so that also
    # defines what it exports.
    shared = strong_code(core, dynamic=True)
    for other in ([widget] if widget.exists() else []) + [pathlib.Path(p) for p in sys.argv[2:]]:
        copies = shared & (strong_code(other, dynamic=False) | strong_code(other, dynamic=True))
        if copies:
            sample = subprocess.run(["c++filt"], input="\n".join(sorted(copies)[:3]), capture_output=True,
                                    text=True).stdout.split("\n")
            failures.append(f"{other.name} holds {len(copies)} symbols of {core.name}'s code, e.g. {sample[0]}")

    for failure in failures:
        print("check-exports: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
