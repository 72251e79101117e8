#!/usr/bin/env python3
"""The .ui files of the Qt Designer test.

    qt-designer-ui.py write FORM.json OUT.ui
        a form of 300 x 400 holding a StackletWidget "menu" at 10, 10,
        120 x 300 whose `form` is FORM.json, not to translate, as a widget
        dropped from Designer's widget box has it
    qt-designer-ui.py check SAVED.ui FORM.json
        what Designer saved: `menu` keeps its geometry and `form` (still not
        to translate), no property that acts through the cursors; the form
        text is written to FORM.json for the caller to look into
    qt-designer-ui.py setup GENERATED.h
        uic's code sets `form` in setupUi, after the geometry, and not again
        in retranslateUi

Prints what is wrong and exits 1; exits 0 when all is as it should be.
"""

import json
import sys
import xml.etree.ElementTree as ElementTree
from xml.sax.saxutils import escape

CURSOR_PROPERTIES = {"menuCur", "menuCaption", "menuItemsMax", "menuItemCur", "menuItemCaption",
                     "menuItemKey", "menuItemTag", "menuItemIcon", "menuItemPictureURL"}

UI = """<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Start</class>
 <widget class="QWidget" name="Start">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>300</width><height>400</height></rect>
  </property>
  <widget class="stacklet::StackletWidget" name="menu">
   <property name="geometry">
    <rect><x>10</x><y>10</y><width>120</width><height>300</height></rect>
   </property>
   <property name="form">
    <string notr="true">{form}</string>
   </property>
  </widget>
 </widget>
 <customwidgets>
  <customwidget>
   <class>stacklet::StackletWidget</class>
   <extends>QWidget</extends>
   <header location="global">stacklet/qt/StackletWidget.h</header>
  </customwidget>
 </customwidgets>
 <resources/>
 <connections/>
</ui>
"""


def write(form_path, ui_path):
    with open(form_path, encoding="utf-8") as f:
        form = f.read()
    with open(ui_path, "w", encoding="utf-8") as f:
        f.write(UI.format(form=escape(form)))
    return 0


def check(ui_path, form_path):
    menu = ElementTree.parse(ui_path).getroot().find(".//widget[@name='menu']")
    if menu is None:
        print(f"{ui_path}: no widget menu")
        return 1
    properties = {p.get("name"): p for p in menu.findall("property")}
    wrong = []
    for needed in ("geometry", "form"):
        if needed not in properties:
            wrong.append(f"no {needed}")
    stored = sorted(CURSOR_PROPERTIES & properties.keys())
    if stored:
        wrong.append("cursor properties saved: " + ", ".join(stored))
    text = properties["form"].find("string") if "form" in properties else None
    if text is not None:
        if text.get("notr") != "true":
            wrong.append("form became translatable")
        try:
            json.loads(text.text or "")
        except ValueError as error:
            wrong.append(f"form is not JSON: {error}")
        with open(form_path, "w", encoding="utf-8") as f:
            f.write(text.text or "")
    if wrong:
        print(f"{ui_path}: " + "; ".join(wrong) + f" (properties: {', '.join(properties)})")
        return 1
    return 0


def setup(header_path):
    with open(header_path, encoding="utf-8") as f:
        code = f.read()
    setup_part, _, retranslate_part = code.partition("void retranslateUi(")
    geometry = setup_part.find("menu->setGeometry(")
    form = setup_part.find("menu->setForm(")
    wrong = []
    if form < 0:
        wrong.append("setupUi does not set form")
    elif geometry < 0 or form < geometry:
        wrong.append("setupUi sets form before the geometry")
    if "menu->setForm(" in retranslate_part:
        wrong.append("retranslateUi sets form again")
    if wrong:
        print(f"{header_path}: " + "; ".join(wrong))
        return 1
    return 0


def main():
    commands = {"write": (write, 2), "check": (check, 2), "setup": (setup, 1)}
    if len(sys.argv) < 2 or sys.argv[1] not in commands or len(sys.argv) != 2 + commands[sys.argv[1]][1]:
        print(__doc__)
        return 2
    command, _ = commands[sys.argv[1]]
    return command(*sys.argv[2:])


if __name__ == "__main__":
    sys.exit(main())
