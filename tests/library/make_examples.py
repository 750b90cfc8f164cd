#!/usr/bin/env python3
"""Writes the example tests, heads and engines delivered with the program (data/KZRDAT/EXAMPLES,
data/XHead, data/XENGINE), line by line in the program's own file layouts. Every value is chosen
here by hand for a plausible shop test; the recorded flow of each point (data column 7) is worked
out from the point's own range, flow-pressure reading and test pressure by the percent-of-range
rule of the bench the examples name (SF 600, manometer in % of full scale, no orifice corrections),
so that the program's calculation gives the same flows back. example_library tests check that.

Run from this folder:  python3 make_examples.py
All files are written with CR LF line ends in Windows-1252.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))


def write(relative, lines):
    path = os.path.join(DATA, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(("".join(line + "\r\n" for line in lines)).encode("cp1252"))


def vb_str(v):
    """Str: a blank before a value that is not negative, no zero before the decimal point."""
    text = "%.15g" % v
    neg = text.startswith("-")
    text = text.lstrip("-")
    if text.startswith("0.") and text != "0":
        text = text[1:]
    return ("-" if neg else " ") + text


def mask(v, decimals):
    """A "#####.0" / "##.000" style mask: rounded half away from zero, no zero before the point."""
    scale = 10 ** decimals
    scaled = int(math.floor(abs(v) * scale + 0.5))
    whole, frac = divmod(scaled, scale)
    text = ("%d" % whole if whole else "") + "." + ("%0*d" % (decimals, frac) if decimals else "")
    return ("-" if v < 0 else "") + text


def print_int(n):
    return ("-" if n < 0 else " ") + str(abs(n)) + " "


# The six range flows of each side of an SF 600, inside the limits the bench screen checks for that
# bench type (in both unit systems, and after a conversion to the other one).
SF600_ENGLISH = {0: " 4", 1: " 1", 2: "25", 3: "100", 4: "13.5", 5: " 1", 6: " 1", 7: " 0", 8: "10", 9: " 0",
                 10: " 0", 11: "38", 12: "76", 13: "151", 14: "303", 15: "454", 16: "605", 18: "40", 19: "80",
                 20: "160", 21: "320", 22: "480", 23: "640", 25: " 0", 26: "2/6/2024  9:10 am"}
SF600_METRIC = {0: " 4", 1: " 1", 2: "63.5", 3: "100", 4: "34.29", 5: " 1", 6: " 1", 7: " 0", 8: "10", 9: " 0",
                10: " 0", 11: "17.9", 12: "35.9", 13: "71.3", 14: "143", 15: "214.3", 16: "285.6", 18: "18.9",
                19: "37.8", 20: "75.5", 21: "151", 22: "226.6", 23: "302.1", 25: " 0", 26: "5/21/2024  2:40 pm"}

# Small test-pressure and temperature drifts of a real session, repeated along the rows.
PRESSURE_DRIFT = [0.0, 0.1, -0.1, 0.2, 0.0, -0.2, 0.1, 0.0, -0.1, 0.2, 0.0, 0.1]


def point_rows(lifts, flows, dia, side, bench, test_pres, lift_decimals, pres_text, temps, baro, humid):
    """Rows of one port: the flow (at the test pressure) of each lift becomes a range and a
    percent reading at a slightly drifting measured test pressure; column 7 is the flow that
    reading gives."""
    ranges = [float(bench[11 + 7 * side + r]) for r in range(6)]
    rows = []
    for k, (lift, want) in enumerate(zip(lifts, flows)):
        # The measured test pressure as recorded, to a tenth.
        measured = round(test_pres + PRESSURE_DRIFT[k % len(PRESSURE_DRIFT)] * (2.54 if test_pres > 40 else 1), 1)
        factor = math.sqrt(test_pres / measured)
        # The smallest range that reads the flow below 95 % of its scale.
        r = next(i for i, full in enumerate(ranges) if want / factor <= 0.95 * full)
        percent = round(want / factor / ranges[r] * 100, 1)
        flow = percent * ranges[r] / 100 * factor
        row = [""] * 38
        row[0] = mask(lift, lift_decimals)
        row[1] = mask(lift / dia, 3)
        row[2] = str(r + 1)
        row[3] = pres_text % measured
        row[4] = "%.1f" % percent
        row[5] = temps[0]
        row[6] = temps[1]
        row[7] = mask(flow, 1)
        row[8] = mask(0.6 + 0.1 * (k % 5), 1)
        row[11] = baro
        row[12] = humid
        rows.append(row)
    return rows


def summary(data, leaks, lifts, test_pres):
    """Engine specs 35..38 as the program's summary writes them: peak flow less leakage of each side
    corrected to 28 in the test's own pressure unit ("#####.0"), and the lift of the peak (Str)."""
    out = []
    for side in range(2):
        best, best_lift = 0.0, 0.0
        for p in range(side, len(data), 2):
            for k, row in enumerate(data[p]):
                net = float(row[7]) - float(leaks[p] or 0)
                if net > best:
                    best, best_lift = net, lifts[k]
        out += [mask(best * math.sqrt(28 / test_pres), 1), vb_str(best_lift)]
    return out


