#!/usr/bin/env python3
"""Writes the four pedigree templates (FiveGen, FiveGenP, SixGen, SevenGen) into data/runtime.

Each is a bracket pedigree: the horse at the left, every generation in a column of its own, each name on
a rule that a bracket line joins to its child. Names of generations 1 to 4 carry their registration number
and achievements under the rule. Fonts are DejaVu Sans, so that the page is the same wherever it prints,
and sized so that a name of 30 characters, of any letters, shows whole in every generation: each name
field has room at 6 pt for as many lines as 30 of the widest letters need (full-width letters from a
fallback font, one em each; in bold, DejaVu's W), and the report steps a text's size down to 6 pt before
it cuts it. Everything stands inside the area that both A4 and Letter
hold (15840 x 11906 twips landscape), within half-inch margins.

Run from the repository's root: python3 tools/make_pedigree_templates.py
"""
import json
import os

# The smallest size, in points, a text steps down to before it is cut.
SMALLEST = 6.0

# The widest letters' advance in ems: a full-width letter (any fallback font) and, in bold, DejaVu Sans
# Bold's W, which is wider still.
WIDEST = {False: 1.0, True: 1.103}
NAME_LENGTH = 30

# Line spacing of DejaVu Sans at 1 pixel = 1 twip, by point size (as the report layer measures it).
LINE = {6.0: 140, 6.5: 152, 7.0: 163, 7.5: 175, 8.0: 187, 8.5: 198, 9.0: 210, 10.0: 233, 14.0: 326, 16.0: 373}

NAVY = "#1b2a49"
RULE = "#5d6b7a"
REG = "#7a2e1e"
AWARD = "#2f5133"
CAPTION = "#44505c"

GENERAL = [("Owner", "lblOwner", "Owner:"), ("Breed", "lblBreed", "Breed:"), ("Color", "lblColor", "Color:"),
           ("Markings", "lblMarkings", "Markings:"), ("Birth", "lblBirthDate", "Birth Date:"),
           ("Sex", "lblSex", "Sex:"), ("Height", "lblHeight", "Height:"), ("Nick", "lblNickName", "Nickname:")]


