#!/usr/bin/env python3
"""Writes the delivered cam example library (data/mvexmp): one example list per built-in category,
the library's drop-down lists, its spec definitions and the notes. Run from the repository root:
    python3 tools/mvexmp/make_examples.py
Every example is a typical cam of its engine family: durations at .050 in tappet lift, lobe lifts,
lashes and rocker ratios in inches, lobe separation 104..114 degrees."""
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "mvexmp")

# Columns: start position, heading, section, spec. The first eight make an example's first list line,
# the exhaust five its "(exh)" line under the same places as columns 4..8.
COLUMNS = [
    (22, "At", 1, 1), (30, "Type", 1, 3), (40, "Train", 1, 4), (50, "Line", 1, 5), (56, "Dur", 1, 6),
    (62, "Lift", 1, 9), (68, "Lash", 1, 10), (74, "Ratio", 1, 11),
    (50, "Line", 1, 12), (56, "Dur", 1, 13), (62, "Lift", 1, 16), (68, "Lash", 1, 17), (74, "Ratio", 1, 18),
]

# Lifter types in the order of the engine screen's valve train list.
HYD_FLAT, HYD_FLAT_OHC, HYD_ROLL, HYD_ROLL_OHC, SOL_FLAT, SOL_FLAT_OHC, SOL_ROLL, SOL_ROLL_OHC = range(8)
# Valve trains.
STAMPED, ROLLER_ROCKER, SHAFT, OHC_FOLLOWER, OHC_BUCKET = range(5)

# (name, lifter, train, lsa, advance, int dur, exh dur, int lobe, exh lobe, int lash, exh lash, rocker)
def family(prefix, rocker, train, cams):
    out = []
    for (name, lifter, lsa, adv, idur, edur, ilobe, elobe, ilash, elash) in cams:
        out.append((prefix + " " + name, lifter, train, lsa, adv, idur, edur, ilobe, elobe, ilash, elash, rocker))
    return out

STREET = [
    ("Hyd 204/214", HYD_FLAT, 112, 4, 204, 214, .274, .287, None, None),
    ("Hyd 214/224", HYD_FLAT, 112, 4, 214, 224, .288, .300, None, None),
    ("Hyd 224/230", HYD_FLAT, 110, 4, 224, 230, .300, .310, None, None),
    ("Hyd 230/236", HYD_FLAT, 110, 4, 230, 236, .310, .320, None, None),
    ("HydRl 212/218", HYD_ROLL, 112, 2, 212, 218, .320, .327, None, None),
    ("HydRl 224/230", HYD_ROLL, 110, 2, 224, 230, .340, .347, None, None),
    ("Sol 236/242", SOL_FLAT, 108, 4, 236, 242, .320, .326, .016, .018),
    ("Sol 248/254", SOL_FLAT, 106, 4, 248, 254, .335, .340, .018, .020),
    ("SolRl 254/260", SOL_ROLL, 106, 2, 254, 260, .400, .405, .020, .022),
    ("SolRl 264/270", SOL_ROLL, 106, 0, 264, 270, .420, .420, .022, .024),
]

def pick(cams, idx):
    return [cams[i] for i in idx]