def test_lines(specs, data, leaks, times, dates, comments):
    ports, points = len(data), len(data[0])
    lines = ["KZR-VXQ*3.00", print_int(ports), print_int(points)] + specs
    for p in range(ports):
        lines += [leaks[p], times[p], dates[p]]
        for row in data[p]:
            lines += row[:13]  # neither tumble nor velocity probes recorded
    lines += ["", "", "", ""]  # no bench test correction
    for block in comments:
        lines += block + ["", "-9999"] if block else ["-9999"]
    lines += ["", "", ""]  # the linked paths: the reader takes its defaults
    return lines


def place(specs, start, values):
    for n, v in values.items():
        specs[start + n] = v


def english_test(name, head, options, engine, lifts, int_flows, exh_flows, leaks, date, times, comments):
    s = [""] * 251
    place(s, 0, SF600_ENGLISH)
    place(s, 30, head)
    place(s, 60, options)
    place(s, 90, engine)
    s[226] = "29.92"
    dia_in, dia_ex = float(head[1]), float(head[11])
    data = [point_rows(lifts, int_flows, dia_in, 0, SF600_ENGLISH, 28.0, 3, "%.1f", ["72", "73"], "29.92", "45"),
            point_rows(lifts, exh_flows, dia_ex, 1, SF600_ENGLISH, 28.0, 3, "%.1f", ["72", "73"], "29.92", "45")]
    s[90 + 35:90 + 39] = summary(data, leaks, lifts, 28.0)
    s[90 + 39] = "0"
    s[30 + 29] = "0"
    write("KZRDAT/EXAMPLES/" + name, test_lines(s, data, leaks, times, [date, date], comments))


ENGLISH_OPTIONS = {0: "28", 1: "28", 3: "4.000", 4: "Radiused Inlet", 5: "Exhaust Pipe", 6: " 0", 7: " 1",
                   8: " 1", 9: " 1", 10: " 0", 11: " 0", 14: " 0", 17: " 0", 18: " 0", 19: " 0"}

# The timing agrees with itself as the engine screen derives it: duration = opening + closing + 180,
# intake centerline = duration / 2 - opening, exhaust centerline = duration / 2 - closing, lobe
# separation their mean, the advance half their difference.
SBC_ENGINE = {0: "108", 1: "224", 2: "4", 3: "40", 4: ".310", 5: ".016", 6: "1.5", 7: ".465", 8: " 0", 11: " 0",
              12: " 0", 13: " 0", 14: "3.0 Advance", 15: ".016", 16: "111", 17: "4.000", 18: "3.480", 19: "8",
              20: "9.5", 21: "5.700", 22: "114", 23: "230", 24: "49", 25: "1", 26: ".320", 27: ".016", 28: "1.5", 29: ".480",
              30: " 0", 32: "Hyd flat tappet, 224/230"}

LS_ENGINE = {0: "112", 1: "226", 2: "1", 3: "45", 4: ".367", 5: "0", 6: "1.7", 7: ".624", 8: " 0", 11: " 1",
             12: " 0", 13: " 2", 14: "3.5 Advance", 15: "0", 16: "115.5", 17: "4.065", 18: "3.622", 19: "8",
             20: "11.2", 21: "6.098", 22: "119", 23: "230", 24: "54", 25: "-4", 26: ".367", 27: "0", 28: "1.7", 29: ".624",
             30: " 0", 32: "Hyd roller, 226/230"}


def sbc_head(head_number, port_cc, exh_cc):
    return {0: " 0", 1: "2.020", 2: ".3415", 3: "1.760", 4: "45", 5: " 1", 6: port_cc, 7: "1.550", 8: "1.950",
            9: "5.400", 10: " 0", 11: "1.600", 12: ".3415", 13: "1.350", 14: "45", 15: " 1", 16: exh_cc,
            17: "1.250", 18: "1.300", 19: "3.800", 20: " 0", 21: " 0", 22: " 0", 24: head_number, 25: "Examples"}


