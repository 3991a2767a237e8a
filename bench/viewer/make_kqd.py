#!/usr/bin/env python3
"""Writes a data file as the monitor's recorder does: date, time, SV, PV, OUT1, OUT2, TAB-separated, CR LF.

Usage: make_kqd.py FILE RECORDS   (one record a second from 2024-03-01 00:00:00)
"""
import datetime
import math
import sys


def main():
    path, records = sys.argv[1], int(sys.argv[2])
    start = datetime.date(2024, 3, 1)
    times = ["%02d:%02d:%02d" % (s // 3600, s // 60 % 60, s % 60) for s in range(86400)]
    with open(path, "wb") as out:
        lines = []
        for i in range(records):
            day, second = divmod(i, 86400)
            pv = 250.0 + 20.0 * math.sin(i / 5000.0)
            lines.append("%s\t%s\t250.0\t%.1f\t%.1f\t0.0\r\n"
                         % (start + datetime.timedelta(days=day), times[second], pv, 35.0 + (i % 50) / 10.0))
            if len(lines) == 100000:
                out.write("".join(lines).encode("ascii"))
                lines = []
        out.write("".join(lines).encode("ascii"))


if __name__ == "__main__":
    main()
