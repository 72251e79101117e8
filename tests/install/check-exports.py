#!/usr/bin/env python3
"""Checks what the shared libraries export, as a program that links them sees
it (nm -D --defined-only, demangled):

- libstacklet.so exports the API of its headers and its in-process server's
  four C entry points: at most MAX_EXPORTS symbols, none of an internal class
  or function;
- libstacklet-qt.so, libstacklet-quick.so and libstacklet-headless.so export
  their own API class and nothing of stacklet:: but the types of
  libstacklet.so's headers that their code instantiates; libstacklet-qt.so
  also the one internal class Qt Designer's plugin of the same release uses
  (STACKLET_INTERNAL_EXPORT);
- no other file given (the containers' libraries, programs, plugins) holds a
  copy of the code a library of ours that it loads exports: a program runs
  either on a shared library or on the archives, never on both; and each
  file given after --archives loads none of our shared libraries.

    check-exports.py LIBDIR [FILE...] [--archives FILE...]
"""
import pathlib
import re
import subprocess
import sys

MAX_EXPORTS = 300
ENTRY_POINTS = {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"}
# The internal exported on purpose, by name (STACKLET_INTERNAL_EXPORT): the
# property page frame Qt Designer's plugin of the same release opens
# (docs/versioning.md says why it stays).
QT_INTERNAL = ["PropertyPageFrame"]
# Classes, namespaces and functions that live inside the libraries (the
# helpers each program links a copy of among them).
CONTROL_INSIDE = [
    "Menus", "Shelf", "MenuItems", "MenuItem", "Arrow", "ImageCache", "BandCopies", "StackletPrivate",
    "FormSax", "DownloadWorker", "CurlTransfer", "FontFace", "FontLibrary", "CoverageMask", "MouseRouting",
    "Deferral", "PixelMemory", "nlohmann", "AtomicFileWriter", "replaceFileAtomically", "nextCodePoint",
    "shownText", "printableLine",
]
# Of the containers' own API and what both Qt containers share.
HOSTING_INSIDE = [
    "ContainerExtender", "ControlReads", "KeyboardNavigation", "PassRecorder", "view", "menuContentOf",
    "defaultItemIconOf", "groupContentOf", "writeMenuContent", "AnimationPacer", "KeyboardFocus",
    "MenuAccessibleParts", "HostedControl", "QtControlSite", "isQtResource", "loadQtPicture",
]
QT_INSIDE = ["StackletWidgetPrivate", "PageView", "StackletAccessible", "WidgetSite", "toQImage"]
QUICK_INSIDE = ["StackletMenuPrivate", "ItemView", "MenuSite", "FormSource", "QuickPalette", "StackletMenuAccessible"]
HEADLESS_INSIDE = ["HeadlessHostPrivate", "HeadlessContainer", "HeadlessPacing", "HeadlessScreen", "HeadlessPages"]
# What of stacklet:: a container's library may export besides its own class:
# the types of libstacklet.so's headers its code instantiates (their type
# information, inline constants, standard templates on them).
CONTROL_TYPES = {
    "Stacklet", "Dispatch", "ControlSite", "Screen", "typelib", "ControlClassName", "FormControlRecord", "PageNames",
    "SystemColors", "TextRendering", "KeyModifier", "MouseAction", "MouseButton",
}


def exported(path):
    """The demangled names of the symbols `path` defines in its dynamic table."""
    out = subprocess.run(["nm", "-D", "--defined-only", "-C", str(path)], check=True, capture_output=True,
                         text=True).stdout
    return [line.split(" ", 2)[2] for line in out.splitlines() if line.count(" ") >= 2]


# What the linker defines in every shared object: the ends of its sections.
LINKER_SYMBOLS = {"__bss_start", "_edata", "_end"}


def strong_code(path, dynamic):
    """The mangled names of the functions and data `path` defines itself (not weak)."""
    args = ["nm", "--defined-only"] + (["-D"] if dynamic else []) + [str(path)]
    out = subprocess.run(args, capture_output=True, text=True).stdout
    return {p[2] for p in (line.split(" ", 2) for line in out.splitlines())
            if len(p) == 3 and p[1] in "TDBR" and p[2] not in LINKER_SYMBOLS}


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


def check_api(library, symbols, api_names, internal_names, failures):
    """Every stacklet:: name `symbols` mention is the library's API, a type of libstacklet.so or an internal on
    purpose."""
    allowed = api_names | CONTROL_TYPES | set(internal_names)
    for symbol in symbols:
        others = sorted(set(re.findall(r"\bstacklet::(\w+)", symbol)) - allowed)
        if others:
            failures.append(f"{library} exports {symbol} (not its API: {', '.join(others)})")


def needed(path):
    """The shared libraries `path` names as needed (their SONAMEs)."""
    out = subprocess.run(["readelf", "-d", str(path)], check=True, capture_output=True, text=True).stdout
    return set(re.findall(r"\(NEEDED\)\s+Shared library: \[([^]]+)\]", out))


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
    args = sys.argv[1:]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    libdir = pathlib.Path(args[0])
    files = args[1:]
    on_archives = []
    if "--archives" in files:
        at = files.index("--archives")
        files, on_archives = files[:at], files[at + 1:]
    failures = []

    core = libdir / "libstacklet.so.2"
    symbols = exported(core)
    if len(symbols) > MAX_EXPORTS:
        failures.append(f"{core.name} exports {len(symbols)} symbols, more than {MAX_EXPORTS}")
    missing = ENTRY_POINTS - set(symbols)
    if missing:
        failures.append(f"{core.name} does not export {', '.join(sorted(missing))}")
    check_set(core.name, symbols, CONTROL_INSIDE, [], failures)
    print(f"{core.name}: {len(symbols)} symbols exported")

    # The containers' libraries; the Qt ones are there when Qt was built.
    containers = [
        ("libstacklet-qt.so.2", {"StackletWidget"}, QT_INSIDE, QT_INTERNAL, False),
        ("libstacklet-quick.so.2", {"StackletMenu"}, QUICK_INSIDE, [], False),
        ("libstacklet-headless.so.2", {"HeadlessHost"}, HEADLESS_INSIDE, [], True),
    ]
    libraries = [core]
    for name, api, inside_names, internal_names, required in containers:
        library = libdir / name
        if not library.exists() and not required:
            continue
        library_symbols = exported(library)
        check_set(name, library_symbols, inside_names + HOSTING_INSIDE + CONTROL_INSIDE, internal_names, failures)
        check_api(name, library_symbols, api, internal_names, failures)
        print(f"{name}: {len(library_symbols)} symbols exported")
        libraries.append(library)

    # A second copy of a library's code: a file that loads the library and
    # also defines what it exports.
    shared = {library.name: strong_code(library, dynamic=True) for library in libraries}
    for other in libraries[1:] + [pathlib.Path(p) for p in files]:
        loads = needed(other)
        for library in libraries:
            if library.name not in loads:
                continue
            copies = shared[library.name] & (strong_code(other, dynamic=False) | strong_code(other, dynamic=True))
            if copies:
                sample = subprocess.run(["c++filt"], input="\n".join(sorted(copies)[:3]), capture_output=True,
                                        text=True).stdout.split("\n")
                failures.append(f"{other.name} holds {len(copies)} symbols of {library.name}'s code, e.g. {sample[0]}")
    # The programs on the archives hold the code: they must load none of it.
    for path in (pathlib.Path(p) for p in on_archives):
        loaded = sorted(needed(path) & {library.name for library in libraries})
        if loaded:
            failures.append(f"{path.name} links the archives and loads {', '.join(loaded)} too")

    for failure in failures:
        print("check-exports: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