LIFTS_SBC = [0.05 * (k + 1) for k in range(12)]
LIFTS_LS = [0.1 * (k + 1) for k in range(7)]


def sbc_stock():
    opts = {**ENGLISH_OPTIONS, 2: "12", 15: ".050", 16: ".600"}
    english_test(
        "SBC-Stock", sbc_head("EX-1001", "172", "66"), opts, SBC_ENGINE, LIFTS_SBC,
        [34.6, 67.9, 101.2, 133.5, 161.8, 186.0, 204.7, 218.3, 227.9, 234.0, 237.6, 239.2],
        [28.4, 55.1, 81.6, 104.9, 124.3, 139.1, 150.0, 158.2, 164.1, 168.3, 171.0, 172.6],
        ["1.2", ".9"], "02/06/2024", ["9:14 am", "9:41 am"],
        [["Example: a stock 23 degree small block Chevy iron head, as cast.",
          "Flowed at 28 in. with a 4.000 bore adapter, radiused inlet and an exhaust pipe."],
         ["Casting 3973493, 2.02 / 1.60 valves, 72 cc chambers."], []])


def sbc_ported():
    opts = {**ENGLISH_OPTIONS, 2: "12", 15: ".050", 16: ".600"}
    english_test(
        "SBC-Ported", sbc_head("EX-1002", "185", "72"), opts, SBC_ENGINE, LIFTS_SBC,
        [36.1, 71.5, 107.9, 142.6, 175.3, 204.8, 229.1, 247.6, 260.4, 268.7, 273.5, 275.8],
        [29.3, 58.0, 87.2, 114.8, 138.6, 157.4, 171.2, 181.5, 189.0, 194.1, 197.5, 199.4],
        ["1.4", "1.0"], "02/13/2024", ["10:05 am", "10:38 am"],
        [["Example: the same casting after hand porting (bowls, short turn and roof).",
          "Compare it with SBC-Stock to see what the porting gained above .300 lift."],
         ["Casting 3973493, ported by hand, 2.02 / 1.60 valves."], []])


def ls3_cnc():
    head = {0: " 0", 1: "2.165", 2: ".315", 3: "1.890", 4: "45", 5: " 1", 6: "260", 7: "1.850", 8: "2.150",
            9: "5.900", 10: " 0", 11: "1.590", 12: ".315", 13: "1.400", 14: "45", 15: " 1", 16: "88", 17: "1.400",
            18: "1.450", 19: "4.100", 20: " 0", 21: " 0", 22: " 0", 24: "EX-1003", 25: "Examples"}
    opts = {**ENGLISH_OPTIONS, 2: "7", 3: "4.065", 15: ".100", 16: ".700"}
    english_test(
        "LS3-CNC", head, opts, LS_ENGINE, LIFTS_LS,
        [74.8, 149.6, 218.3, 275.9, 312.4, 331.0, 339.7],
        [60.2, 117.5, 165.8, 199.6, 219.3, 230.1, 235.8],
        ["1.8", "1.3"], "03/19/2024", ["1:22 pm", "1:57 pm"],
        [["Example: a CNC ported rectangle port LS head with a 4.065 bore adapter.",
          "Lifts in .100 steps; the flow keeps rising to .700."],
         ["Rectangle port casting, CNC program stage 2, 2.165 / 1.590 valves."], []])


