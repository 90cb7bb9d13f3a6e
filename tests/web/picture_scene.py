"""A scene of one small PNG drawn four ways (as it is, tinted, half transparent, clipped to the top
half of its box) beside a PNG whose pixels do not decode, on a grey ground; and the colour each
spot of the canvas must have."""
import json
import struct
import zlib

GROUND = (48, 48, 48)
# The picture: 8 x 8 pixels, its quarters (top-left, top-right, bottom-left, bottom-right) in
# these colours; the last is half transparent, where a tint is easiest to get wrong.
QUARTERS = [(255, 0, 0, 255), (0, 0, 255, 255), (0, 255, 0, 255), (64, 128, 255, 128)]
PICTURE = "quarters.png"
UNDECODABLE = "undecodable.png"
BOX = 400

# Each drawing of the picture: its object's name, the box's top-left corner on the canvas, the
# object's colour (its tint and opacity), the primitive's colour, and whether the object sits in
# a parent that clips it to the top half of its box.
DRAWINGS = [
    ("Plain", (100, 100), "#ffffff", "#ffffff", False),
    ("Tinted", (580, 100), "#ff8040", "#80ffff", False),
    ("Faded", (100, 600), "#ffffff80", "#ffffff", False),
    ("Clipped", (580, 600), "#ffffff", "#ffffff", True),
]
UNDECODABLE_AT = (100, 1100)


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def _png(width, height, pixel_data):
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", pixel_data) +
            _chunk(b"IEND", b""))


def _quarters_png():
    rows = [b"\0" + b"".join(bytes(QUARTERS[2 * (y // 4) + x // 4]) for x in range(8))
            for y in range(8)]
    return _png(8, 8, zlib.compress(b"".join(rows)))


def _image(name, color="#ffffff"):
    return {"image": name, "at": [0, 0, BOX, BOX], "color": color}


def _objects():
    objects = [{"name": "Root", "rect": [0, 0, 1080, 1920],
                "draw": [{"rect": [0, 0, 1080, 1920], "color": "#%02x%02x%02x" % GROUND}]}]
    for name, (x, y), tint, color, clipped in DRAWINGS:
        drawing = {"name": name, "parent": "Root", "rect": [x, y, BOX, BOX], "color": tint,
                   "draw": [_image(PICTURE, color)]}
        if clipped:
            objects.append({"name": name + "Window", "parent": "Root",
                            "rect": [x, y, BOX, BOX // 2], "clip": True})
            drawing.update(parent=name + "Window", rect=[0, 0, BOX, BOX])
        objects.append(drawing)
    x, y = UNDECODABLE_AT
    objects.append({"name": "Undecodable", "parent": "Root", "rect": [x, y, BOX, BOX],
                    "draw": [_image(UNDECODABLE)]})
    return objects


def write(folder):
    """The scene's files in `folder`: sea.json and its two PNGs, which both pass the loader's
    checks (the second's pixel data is no deflate stream, but its chunks are whole)."""
    (folder / "sea.json").write_text(json.dumps({"scene": "Pictures", "objects": _objects()}))
    (folder / PICTURE).write_bytes(_quarters_png())
    (folder / UNDECODABLE).write_bytes(_png(8, 8, b"no pixels in here"))


def _unit(hex_colour):
    values = [int(hex_colour[k:k + 2], 16) / 255 for k in range(1, len(hex_colour), 2)]
    return values + [1.0] * (4 - len(values))


def _over_ground(rgba, tint):
    """A pixel's colour times the tint, laid over the ground at the pixel's opacity times the
    tint's."""
    opacity = rgba[3] / 255 * tint[3]
    return tuple(round(c * t * opacity + g * (1 - opacity))
                 for c, t, g in zip(rgba[:3], tint[:3], GROUND))


def spots():
    """(what, x, y, colour): the middle of each quarter of each drawing, before the picture is
    decoded and after."""
    before, after = [], []
    for name, (x, y), tint, color, clipped in DRAWINGS:
        combined = [a * b for a, b in zip(_unit(tint), _unit(color))]
        for k, rgba in enumerate(QUARTERS):
            at = (x + BOX // 4 + (k % 2) * BOX // 2, y + BOX // 4 + (k // 2) * BOX // 2)
            shown = not (clipped and k >= 2)
            what = f"{name}, quarter {k + 1}"
            before.append((what, *at, GROUND))
            after.append((what, *at, _over_ground(rgba, combined) if shown else GROUND))
    x, y = UNDECODABLE_AT
    middle = ("the undecodable picture", x + BOX // 2, y + BOX // 2, GROUND)
    return before + [middle], after + [middle]
