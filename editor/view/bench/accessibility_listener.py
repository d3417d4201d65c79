"""Listens to the object events a screen reader follows, so that the programs on the
accessibility bus send them (a bridge sends only the events someone listens to)."""
import pyatspi

EVENTS = ["object:children-changed", "object:state-changed", "object:property-change",
          "object:text-changed", "object:selection-changed", "object:active-descendant-changed",
          "object:bounds-changed", "object:visible-data-changed", "focus:", "window:"]


def heard(event):
    # A screen reader reads the source of what changed: its name and role.
    try:
        event.source.name, event.source.getRoleName()
    except Exception:
        pass


pyatspi.Registry.registerEventListener(heard, *EVENTS)
pyatspi.Registry.start()