def moto_metric():
    bench = SF600_METRIC
    s = [""] * 251
    place(s, 0, bench)
    head = {0: " 1", 1: "33.00", 2: "5.00", 3: "28.50", 4: "45", 5: " 1", 6: "98", 7: "27.00", 8: "31.00",
            9: "95.0", 10: " 2", 11: "27.50", 12: "5.00", 13: "23.50", 14: "45", 15: " 0", 16: "44", 17: "25.00",
            19: "70.0", 20: " 0", 21: " 0", 22: " 0", 24: "EX-1004", 25: "Examples"}
    opts = {0: "71.1", 1: "71.1", 2: "10", 3: "86.00", 4: "Radiused Inlet", 5: "Exhaust Pipe", 6: " 0", 7: " 1",
            8: " 1", 9: " 1", 10: " 0", 11: " 0", 14: " 0", 15: "1.00", 16: "10.00", 17: " 0", 18: " 0", 19: " 0"}
    engine = {8: " 0", 17: "86.00", 18: "60.00", 19: "4", 20: "12.5", 30: " 0"}
    place(s, 30, head)
    place(s, 60, opts)
    place(s, 90, engine)
    s[226] = "760"
    lifts = [1.0 * (k + 1) for k in range(10)]
    int_flows = [14.2, 28.9, 43.5, 57.1, 69.4, 80.2, 89.0, 95.6, 100.1, 102.8]
    exh_flows = [11.8, 23.6, 34.9, 44.6, 52.7, 58.9, 63.4, 66.5, 68.4, 69.5]
    data = [point_rows(lifts, int_flows, 33.0, 0, bench, 71.1, 2, "%.1f", ["21", "22"], "758", "50"),
            point_rows(lifts, exh_flows, 27.5, 1, bench, 71.1, 2, "%.1f", ["21", "22"], "758", "50")]
    leaks = [".6", ".4"]
    s[90 + 35:90 + 39] = summary(data, leaks, lifts, 71.1)
    s[90 + 39] = "5000"
    s[30 + 29] = "5000"
    write("KZRDAT/EXAMPLES/Moto4V-Metric",
          test_lines(s, data, leaks, ["2:46 pm", "3:12 pm"], ["05/21/2024", "05/21/2024"],
                     [["Example saved in metric units: one cylinder of a four valve motorcycle head,",
                       "flowed at 71.1 cm (28 in.) with an 86 mm bore adapter. Flows in litres per second."],
                      ["Two 33.0 mm intake and two 27.5 mm exhaust valves per cylinder."], []]))


def head_file(name, head, details, comments):
    specs = [""] * 30
    for n, v in head.items():
        specs[n] = v
    detail = [""] * 70
    for n, v in details.items():
        detail[n] = v
    lines = ["KZR-VXQ*3.00-HEAD"] + specs + detail + comments + ["", "-9999", "", "", ""]
    write("XHead/" + name, lines)


def engine_file(name, values, comments):
    specs = [""] * 40
    for n, v in values.items():
        specs[n] = v
    specs[39] = "0"
    lines = ["KZR-VXQ*3.00-ENGINE"] + specs + comments + ["", "-9999", "", "", ""]
    write("XENGINE/" + name, lines)


def heads_and_engines():
    sbc = sbc_head("SBC-202", "172", "66")
    sbc[29] = "0"
    head_file("SBC-202", sbc,
              {0: "Stainless, 11/32 stem", 1: "4.910", 2: "1.700", 4: "112", 6: ".080", 7: ".040",
               8: "Single with damper", 9: "110", 10: "1.700", 11: "1.150", 12: "2.020", 13: "325",
               15: ".500", 17: ".060", 21: "7 degree", 22: "Steel", 24: "Umbrella",
               30: "Stainless, 11/32 stem", 31: "4.910", 32: "1.700", 34: "98", 36: ".075", 37: ".040",
               60: "72", 61: "1.100", 62: "3.900", 64: " 0"},
              ["Example head: stock 23 degree small block Chevy, 2.02 / 1.60 valves."])
    ls3 = {0: " 0", 1: "2.165", 2: ".315", 3: "1.890", 4: "45", 5: " 1", 6: "260", 7: "1.850", 8: "2.150",
           9: "5.900", 10: " 0", 11: "1.590", 12: ".315", 13: "1.400", 14: "45", 15: " 1", 16: "88", 17: "1.400",
           18: "1.450", 19: "4.100", 20: " 0", 21: " 0", 22: " 0", 24: "LS3-RECT", 25: "Examples", 29: "0"}
    head_file("LS3-Rect", ls3,
              {0: "Hollow stem", 1: "4.900", 2: "1.800", 4: "98", 8: "Beehive", 9: "135", 10: "1.800",
               13: "345", 15: ".624", 60: "68", 64: " 1"},
              ["Example head: rectangle port LS casting, 2.165 / 1.590 valves."])
    engine_file("SBC-350", SBC_ENGINE, ["Example engine: 350 cubic inch small block, mild hydraulic cam."])
    engine_file("LS3-376", LS_ENGINE, ["Example engine: 376 cubic inch LS, hydraulic roller cam."])


if __name__ == "__main__":
    sbc_stock()
    sbc_ported()
    ls3_cnc()
    moto_metric()
    heads_and_engines()
