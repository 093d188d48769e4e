#!/usr/bin/env python3
"""Writes the blackjack table's art: the 52 card faces (assets/sprites/cards/CA1.svg ..
CD13.svg), the shared back, and the six chips. Ranks are stroked glyphs of our own, as the
SVG rasteriser draws no text. Run it again after changing the art; the files are committed."""

import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")
W, H = 240, 336

# Suit shapes in a 100 x 100 box, by suit index (the prefixes CA, CB, CC, CD).
SUITS = [
    ("spade", "#1b1b24",
     '<path d="M50,0 C40,18 0,38 0,60 C0,76 12,87 26,87 C36,87 43,82 47,75 C46,86 42,93 32,100 '
     'L68,100 C58,93 54,86 53,75 C57,82 64,87 74,87 C88,87 100,76 100,60 C100,38 60,18 50,0 Z"/>'),
    ("heart", "#d3202f",
     '<path d="M50,94 C22,70 0,52 0,29 C0,12 12,1 27,1 C38,1 46,7 50,17 C54,7 62,1 73,1 '
     'C88,1 100,12 100,29 C100,52 78,70 50,94 Z"/>'),
    ("diamond", "#d3202f", '<path d="M50,0 L90,50 L50,100 L10,50 Z"/>'),
    ("club", "#1b1b24",
     '<circle cx="50" cy="25" r="23"/><circle cx="24" cy="58" r="23"/><circle cx="76" cy="58" r="23"/>'
     '<circle cx="50" cy="52" r="14"/><path d="M50,44 C49,70 44,88 33,100 L67,100 C56,88 51,70 50,44 Z"/>'),
]

# Rank glyphs as strokes on a 10 x 14 grid (x, y down); width in grid units.
GLYPHS = {
    1: (10, "M0.3,14 L5,0.3 L9.7,14 M2.2,9 L7.8,9"),
    2: (10, "M0.8,3.6 C0.8,-0.6 9.2,-0.6 9.2,3.6 C9.2,7 0.6,9.8 0.6,13.6 L9.6,13.6"),
    3: (10, "M1,0.7 L9,0.7 L4.6,5.8 C9.8,5.6 10.2,13.8 5,13.8 C2.4,13.8 0.8,12.6 0.5,11.6"),
    4: (10, "M7.2,14 L7.2,0.4 L0.4,10 L9.8,10"),
    5: (10, "M9,0.7 L1.6,0.7 L1,6.4 C3.2,4.9 9.6,4.9 9.4,9.8 C9.2,14.6 2.2,14.6 0.5,12"),
    6: (10, "M8.6,1.2 C4,-0.8 0.6,2.8 0.6,8.8 C0.6,15.2 9.4,15.2 9.4,9.6 C9.4,4.8 1.6,4.8 0.8,9"),
    7: (10, "M0.3,0.7 L9.7,0.7 L3.6,14"),
    8: (10, "M5,6.8 C1.2,6.8 1.2,0.6 5,0.6 C8.8,0.6 8.8,6.8 5,6.8 C0.6,6.8 0.6,13.6 5,13.6 "
            "C9.4,13.6 9.4,6.8 5,6.8 Z"),
    9: (10, "M1.4,12.8 C6,14.8 9.4,11.2 9.4,5.2 C9.4,-1.2 0.6,-1.2 0.6,4.4 C0.6,9.2 8.4,9.2 9.2,5"),
    10: (13, "M0.6,2.6 L2.8,0.6 L2.8,14 M9,0.6 C5.6,0.6 5.4,4 5.4,7.3 C5.4,10.6 5.6,13.8 9,13.8 "
             "C12.4,13.8 12.6,10.6 12.6,7.3 C12.6,4 12.4,0.6 9,0.6 Z"),
    11: (10, "M3,0.7 L9.4,0.7 M7.6,0.7 L7.6,9.8 C7.6,15 0.6,15 0.6,10.4"),
    12: (10, "M5,0.6 C0.3,0.6 0.3,13.6 5,13.6 C9.7,13.6 9.7,0.6 5,0.6 Z M5.8,9.6 L9.8,14.2"),
    13: (10, "M1,0.3 L1,14 M9.6,0.3 L1,8.6 M4,5.6 L9.8,14"),
}
# Pip places of the number cards, as on a printed deck.
_L, _C, _R = 88, 120, 152
_ROWS4 = [80, 139, 197, 256]
PIPS = {
    2: [(_C, 80), (_C, 256)],
    3: [(_C, 80), (_C, 168), (_C, 256)],
    4: [(_L, 80), (_R, 80), (_L, 256), (_R, 256)],
    5: [(_L, 80), (_R, 80), (_C, 168), (_L, 256), (_R, 256)],
    6: [(_L, 80), (_R, 80), (_L, 168), (_R, 168), (_L, 256), (_R, 256)],
    7: [(_L, 80), (_R, 80), (_C, 124), (_L, 168), (_R, 168), (_L, 256), (_R, 256)],
    8: [(_L, 80), (_R, 80), (_C, 124), (_L, 168), (_R, 168), (_C, 212), (_L, 256), (_R, 256)],
    9: [(x, y) for x in (_L, _R) for y in _ROWS4] + [(_C, 168)],
    10: [(x, y) for x in (_L, _R) for y in _ROWS4] + [(_C, 110), (_C, 226)],
}


