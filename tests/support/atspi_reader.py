#!/usr/bin/python3
# A screen reader's view of one program over AT-SPI, through pyatspi: what a test asks it to read
# or do, answered as JSON on stdout.
#   atspi_reader.py PID area                  the player's area and its controls
#   atspi_reader.py PID do NAME               the named control's first action
#   atspi_reader.py PID set NAME VALUE        the named slider's value
#   atspi_reader.py PID listen                after "ready", each event from the program, one a line
import json
import sys

import pyatspi
from gi.repository import GLib


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find(node, match):
    if match(node):
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            found = find(child, match)
            if found is not None:
                return found
    return None


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def area(app):
    # The player's area: the group that holds a slider named for the position.
    return find(app, lambda node: node.getRole() == pyatspi.ROLE_PANEL
                and any(child.name == "Позиция" for child in children(node)))


def describe(node):
    seen = {"name": node.name, "role": node.getRoleName(),
            "states": sorted(pyatspi.stateToString(s) for s in node.getState().getStates())}
    try:
        value = node.queryValue()
        seen.update(value=value.currentValue, minimum=value.minimumValue, maximum=value.maximumValue)
    except NotImplementedError:
        pass
    try:
        action = node.queryAction()
        seen["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    return seen


def control(app, name):
    found = area(app)
    return next((child for child in children(found) if child.name == name), None) if found else None


# Heard from the program with this pid, which may not have shown a window yet.
def listen(pid):
    def heard(event):
        source = event.source
        if source is None or source.get_process_id() != pid:
            return
        print(json.dumps({"type": event.type, "source": source.name, "detail": event.detail1}, ensure_ascii=False),
              flush=True)
    for kind in ("object:property-change:accessible-name", "object:property-change:accessible-description",
                 "object:property-change:accessible-value", "object:state-changed"):
        pyatspi.Registry.registerEventListener(heard, kind)

    def ready():
        print(json.dumps({"ready": True}), flush=True)
        return False
    GLib.idle_add(ready)
    pyatspi.Registry.start()


def answer(pid, command, arguments):
    app = application(pid)
    if app is None:
        return {"error": "no such application"}
    if command == "area":
        found = area(app)
        if found is None:
            return {"error": "no player area"}
        return {"name": found.name, "description": found.description, "role": found.getRoleName(),
                "controls": [describe(child) for child in children(found)]}
    node = control(app, arguments[0])
    if node is None:
        return {"error": "no control " + arguments[0]}
    if command == "do":
        return {"done": node.queryAction().doAction(0)}
    node.queryValue().currentValue = float(arguments[1])
    return {"done": True}


def main():
    pid, command, arguments = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    if command == "listen":
        listen(pid)
    else:
        print(json.dumps(answer(pid, command, arguments), ensure_ascii=False))


main()
