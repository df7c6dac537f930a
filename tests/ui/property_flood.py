#!/usr/bin/python3
# A client that floods the player's MPRIS object with property reads, each sent with
# NO_REPLY_EXPECTED (dbus-python's ignore_reply leaves that flag off: the player then answered every
# read into a client that never read them, the bus refused calls past its 50 000 pending replies,
# and sending stalled), then one call to MARK_PATH's Mark on the same connection, which the bus
# delivers after all of them.
# Usage: property_flood.py ADDRESS NAME COUNT MARK_PATH
# Prints "sent" once every call has gone to the bus.
import sys

import dbus
import dbus.lowlevel

address, name, count, mark_path = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
bus = dbus.bus.BusConnection(address)


def send(path, interface, method, *arguments):
    call = dbus.lowlevel.MethodCallMessage(name, path, interface, method)
    for argument in arguments:
        call.append(argument, signature="s")
    call.set_no_reply(True)
    call.set_auto_start(False)
    bus.send_message(call)


for _ in range(count):
    send("/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties", "GetAll", "org.mpris.MediaPlayer2.Player")
send(mark_path, "org.kavrel.test.FloodMark", "Mark")
bus.flush()
print("sent", flush=True)