CATEGORIES = [
    ("Typl", "Typical Cams", family("Typ", 1.5, STAMPED, pick(STREET, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9]))),
    ("BUIK", "Buick V-6/V-8", family("Bk", 1.55, SHAFT, pick(STREET, [0, 1, 2, 4, 6, 7]))),
    ("SBCV", "Small Block Chev", family("SB", 1.5, STAMPED, pick(STREET, range(10)))
        + family("SB", 1.6, ROLLER_ROCKER, pick(STREET, [5, 9]))),
    ("CCSB", "Comp Cams(tm) SmllBlock Chev", family("CSB", 1.5, ROLLER_ROCKER, pick(STREET, [1, 2, 3, 5, 7, 8, 9]))),
    ("BBCV", "Big Block Chev", family("BB", 1.7, ROLLER_ROCKER, pick(STREET, [1, 2, 3, 5, 7, 8, 9]))),
    ("CCBB", "Comp Cams(tm) BigBlock Chev", family("CBB", 1.7, ROLLER_ROCKER, pick(STREET, [2, 3, 5, 8, 9]))),
    ("38CR", "383-440 Chrysler", family("BigM", 1.5, SHAFT, pick(STREET, [0, 1, 2, 3, 6, 7]))),
    ("4HCR", "426 Hemi Chrysler", family("Hemi", 1.5, SHAFT, pick(STREET, [2, 3, 7, 8, 9]))),
    ("27CR", "273-360 Chrysler", family("SmlM", 1.5, SHAFT, pick(STREET, [0, 1, 2, 3, 6]))),
    ("28FD", "289-302 Ford", family("Fd302", 1.6, STAMPED, pick(STREET, [0, 1, 2, 4, 5, 6, 8]))),
    ("35WF", "302HO/351W Ford", family("351W", 1.6, STAMPED, pick(STREET, [1, 2, 3, 4, 5, 7, 9]))),
    ("FE", "390/427/428 FE Ford", family("FE", 1.76, SHAFT, pick(STREET, [0, 1, 2, 6, 7]))),
    ("42FD", "429/460 Ford", family("Fd460", 1.73, STAMPED, pick(STREET, [1, 2, 3, 5, 8]))),
    ("35CF", "351C/351M/400 Ford", family("351C", 1.73, STAMPED, pick(STREET, [0, 1, 2, 3, 7]))),
    ("OFRD", "Other Ford", family("4.6", 1.0, OHC_BUCKET, [
        ("Stock 204/208", HYD_ROLL_OHC, 114, 2, 204, 208, .400, .400, None, None),
        ("Street 218/222", HYD_ROLL_OHC, 112, 2, 218, 222, .440, .440, None, None),
        ("Sport 230/230", SOL_FLAT_OHC, 110, 0, 230, 230, .470, .460, .010, .012),
        ("Race 244/240", SOL_ROLL_OHC, 108, 0, 244, 240, .500, .480, .012, .014)])),
    ("26OL", "260-455 Olds", family("Olds", 1.6, STAMPED, pick(STREET, [0, 1, 2, 3, 6, 7]))),
    ("26PO", "265-455 Pontiac", family("Pont", 1.5, STAMPED, pick(STREET, [0, 1, 2, 3, 5, 7]))),
    ("OTHR", "Other", family("I4", 1.0, OHC_FOLLOWER, [
        ("Stock 200/200", HYD_FLAT_OHC, 112, 2, 200, 200, .380, .380, None, None),
        ("Street 220/220", HYD_FLAT_OHC, 110, 2, 220, 220, .400, .390, None, None),
        ("Sport 236/232", SOL_FLAT_OHC, 108, 0, 236, 232, .420, .410, .008, .010),
        ("Race 252/248", SOL_ROLL_OHC, 106, 0, 252, 248, .450, .440, .010, .012),
        ("Rally 240/236", SOL_FLAT_OHC, 107, 2, 240, 236, .430, .420, .008, .010)])),
]


def num(x):
    s = ("%.3f" % x).rstrip("0").rstrip(".")
    return s[1:] if s.startswith("0.") else s


def write(path, lines):
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))


def example_lines(cam):
    name, lifter, train, lsa, adv, idur, edur, ilobe, elobe, ilash, elash, rocker = cam
    assert len(name) <= 20, name
    icl = lsa - adv
    ecl = lsa + adv
    lash = lambda v: "na" if v is None else num(v)
    return [name, "0", str(lifter), str(train), num(icl), num(idur), num(ilobe), lash(ilash), num(rocker),
            num(ecl), num(edur), num(elobe), lash(elash), num(rocker)]


