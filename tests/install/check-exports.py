#!/usr/bin/env python3
"""Checks what the shared libraries export, as a program that links them sees
it (nm -D --defined-only, demangled):

- libstacklet.so exports the API of its headers and its in-process server's
  four C entry points: at most MAX_EXPORTS symbols, none of an internal class,
  and of the internals only the few the containers and programs of the same
  release call (STACKLET_INTERNAL_EXPORT);
- libstacklet-qt.so exports the widget's class, none of the container's
  insides; libstacklet-headless.so the headless host's class, none of the
  container it holds;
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
# The internals exported on purpose, by name (STACKLET_INTERNAL_EXPORT):
# what the containers, programs and plugin of the same release call.
INTERNAL = ["StackletPrivate::shownMenus", "StackletPrivate::picCache", "AtomicFileWriter", "nextCodePoint",
            "shownText", "printableLine", "replaceFileAtomically"]
QT_INTERNAL = ["PropertyPageFrame", "toQImage", "isQtResource", "loadQtPicture", "menuContentOf", "defaultItemIconOf",
               "groupContentOf", "writeMenuContent"]
# Classes and namespaces that live inside the libraries.
CONTROL_INSIDE = [
    "Menus", "Shelf", "MenuItems", "MenuItem", "Arrow", "ImageCache", "BandCopies", "StackletPrivate",
    "FormSax", "DownloadWorker", "CurlTransfer", "FontFace", "FontLibrary", "CoverageMask", "MouseRouting",
    "Deferral", "PixelMemory", "nlohmann",
]
QT_INSIDE = [
    "StackletWidgetPrivate", "AnimationPacer", "KeyboardFocus", "PageView", "StackletAccessible", "WidgetSite",
    "ContainerExtender", "ControlReads", "KeyboardNavigation", "PassRecorder", "view",
]
HEADLESS_INSIDE = ["HeadlessHostPrivate", "HeadlessContainer", "HeadlessPacing", "HeadlessScreen", "HeadlessPages"]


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


def internal(names, symbol):
    """The name of `names` that `symbol` defines (stacklet::NAME followed by :: or (), or None."""
    for name in names:
        if re.match(rf"^(\S+ )?stacklet::{name}(::|\(|\[|$)", symbol):
            return name
    return None


def inside(names, symbol):
    """The inside names `symbol` names as stacklet::NAME (or NAME:: for a namespace)."""
    found = []
    for name in names:
        if re.search(rf"\b(stacklet::)?{name}::", symbol) or re.search(rf"\bstacklet::{name}\b", symbol):
            found.append(name)
    return found


def check_set(library, symbols, inside_names, internal_names, failures):
    """No symbol names an inside class but the internals exported on purpose, which are all there."""
    seen = set()
    for symbol in symbols:
        name = internal(internal_names, symbol)
        if name:
            seen.add(name)
            continue
        names = inside(inside_names, symbol)
        if names:
            failures.append(f"{library} exports {symbol} (inside: {', '.join(names)})")
    for name in internal_names:
        if name not in seen:
            failures.append(f"{library} no longer exports {name}: take it off the list")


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
    check_set(core.name, symbols, CONTROL_INSIDE, INTERNAL, failures)
    print(f"{core.name}: {len(symbols)} symbols exported")

    widget = libdir / "libstacklet-qt.so.2"
    if widget.exists():
        qt_symbols = exported(widget)
        check_set(widget.name, qt_symbols, QT_INSIDE + CONTROL_INSIDE, QT_INTERNAL, failures)
        print(f"{widget.name}: {len(qt_symbols)} symbols exported")

    headless = libdir / "libstacklet-headless.so.2"
    headless_symbols = exported(headless)
    check_set(headless.name, headless_symbols, HEADLESS_INSIDE + QT_INSIDE + CONTROL_INSIDE, [], failures)
    print(f"{headless.name}: {len(headless_symbols)} symbols exported")

    # A second copy of the library's code: a file on libstacklet.so that also
    # defines what it exports.
    shared = strong_code(core, dynamic=True)
    for other in ([widget] if widget.exists() else []) + [headless] + [pathlib.Path(p) for p in sys.argv[2:]]:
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
