#!/usr/bin/env python3
"""Doxygen's input filter for the public headers: they are commented in
plain // comments, as the rest of the code, and this reads those as
documentation. A comment on lines of its own documents what follows it; one
after code on the same line documents that line's member; the comment at the
top of a header (after #pragma once) documents the file.

A comment above a run of declarations with no blank line between them (a
getter and its setter, the fields of a point) documents each of them that
has no comment of its own: it is repeated before each of them, on the
declaration's own line so that no line moves. A comment after a forward
declaration is a note for the reader of the header, not documentation."""
import re
import sys

OWN_LINE = re.compile(r"^(\s*)//(?!/)( ?)(.*)$")
AFTER_CODE = re.compile(r"^(\s*[^\s/].*?[;,{}])(\s+)//(?!/) (.*)$")
ENUMERATOR = re.compile(r"^\s*\w+(\s*=[^,]*)?,")
# Lines that end a run: access specifiers, preprocessor lines, Qt's macros.
NOT_A_MEMBER = re.compile(r"^\s*(#|(public|protected|private)\b.*:\s*$|(signals|Q_SIGNALS)\s*:|Q_[A-Z_]+\b)")
# Declarations that are scopes of their own, never members of a run.
SCOPE = re.compile(r"^\s*(template\s*<[^>]*>\s*)?(class|struct|union|enum|namespace|extern)\b(?!.*\);)")
FORWARD = re.compile(r"^\s*(class|struct|enum(\s+class)?)\s+\w+(\s*:\s*\w+)?\s*;")


def code_of(line):
    """The line without a trailing // comment or string and character literals."""
    line = re.sub(r'"(\\.|[^"\\])*"|\'(\\.|[^\'\\])*\'', '""', line)
    return line.split("//", 1)[0]


def declaration_end(lines, start):
    """The index after the declaration that starts at lines[start], or None
    when no member declaration starts there."""
    line = lines[start]
    if not line.strip() or OWN_LINE.match(line) or NOT_A_MEMBER.match(line) or SCOPE.match(line):
        return None
    if line.lstrip().startswith("}"):
        return None
    depth = 0
    for index in range(start, len(lines)):
        if index > start and depth == 0 and SCOPE.match(lines[index]):
            return None  # the template line of a class
        code = code_of(lines[index])
        depth += code.count("{") - code.count("}") + code.count("(") - code.count(")")
        if depth < 0:
            return None
        ends = code.rstrip().endswith((";", "}")) or (index == start and ENUMERATOR.match(code))
        if depth == 0 and ends:
            return index + 1
        if index > start and depth == 0 and (not lines[index].strip() or OWN_LINE.match(lines[index])):
            return None
    return None


def shared_comments(lines):
    """{line index: comment text} for each declaration that shares the
    comment above the first one of its run and has no comment of its own."""
    shared = {}
    index = 0
    while index < len(lines):
        if not OWN_LINE.match(lines[index]):
            index += 1
            continue
        text = []
        while index < len(lines) and OWN_LINE.match(lines[index]):
            text.append(OWN_LINE.match(lines[index]).group(3).strip())
            index += 1
        comment = " ".join(part for part in text if part).replace("*/", "* /")
        start = index
        while start < len(lines):
            end = declaration_end(lines, start)
            if end is None:
                break
            if start != index and not any(AFTER_CODE.match(line) for line in lines[start:end]):
                shared[start] = comment
            start = end
        index = max(index, start)
    return shared


def filtered(lines):
    shared = shared_comments(lines)
    file_comment = None  # None: not reached yet; True: in it; False: done
    for number, line in enumerate(lines):
        if file_comment is None and line.startswith("#pragma once"):
            file_comment = True
            yield line
            continue
        own = OWN_LINE.match(line)
        if own:
            indent, space, text = own.groups()
            if file_comment:
                yield "/// @file\n"
                file_comment = False
            yield f"{indent}///{space}{text}\n"
            continue
        if file_comment:
            file_comment = False
        if number in shared:
            code = line.lstrip()
            line = f"{line[:len(line) - len(code)]}/** {shared[number]} */ {code}"
        after = AFTER_CODE.match(line)
        if after and not FORWARD.match(line):
            code, space, text = after.groups()
            line = f"{code}{space}///< {text}\n"
        yield line


with open(sys.argv[1], encoding="utf-8") as header:
    sys.stdout.writelines(filtered(header.readlines()))
