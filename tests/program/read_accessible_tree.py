#!/usr/bin/python3
"""Reads the running program over the AT-SPI bus as a screen reader does: the calibration prompt
(answered Cancel through its button's action), the main window, and the Setting dialog (opened
through the Setting button's action, its tabs walked with Ctrl+Tab and Ctrl+Shift+Tab typed on the
X server, then each tab pressed in turn). Every showing control, that is whatever can take the focus
or shows with no children, must have a role a user can work with and a name. Prints what it found
and each fault; the exit code is the number of faults (at most 100)."""
import subprocess
import sys
import time

import pyatspi

# Roles that say nothing about what an object is or does.
BARE_ROLES = {"filler", "panel", "unknown", "redundant object", "invalid", "window"}
# A container whose focus is on its named children.
PASSED_THROUGH = {"page tab list"}


def wait_for(find, what, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit(f"no {what} within {seconds} s")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name.lower() == "velunor":
            return app
    return None


def window_named(name):
    app = application()
    if app is None:
        return None
    for window in app:
        if window is not None and window.name == name and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def descendant(root, predicate):
    for child in root:
        if child is None:
            continue
        if predicate(child):
            return child
        found = descendant(child, predicate)
        if found is not None:
            return found
    return None


def press(root, name, role="push button"):
    target = wait_for(lambda: descendant(root, lambda o: o.name == name and o.getRoleName() == role),
                      f'{role} "{name}"')
    actions = target.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in ("Press", "press", "Toggle", "toggle"):
            actions.doAction(i)
            return
    sys.exit(f'{role} "{name}" offers no press action')


def selected_tab(root):
    tab = descendant(root, lambda o: o.getRoleName() == "page tab" and o.getState().contains(pyatspi.STATE_SELECTED))
    return tab.name if tab is not None else None


def keys_walk_tabs(setting):
    """Ctrl+Tab and Ctrl+Shift+Tab, typed on the X server, go forward and back through the tabs."""
    walk = []
    for keys in ("ctrl+Tab", "ctrl+Tab", "ctrl+shift+Tab", "ctrl+shift+Tab", "ctrl+shift+Tab"):
        subprocess.run(["xdotool", "key", keys], check=True)
        time.sleep(0.3)
        walk.append(selected_tab(setting))
    wanted = ["NTP Server", "Language", "NTP Server", "Timezone", "Adjust Hands"]
    return [] if walk == wanted else [f"keys walked the tabs {walk}, not {wanted}"]


def controls(root, path=""):
    """Every showing object that is a control: focusable, or a leaf."""
    for index, child in enumerate(root):
        if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        where = f"{path}/{index}:{child.getRoleName()}:{child.name}"
        focusable = child.getState().contains(pyatspi.STATE_FOCUSABLE)
        if child.getRoleName() not in PASSED_THROUGH and (focusable or child.childCount == 0):
            yield where, child
        yield from controls(child, where)


class Census:
    def __init__(self):
        self.seen = {}
        self.faults = []

    def read(self, window, label):
        for where, control in controls(window, label):
            key = (label, where)
            if key in self.seen:
                continue
            self.seen[key] = control
            role = control.getRoleName()
            if role in BARE_ROLES:
                self.faults.append(f"non-interactive role: {where}")
            if not control.name.strip():
                self.faults.append(f"no name: {where}")

    def report(self):
        unnamed = sum(1 for f in self.faults if f.startswith("no name"))
        bare = sum(1 for f in self.faults if f.startswith("non-interactive"))
        print(f"{len(self.seen)} showing controls, {unnamed} without a name, {bare} with a non-interactive role")
        for fault in self.faults:
            print("  " + fault)
        return min(len(self.faults), 100)


def main():
    census = Census()
    # The prompt opens once the update has given up on its silent server.
    prompt = wait_for(lambda: window_named("Prompt"), "calibration prompt", seconds=60)
    census.read(prompt, "prompt")
    press(prompt, "Cancel")

    main_window = wait_for(lambda: window_named("ORVEL"), "main window")
    census.read(main_window, "main")
    press(main_window, "Setting")
    setting = wait_for(lambda: window_named("Setting"), "Setting dialog")
    census.faults += keys_walk_tabs(setting)
    for tab in ("Timezone", "NTP Server", "Language", "Adjust Hands"):
        press(setting, tab, role="page tab")
        time.sleep(0.3)
        census.read(setting, "setting")
    press(setting, "Timezone", role="page tab")
    time.sleep(0.3)
    press(setting, "Cancel")
    return census.report()


if __name__ == "__main__":
    sys.exit(main())
