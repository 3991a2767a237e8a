#!/usr/bin/python3
"""An independent MODBUS slave for the interoperability tests, built on pymodbus.

Usage: modbus_slave.py rtu|ascii PTY_LINK

Creates a pseudo-terminal, makes PTY_LINK a symbolic link to its device, and answers on it as
stations 1 and 3; every other station stays silent. Holding registers 0..699 start at
(register * 100) mod 65536 on station 1 and (register * 100 + 3) mod 65536 on station 3.
Prints "READY <device>" once it serves. Exits when its standard input closes, so it never
outlives the test that started it. Exits with 3 after "SKIP ..." when pymodbus is missing.

Only pymodbus' framers, request decoder and data store are used: its serial server needs
pyserial-asyncio, which the Debian package merely recommends.
"""

import os
import select
import sys
import tty

try:
    from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
    from pymodbus.factory import ServerDecoder
    from pymodbus.framer.ascii_framer import ModbusAsciiFramer
    from pymodbus.framer.rtu_framer import ModbusRtuFramer
except ImportError as error:
    print(f"SKIP python3-pymodbus is not usable: {error}", flush=True)
    sys.exit(3)

STATIONS = {1: 0, 3: 3}  # station -> offset added to every initial register value
REGISTER_COUNT = 700


def make_context():
    slaves = {}
    for station, offset in STATIONS.items():
        values = [(register * 100 + offset) % 65536 for register in range(REGISTER_COUNT)]
        # zero_mode: request address N is register N, not N + 1.
        slaves[station] = ModbusSlaveContext(hr=ModbusSequentialDataBlock(0, values), zero_mode=True)
    return ModbusServerContext(slaves=slaves, single=False)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("rtu", "ascii"):
        print("usage: modbus_slave.py rtu|ascii PTY_LINK", file=sys.stderr)
        return 2
    framer_class = ModbusRtuFramer if sys.argv[1] == "rtu" else ModbusAsciiFramer
    link = sys.argv[2]

    master, slave = os.openpty()
    # Raw and without echo before the other end opens it; this end keeps the device open so that
    # the master never sees a hang-up between two opens of the test.
    tty.setraw(slave)
    device = os.ttyname(slave)
    if os.path.lexists(link):
        os.unlink(link)
    os.symlink(device, link)

    context = make_context()
    framer = framer_class(ServerDecoder(), client=None)
    units = list(STATIONS)

    def answer(request):
        response = request.execute(context[request.unit_id])
        response.unit_id = request.unit_id
        response.transaction_id = request.transaction_id
        os.write(master, framer.buildPacket(response))

    print(f"READY {device}", flush=True)
    try:
        while True:
            readable, _, _ = select.select([master, sys.stdin], [], [])
            if sys.stdin in readable and not sys.stdin.buffer.read1(4096):
                return 0
            if master in readable:
                try:
                    framer.processIncomingPacket(os.read(master, 4096), answer, unit=units, single=False)
                except Exception as error:  # a frame pymodbus cannot decode: drop it, as its server does
                    print(f"dropped a frame: {error}", file=sys.stderr, flush=True)
                    framer.resetFrame()
    finally:
        os.unlink(link)


if __name__ == "__main__":
    sys.exit(main())