def glyph(rank, x, y, h, color):
    gw, d = GLYPHS[rank]
    s = h / 14.0
    return (f'<g transform="translate({x:.1f},{y:.1f}) scale({s:.3f})"><path d="{d}" fill="none" '
            f'stroke="{color}" stroke-width="1.9" stroke-linecap="round" stroke-linejoin="round"/></g>')


def suit(idx, cx, cy, size):
    _, color, shape = SUITS[idx]
    s = size / 100.0
    return (f'<g transform="translate({cx - size / 2:.1f},{cy - size / 2:.1f}) scale({s:.3f})" '
            f'fill="{color}">{shape}</g>')


def corner(rank, idx):
    color = SUITS[idx][1]
    gw = GLYPHS[rank][0]
    h = 56
    w = gw * h / 14.0
    x = 38 - w / 2
    return glyph(rank, x, 16, h, color) + suit(idx, 38, 100, 38)


def face(rank, idx):
    color = SUITS[idx][1]
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
             f'<rect x="2" y="2" width="{W - 4}" height="{H - 4}" rx="18" fill="#fdfdf8" stroke="#b9b9b0" '
             f'stroke-width="3"/>']
    top = corner(rank, idx)
    parts.append(top)
    parts.append(f'<g transform="rotate(180 {W / 2} {H / 2})">{top}</g>')
    if rank >= 11:
        tint = "#fbe3e5" if color != "#1b1b24" else "#e4e6ef"
        parts.append(f'<rect x="66" y="58" width="108" height="220" rx="10" fill="{tint}" stroke="{color}" '
                     f'stroke-width="3"/>')
        parts.append(glyph(rank, 120 - 5 * 5.2, 88, 72, color))
        parts.append(suit(idx, 120, 220, 64))
    elif rank == 1:
        parts.append(suit(idx, 120, 168, 120))
    else:
        for x, y in PIPS[rank]:
            parts.append(suit(idx, x, y, 44))
    parts.append("</svg>\n")
    return "".join(parts)


def back():
    lines = []
    for k in range(-12, 24):
        x = k * 22
        lines.append(f'<path d="M{x},28 L{x + 280},308" />')
        lines.append(f'<path d="M{x + 280},28 L{x},308" />')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f'<defs><clipPath id="in"><rect x="20" y="20" width="200" height="296" rx="10"/></clipPath></defs>'
            f'<rect x="2" y="2" width="{W - 4}" height="{H - 4}" rx="18" fill="#fdfdf8" stroke="#b9b9b0" stroke-width="3"/>'
            f'<rect x="14" y="14" width="212" height="308" rx="12" fill="#a3192a"/>'
            f'<g clip-path="url(#in)" stroke="#c9404f" stroke-width="5" fill="none">{"".join(lines)}</g>'
            f'<rect x="20" y="20" width="200" height="296" rx="10" fill="none" stroke="#f3d37a" stroke-width="4"/>'
            f'<circle cx="120" cy="168" r="40" fill="#a3192a" stroke="#f3d37a" stroke-width="5"/>'
            f'<g transform="translate(96,144) scale(0.48)" fill="#f3d37a">{SUITS[0][2]}</g>'
            f'</svg>\n')


# The six chips, worth 1, 10, 100, 1000, 10000 and 100000: a body, an edge of stripes and a
# centre disc that the value label sits on.
CHIPS = [("#f2f2ee", "#2b6cd6"), ("#2b6cd6", "#f2f2ee"), ("#1d1d26", "#f5c542"),
         ("#8a35c9", "#f2f2ee"), ("#e3701b", "#f2f2ee"), ("#d9a521", "#1d1d26")]


def chip(body, edge):
    stripes = "".join(
        f'<rect x="92" y="2" width="16" height="34" rx="3" fill="{edge}" transform="rotate({a} 100 100)"/>'
        for a in range(0, 360, 45))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">'
            f'<circle cx="100" cy="100" r="97" fill="{body}" stroke="#00000055" stroke-width="4"/>{stripes}'
            f'<circle cx="100" cy="100" r="62" fill="none" stroke="{edge}" stroke-width="5" stroke-dasharray="12 9"/>'
            f'<circle cx="100" cy="100" r="52" fill="{body}"/></svg>\n')


def main():
    cards = os.path.join(ROOT, "cards")
    os.makedirs(cards, exist_ok=True)
    for idx, prefix in enumerate(["CA", "CB", "CC", "CD"]):
        for rank in range(1, 14):
            with open(os.path.join(cards, f"{prefix}{rank}.svg"), "w") as f:
                f.write(face(rank, idx))
    with open(os.path.join(cards, "back.svg"), "w") as f:
        f.write(back())
    for i, (body, edge) in enumerate(CHIPS):
        with open(os.path.join(ROOT, f"bj_chip{i}.svg"), "w") as f:
            f.write(chip(body, edge))


if __name__ == "__main__":
    main()