def name_field(g, j):
    name = "n%d%s" % (g, "s" if j % 2 == 0 else "m")
    return name if g == 2 else name + str(j // 2 + 1)


def font_key(size, bold=False, italic=False):
    return "%s%s%s" % (str(size).replace(".", "_"), "b" if bold else "", "i" if italic else "")


class Maker:
    def __init__(self, cfg):
        self.cfg = cfg
        self.fonts = {}
        self.fields = []

    def font(self, size, bold=False, italic=False):
        key = "f" + font_key(size, bold, italic)
        spec = {"family": "DejaVu Sans", "size": size}
        if bold:
            spec["bold"] = True
        if italic:
            spec["italic"] = True
        self.fonts[key] = spec
        return key

    def text(self, name, caption, left, top, width, height, font, color=NAVY, **extra):
        f = {"name": name, "kind": "label", "caption": caption, "left": int(left), "top": int(top),
             "width": int(width), "height": int(height), "font": font, "color": color}
        f.update(extra)
        self.fields.append(f)

    def line(self, name, x, y, w, h, line_width=15):
        self.fields.append({"name": name, "kind": "line", "left": int(x), "top": int(y), "width": int(w),
                            "height": int(h), "color": RULE, "lineWidth": line_width})

    def build(self):
        c = self.cfg
        gens = c["generations"]
        width, height = c["body"]
        xs = [0]
        for w in c["columns"]:
            xs.append(xs[-1] + w)
        assert xs[-1] == width, (c["file"], xs[-1], width)
        top, bottom = c["chart"]
        chart = bottom - top

        def y_of(g, j):
            block = chart / 2 ** (g - 1)
            return round(top + (j + 0.5) * block)

        # The horse's name as the page's title: across the top, or in the first column when the
        # chart needs the page's whole height.
        t = c["title"]
        title = self.font(t["size"], True)
        title_height = t["lines"] * LINE[t["size"]]
        extra = {"align": "center", "clip": True, "valign": "bottom", "smallest": SMALLEST}
        if t["lines"] > 1:
            extra["wrap"] = True
        self.text("lblName", "", t["left"], 0, t["width"], title_height, title, **extra)
        self.line("lineTitle", t["left"], title_height + 60, t["width"], 0)

        for g in range(1, gens + 1):
            # The field's height: its lines at their own size, or at another one given fourth, where
            # the rows are close and only the smaller size holds two.
            size, bold, lines = c["names"][g - 1][:3]
            line_size = c["names"][g - 1][3] if len(c["names"][g - 1]) > 3 else size
            nf = self.font(size, bold)
            lh = LINE[line_size]
            x, w = xs[g - 1], c["columns"][g - 1]
            block = chart / 2 ** (g - 1)
            for j in range(2 ** (g - 1)):
                y = y_of(g, j)
                name = "n1" if g == 1 else name_field(g, j)
                suffix = name[1:]
                name_height = lines * lh
                extra = {"valign": "bottom", "clip": True, "smallest": SMALLEST}
                if lines > 1:
                    extra["wrap"] = True
                # The last columns' rows are close: the name sits nearer its rule.
                gap = 20 if g < 6 else 10
                # A whole name at the smallest size: its widest letters a line at a time, on the lines
                # the field holds at that size.
                per_line = int((w - 120) // (WIDEST[bold] * SMALLEST * 20))
                needed = -(-NAME_LENGTH // per_line)
                assert needed <= max(1, name_height // LINE[SMALLEST]) and (lines > 1 or needed == 1), \
                    (c["file"], name, needed)
                self.text(name, "", x + 60, y - name_height - gap, w - 120, name_height, nf, **extra)
                self.line("rule" + suffix, x, y, w, 0, 15 if g < 7 else 10)
                if g < gens:
                    self.line("bracket" + suffix, xs[g], y_of(g + 1, 2 * j), 0,
                              y_of(g + 1, 2 * j + 1) - y_of(g + 1, 2 * j))
                if g <= 4:
                    rsize, asize = c["details"][g - 1]
                    rh, ah = LINE[rsize], LINE[asize]
                    self.text("r" + suffix, "", x + 60, y + 25, w - 120, rh, self.font(rsize), REG, clip=True,
                              smallest=SMALLEST)
                    if g == 1:
                        limit = c["firstAwardsBottom"]
                    else:
                        # Above the next name down the column, or the chart's foot for the last one.
                        limit = min(y + block - name_height - 20 - 60, bottom)
                    # All the room there is, so that more lines fit once the size steps down.
                    room = min(limit - (y + 25 + rh + 10), c["awardLines"] * ah)
                    assert room >= ah, (c["file"], name, room)
                    self.text("a" + suffix, "", x + 60, y + 25 + rh + 10, w - 120, room,
                              self.font(asize, False, True), AWARD, wrap=True, clip=True, smallest=SMALLEST)

        pic = c.get("picture")
        if pic:
            self.fields.append({"name": "HorsePic", "kind": "image", "picture": "blank.bmp", "left": pic[0],
                                "top": pic[1], "width": pic[2], "height": pic[3]})
        else:
            self.fields.append({"name": "HorsePic", "kind": "image", "picture": "blank.bmp", "left": 0,
                                "top": 0, "width": 0, "height": 0, "visible": False})

        info = c["general"]
        cap_font = self.font(info["size"], True)
        val_font = self.font(info["size"])
        lh = LINE[info["size"]]
        for i, (caption_field, value_field, caption) in enumerate(GENERAL):
            y = info["top"] + i * info["pitch"]
            if info["stacked"]:
                self.text(caption_field, caption, info["left"], y, info["width"], lh, cap_font, CAPTION)
                self.text(value_field, "", info["left"] + 120, y + lh, info["width"] - 120, lh, val_font,
                          clip=True, smallest=SMALLEST)
            else:
                self.text(caption_field, caption, info["left"], y, info["captionWidth"], lh, cap_font, CAPTION)
                self.text(value_field, "", info["left"] + info["captionWidth"], y,
                          info["width"] - info["captionWidth"], lh, val_font, clip=True, smallest=SMALLEST)

        page_w, page_h = c["page"]
        return {
            "format": "Bloodlinery report template",
            "page": {"orientation": c["orientation"], "width": page_w, "height": page_h,
                     "margins": {"left": 720, "top": 720, "right": 720, "bottom": 720}},
            "fonts": dict(sorted(self.fonts.items())),
            "sections": [{"name": "Detail", "kind": "detail", "height": height, "fields": self.fields}],
        }


LANDSCAPE = {"orientation": "landscape", "page": (15840, 11906), "body": (14400, 10466)}
PORTRAIT = {"orientation": "portrait", "page": (11906, 15840), "body": (10466, 14400)}

TEMPLATES = [
    dict(LANDSCAPE, file="FiveGen.vsr", generations=5, title=dict(left=0, width=14400, size=16.0, lines=1), chart=(700, 10466),
         columns=[4400, 2300, 2300, 2850, 2550],
         names=[(10.0, True, 2), (9.0, True, 3), (8.5, True, 3), (8.0, True, 2), (8.0, False, 2)],
         details=[(7.5, 7.0), (7.0, 6.5), (7.0, 6.5), (6.5, 6.5)], awardLines=6, firstAwardsBottom=6950,
         picture=(0, 700, 4260, 3180),
         general=dict(stacked=False, left=0, top=7150, width=4280, captionWidth=1300, size=8.0, pitch=300)),
    dict(PORTRAIT, file="FiveGenP.vsr", generations=5, title=dict(left=0, width=10466, size=16.0, lines=1), chart=(700, 10700),
         columns=[2000, 1900, 1900, 2150, 2516],
         names=[(9.0, True, 3), (8.5, True, 3), (8.0, True, 3), (7.5, True, 3), (7.5, False, 2)],
         details=[(7.0, 6.5), (7.0, 6.5), (6.5, 6.5), (6.5, 6.5)], awardLines=6, firstAwardsBottom=7300,
         picture=(0, 11050, 4260, 3180),
         general=dict(stacked=False, left=4700, top=11150, width=5766, captionWidth=1400, size=8.0, pitch=330)),
    dict(LANDSCAPE, file="SixGen.vsr", generations=6, title=dict(left=0, width=14400, size=16.0, lines=1), chart=(700, 10466),
         columns=[4150, 2000, 2000, 2250, 1800, 2200],
         names=[(10.0, True, 2), (8.5, True, 3), (8.0, True, 3), (7.5, True, 2), (7.5, False, 3),
                (6.5, False, 2, 6.0)],
         details=[(7.5, 7.0), (7.0, 6.5), (6.5, 6.5), (6.5, 6.5)], awardLines=6, firstAwardsBottom=6950,
         picture=(0, 700, 3300, 2640),
         general=dict(stacked=False, left=0, top=7150, width=4030, captionWidth=1300, size=7.5, pitch=300)),
    dict(LANDSCAPE, file="SevenGen.vsr", generations=7, title=dict(left=0, width=1820, size=9.0, lines=3), chart=(170, 10466),
         columns=[1880, 1700, 1700, 2000, 1400, 2000, 3720],
         names=[(9.0, True, 3), (8.0, True, 3), (7.5, True, 3), (7.0, True, 3), (7.0, False, 3, 6.5),
                (6.5, False, 2, 6.0), (6.0, False, 1)],
         details=[(7.0, 6.5), (6.5, 6.0), (6.0, 6.0), (6.0, 6.0)], awardLines=12, firstAwardsBottom=10466,
         picture=None,
         general=dict(stacked=True, left=0, top=900, width=1820, size=6.5, pitch=380)),
]


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "runtime")
    for cfg in TEMPLATES:
        doc = Maker(cfg).build()
        with open(os.path.join(out, cfg["file"]), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