def main():
    os.makedirs(os.path.join(ROOT, "combo"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "text"), exist_ok=True)
    for code, title, cams in CATEGORIES:
        assert 4 <= len(cams) <= 12, (code, len(cams))
        lines = ["MV-VXQ*3.00  cam examples", title, str(len(COLUMNS))]
        for start, heading, section, spec in COLUMNS:
            lines += [str(start), heading, str(section), str(spec)]
        for cam in cams:
            lines += example_lines(cam)
        lines.append("-9999")
        write(os.path.join(ROOT, code + "cam.NEW"), lines)

    lists = {
        1: ([".050 in Lift", ".040 in Lift", "Seat (Advertised)"], [".050", ".040", "Seat"]),
        3: (["Hydraulic Flat Tappet, Pushrod", "Hydraulic Flat Tappet, OHC", "Hydraulic Roller, Pushrod",
             "Hydraulic Roller, OHC", "Solid Flat Tappet, Pushrod", "Solid Flat Tappet, OHC", "Solid Roller, Pushrod",
             "Solid Roller, OHC"],
            ["HydFlat", "HydFlatO", "HydRoll", "HydRollO", "SolFlat", "SolFlatO", "SolRoll", "SolRollO"]),
        4: (["Pushrod, Stamped Rocker", "Pushrod, Roller Rocker", "Pushrod, Shaft Rocker", "Overhead Cam, Follower",
             "Overhead Cam, Bucket"],
            ["Stamped", "RollRckr", "ShaftRkr", "OHC-Fol", "OHC-Bkt"]),
    }
    for spec, (full, short) in lists.items():
        write(os.path.join(ROOT, "combo", "CMB1-%d" % spec), full + ["-9999"])
        write(os.path.join(ROOT, "combo", "CMB1-%d.S" % spec), short + ["-9999"])

    # The library's cam spec definitions, records 0..18: caption, help, maximum, minimum.
    records = [
        ("Cam Name", "The name of the cam example.", 0, 0),
        ("Rated At", "The tappet lift at which the durations are given.", 2.001, 0),
        ("Cam Grind", "The kind of grind.", 20.001, 0),
        ("Lifter Type", "The lifter type of the cam.", 7.001, 0),
        ("Valve Train", "The valve train the cam is made for.", 4.001, 0),
        ("Int Centerline, deg", "Intake lobe centerline in crank degrees after TDC.", 160, 60),
        ("Int Duration, deg", "Intake duration at the rated tappet lift.", 400, 100),
        ("Int Opening, deg", "Intake opening in crank degrees before TDC.", 120, -60),
        ("Int Closing, deg", "Intake closing in crank degrees after BDC.", 150, -60),
        ("Int Lobe Lift, in", "Intake maximum lobe lift.", 1, .1),
        ("Int Lash, in", "Intake valve lash (solid lifters).", .1, 0),
        ("Int Rocker Ratio", "Intake rocker arm ratio.", 2.5, 1),
        ("Exh Centerline, deg", "Exhaust lobe centerline in crank degrees before TDC.", 160, 60),
        ("Exh Duration, deg", "Exhaust duration at the rated tappet lift.", 400, 100),
        ("Exh Opening, deg", "Exhaust opening in crank degrees before BDC.", 150, -60),
        ("Exh Closing, deg", "Exhaust closing in crank degrees after TDC.", 120, -60),
        ("Exh Lobe Lift, in", "Exhaust maximum lobe lift.", 1, .1),
        ("Exh Lash, in", "Exhaust valve lash (solid lifters).", .1, 0),
        ("Exh Rocker Ratio", "Exhaust rocker arm ratio.", 2.5, 1),
    ]
    lines = []
    for caption, help_text, mx, mn in records:
        lines += [caption, help_text, num(mx) if mx else "0", num(mn) if mn else "0"]
    write(os.path.join(ROOT, "text", "help1.txt"), lines)

    write(os.path.join(ROOT, "NOTEcam"), [
        "The cam examples are typical grinds of each engine family, described",
        "by their specs at .050 in tappet lift.",
        "",
        "- Durations are crank degrees at .050 in tappet lift.",
        "- Lobe lifts are at the cam; the gross valve lift is the lobe lift",
        "  times the rocker arm ratio.",
        "- Lash is given for solid lifter cams only (\"na\" for hydraulic",
        "  lifters, whose lash is not set).",
        "- Centerlines are installed centerlines: intake after TDC, exhaust",
        "  before TDC.  A cam ground with advance has an intake centerline",
        "  smaller than its lobe separation.",
        "",
        "Loading an example replaces the cam specs of the Engine Specs screen;",
        "bore, stroke, cylinders, compression ratio and rod length stay.",
    ])


if __name__ == "__main__":
    main()
