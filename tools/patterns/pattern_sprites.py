#!/usr/bin/env python3
"""Draws the cutting stage's per-dress art from the dress sprites, so that a
paper pattern, its glow and the fabric cut around it always fit the dress.

    tools/patterns/pattern_sprites.py          writes the sprites, prints the scene vars

For each dress sprite (assets/sprites/dress_<c>.svg, 400 x 560) it writes:
  pattern_<c>.svg     the paper pattern: every shape of the dress in paper
                      white over a thin tan edge, so the pattern covers the
                      dress exactly
  glow_<c>.svg        the same shapes in white, grown by 7: the outline glow
  cut_left_<c>.svg, cut_right_<c>.svg   the fabric halves (500 x 700), each
                      with the dress's side cut out along the cutting line
  cut_piece_<c>.svg   the fabric inside the cutting line (1000 x 700)
and prints, as JSON, the vars of that dress's cutting stage in
scenes/Level2Selection.json: the dots' paths, the cutting scissors' motion
and their trail, timed to the cut's first waits (cutWaits below).

The cutting line is the outline of the dress's shapes (with their strokes),
traced on a 1-unit grid and simplified. Only absolute M, L, C, Q, Z path
commands, rects and circles are read; shapes with a transform are small
decorations inside the dress and are skipped. Plain Python 3, no packages.
"""
import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPRITES = os.path.join(ROOT, "assets", "sprites")
W, H = 400, 560

# Per dress: the size of the dress (and pattern) in the stage, and the first
# waits of its two cuts (the scissors' motion takes exactly that long).
DRESSES = {
    "blue": {"size": [480, 672], "cutWaits": [13, 17], "dark": "#4179A5"},
    "green": {"size": [480, 672], "cutWaits": [14, 16], "dark": "#4B8E60"},
    "pink": {"size": [440, 672], "cutWaits": [14, 12], "dark": "#B26480"},
    "purple": {"size": [512, 672], "cutWaits": [17, 15], "dark": "#7E62A2"},
    "red": {"size": [480, 672], "cutWaits": [14.5, 12.6], "dark": "#A94A4A"},
}
PATTERN_CENTRE = (-40.0, 34.0)   # the dress's place in the stage (canvas units)
FABRIC_CENTRE = (-40.0, -20.0)   # the fabric, 1000 x 700
PAPER, EDGE = "#FFFDF8", "#E2D5C2"
CLOTH, CLOTH_EDGE, STRIPE, BORDER = "#FBF7F1", "#E3D7C7", "#E9DFD2", "#E9C9D6"

ELEMENT = re.compile(r"<(path|rect|circle|ellipse)\b([^>]*)/>")
ATTR = re.compile(r'([a-zA-Z-]+)="([^"]*)"')


def elements(svg):
    for m in ELEMENT.finditer(svg):
        yield m.group(1), dict(ATTR.findall(m.group(2))), m.group(0)


def flatten_path(d):
    """Polygons (lists of points) of an absolute M/L/C/Q/Z path."""
    tokens = re.findall(r"[MLCQZ]|-?[0-9.]+", d)
    polys, cur, i, cmd = [], [], 0, None
    pos = (0.0, 0.0)
    def num():
        nonlocal i
        v = float(tokens[i]); i += 1
        return v
    while i < len(tokens):
        if tokens[i] in "MLCQZ":
            cmd = tokens[i]; i += 1
            if cmd == "Z":
                if cur: polys.append(cur)
                cur = []
                continue
        if cmd == "M":
            if cur: polys.append(cur)
            pos = (num(), num()); cur = [pos]; cmd = "L"
        elif cmd == "L":
            pos = (num(), num()); cur.append(pos)
        elif cmd == "Q":
            c = (num(), num()); e = (num(), num())
            for k in range(1, 9):
                t = k / 8
                cur.append(((1-t)**2*pos[0] + 2*(1-t)*t*c[0] + t*t*e[0], (1-t)**2*pos[1] + 2*(1-t)*t*c[1] + t*t*e[1]))
            pos = e
        elif cmd == "C":
            c1 = (num(), num()); c2 = (num(), num()); e = (num(), num())
            for k in range(1, 13):
                t = k / 12; u = 1 - t
                cur.append((u**3*pos[0] + 3*u*u*t*c1[0] + 3*u*t*t*c2[0] + t**3*e[0],
                            u**3*pos[1] + 3*u*u*t*c1[1] + 3*u*t*t*c2[1] + t**3*e[1]))
            pos = e
    if cur: polys.append(cur)
    return polys


def shape_of(kind, a):
    """(polygons, filled, half stroke width) of an element."""
    half = float(a.get("stroke-width", 0)) / 2 if a.get("stroke", "none") != "none" else 0
    filled = a.get("fill", "#000") != "none"
    if kind == "path":
        return flatten_path(a["d"]), filled, half
    if kind == "rect":
        x, y, w, h = (float(a[k]) for k in ("x", "y", "width", "height"))
        return [[(x, y), (x+w, y), (x+w, y+h), (x, y+h)]], filled, half
    cx, cy = float(a["cx"]), float(a["cy"])
    rx = float(a.get("r", a.get("rx", 0))); ry = float(a.get("r", a.get("ry", 0)))
    return [[(cx + rx*math.cos(k*math.pi/16), cy + ry*math.sin(k*math.pi/16)) for k in range(32)]], filled, half


def coverage(svg):
    """The dress's cover on a 1-unit grid: grid[y][x], strokes included."""
    grid = [[False]*W for _ in range(H)]
    def disc(px, py, r):
        for y in range(max(0, int(py - r)), min(H, int(py + r) + 2)):
            dy = y + 0.5 - py
            if abs(dy) > r: continue
            dx = math.sqrt(r*r - dy*dy)
            for x in range(max(0, int(px - dx + 0.5)), min(W, int(px + dx + 0.5))):
                grid[y][x] = True
    for kind, a, _ in elements(svg):
        if "transform" in a: continue
        polys, filled, half = shape_of(kind, a)
        if filled:
            for y in range(H):
                yc = y + 0.5
                xs = []
                for poly in polys:
                    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
                        if (y0 <= yc) != (y1 <= yc):
                            xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
                xs.sort()
                for x0, x1 in zip(xs[0::2], xs[1::2]):
                    for x in range(max(0, int(x0 + 0.5)), min(W, int(x1 + 0.5))):
                        grid[y][x] = True
        if half > 0:
            for poly in polys:
                pts = poly + ([poly[0]] if filled else [])
                for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
                    n = max(1, int(math.hypot(x1-x0, y1-y0) / 2))
                    for k in range(n + 1):
                        disc(x0 + (x1-x0)*k/n, y0 + (y1-y0)*k/n, half)
    return grid


def trace(grid):
    """The outer outline of the cover, clockwise on screen, from its top-left pixel (Moore tracing)."""
    def on(x, y): return 0 <= x < W and 0 <= y < H and grid[y][x]
    start = next((x, y) for y in range(H) for x in range(W) if grid[y][x])
    dirs = [(-1, 0), (-1, -1), (0, -1), (1, -1), (1, 0), (1, 1), (0, 1), (-1, 1)]
    out, p, back = [start], start, 0  # came from the left
    while True:
        for k in range(8):
            d = (back + 1 + k) % 8
            q = (p[0] + dirs[d][0], p[1] + dirs[d][1])
            if on(*q):
                back = (d + 4) % 8
                p = q
                break
        if p == start: break
        out.append(p)
    return [(x + 0.5, y + 0.5) for x, y in out]


def simplify(pts, eps):
    if len(pts) < 3: return pts
    (ax, ay), (bx, by) = pts[0], pts[-1]
    l = math.hypot(bx-ax, by-ay) or 1
    far, at = 0, 0
    for i, (x, y) in enumerate(pts[1:-1], 1):
        dist = abs((bx-ax)*(ay-y) - (ax-x)*(by-ay)) / l
        if dist > far: far, at = dist, i
    if far <= eps: return [pts[0], pts[-1]]
    return simplify(pts[:at+1], eps)[:-1] + simplify(pts[at:], eps)


def length(pts): return sum(math.hypot(b[0]-a[0], b[1]-a[1]) for a, b in zip(pts, pts[1:]))


def cut_at(pts, dist):
    out, run = [pts[0]], 0
    for a, b in zip(pts, pts[1:]):
        l = math.hypot(b[0]-a[0], b[1]-a[1])
        if run + l >= dist:
            t = (dist - run) / l
            out.append((a[0] + (b[0]-a[0])*t, a[1] + (b[1]-a[1])*t))
            return out
        run += l; out.append(b)
    return out


def left_side(outline):
    """The left half of the outline: from the neck's centre round the left side
    to the hem's centre, and the index of the hem's corner on it."""
    top = min(range(len(outline)), key=lambda i: (abs(outline[i][0] - W/2) > 1.5, outline[i][1]))
    ring = outline[top:] + outline[:top]
    if ring[1][0] > ring[0][0]: ring = [ring[0]] + ring[1:][::-1]   # go left first
    side = [ring[0]]
    for p in ring[1:]:
        side.append(p)
        if p[0] >= W/2 - 0.5 and p[1] > H/2: break
    corner = max(range(len(side)), key=lambda i: side[i][1] - side[i][0])
    return side, corner


def restyle(svg, fill, stroke, grow):
    out = []
    for kind, a, text in elements(svg):
        t = text
        if a.get("fill", "#000") != "none":
            t = re.sub(r'fill="[^"]*"', f'fill="{fill}"', t) if "fill=" in t else t.replace("/>", f' fill="{fill}"/>')
        if a.get("stroke", "none") != "none":
            t = re.sub(r' stroke="[^"]*"', f' stroke="{stroke}"', t)
            t = re.sub(r'stroke-width="([0-9.]+)"', lambda m: f'stroke-width="{float(m.group(1)) + grow:g}"', t)
        elif grow and a.get("fill", "#000") != "none":
            t = t.replace("/>", f' stroke="{stroke}" stroke-width="{grow:g}" stroke-linejoin="round"/>')
        t = re.sub(r' stroke-dasharray="[^"]*"', "", t)
        out.append(t)
    return "\n".join(out)


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'


def fmt(pts): return " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)


def stripes(poly, x_from, x_to):
    """Vertical cloth stripes clipped to a polygon (fabric units)."""
    out = []
    for x in range(x_from, x_to + 1, 36):
        ys = []
        for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
            if (x0 <= x) != (x1 <= x):
                ys.append(y0 + (x - x0) * (y1 - y0) / (x1 - x0))
        ys.sort()
        for y0, y1 in zip(ys[0::2], ys[1::2]):
            y0, y1 = max(y0 + 8, 40), min(y1 - 8, 660)
            if y1 > y0: out.append(f'<line x1="{x}" y1="{y0:.1f}" x2="{x}" y2="{y1:.1f}" stroke="{STRIPE}" stroke-width="2"/>')
    return "\n".join(out)


def main():
    vars_out = {}
    for c, cfg in DRESSES.items():
        src = open(os.path.join(SPRITES, f"dress_{c}.svg")).read()
        body = src[src.index("</defs>") + len("</defs>"):src.rindex("</svg>")] if "</defs>" in src else src
        sw, sh = cfg["size"][0] / W, cfg["size"][1] / H
        def canvas(p): return (PATTERN_CENTRE[0] + (p[0] - W/2) * sw, PATTERN_CENTRE[1] + (H/2 - p[1]) * sh)
        def fabric(p):
            x, y = canvas(p)
            return (x - FABRIC_CENTRE[0] + 500, 350 - (y - FABRIC_CENTRE[1]))

        # The paper pattern and its glow: the dress's own shapes.
        edge = restyle(body, EDGE, EDGE, 6)
        paper = restyle(body, PAPER, PAPER, 0)
        open(os.path.join(SPRITES, f"pattern_{c}.svg"), "w").write(svg(W, H, edge + "\n" + paper))
        open(os.path.join(SPRITES, f"glow_{c}.svg"), "w").write(svg(W, H, restyle(body, "#FFFFFF", "#FFFFFF", 14)))

        outline = trace(coverage(src))
        side, corner = left_side(outline)
        line = side[:corner + 1][::-1]        # the left cutting line: hem corner up to the neck
        hem = side[corner:]                    # the hem: corner to the hem's centre
        fine = simplify(line, 1.0)
        coarse = simplify(line, 5.0)
        mirror = lambda pts: [(W - x, y) for x, y in pts]

        # The fabric: the left half with the dress's left side cut out; the right half its mirror.
        notch = [fabric(p) for p in simplify(hem, 1.0)[::-1] + fine[1:]]   # hem centre .. corner .. neck
        cut = [(500, notch[0][1])] + notch[1:] + [(500, notch[-1][1])]
        half = [(500, 14), (14, 14), (14, 686), (500, 686)] + cut    # for the stripes
        outer = "M500,14 L46,14 Q14,14 14,46 L14,654 Q14,686 46,686 L500,686"
        cloth = outer + " " + " ".join(f"L{x:.1f},{y:.1f}" for x, y in cut) + " Z"
        left_svg = svg(500, 700, f'<path d="{cloth}" fill="{CLOTH}"/>\n' + stripes(half, 60, 492) + "\n"
                       + f'<path d="{outer}" fill="none" stroke="{CLOTH_EDGE}" stroke-width="10" stroke-linejoin="round"/>\n'
                       + '<path d="M500,40 L64,40 Q40,40 40,64 L40,636 Q40,660 64,660 L500,660" fill="none" '
                       + f'stroke="{BORDER}" stroke-width="5" stroke-dasharray="16 12" stroke-linecap="round"/>')
        open(os.path.join(SPRITES, f"cut_left_{c}.svg"), "w").write(left_svg)
        right_svg = svg(500, 700, f'<g transform="translate(500,0) scale(-1,1)">\n' + left_svg.split("\n", 1)[1].rsplit("</svg>", 1)[0] + "</g>")
        open(os.path.join(SPRITES, f"cut_right_{c}.svg"), "w").write(right_svg)
        piece = notch[::-1] + [(1000 - x, y) for x, y in notch]        # neck .. left .. hem centre .. right .. neck
        piece = [(round(x, 1), round(y, 1)) for x, y in piece]
        open(os.path.join(SPRITES, f"cut_piece_{c}.svg"), "w").write(svg(1000, 700,
            f'<polygon points="{fmt(piece)}" fill="{CLOTH}" stroke="{CLOTH}" stroke-width="6" stroke-linejoin="round"/>\n'
            + stripes(piece, 60, 960)))

        # The dots: eleven, evenly round the line; five up the left (hem first), six from the neck down the right.
        total = length(fine)
        left_dots = cut_at(fine, total * 0.8)
        right_dots = mirror(fine)[::-1]
        R = lambda pts: [[round(v, 1) for v in canvas(p)] for p in pts]

        def motion(pts, seconds):
            pts = [canvas(p) for p in pts]
            speed = length(pts) / seconds
            tweens, trail, run, rot_prev = [], [], 0.0, None
            for a, b in zip(pts, pts[1:]):
                l = math.hypot(b[0]-a[0], b[1]-a[1])
                dur = l / speed
                ang = math.degrees(math.atan2(b[1]-a[1], b[0]-a[0]))
                if rot_prev is not None:
                    while ang - rot_prev > 180: ang -= 360
                    while ang - rot_prev < -180: ang += 360
                t = {"id": "Cut", "property": "anchoredPosition", "from": [round(a[0], 1), round(a[1], 1)],
                     "to": [round(b[0], 1), round(b[1], 1)], "duration": round(dur, 3), "ease": "linear"}
                if run > 0: t["delay"] = round(run, 3)
                tweens.append(t)
                if rot_prev is not None:
                    tweens.append({"id": "Cut", "property": "rotation", "from": round(rot_prev, 1), "to": round(ang, 1),
                                   "duration": round(min(0.4, dur), 3), "delay": round(run, 3), "ease": "outQuad"})
                trail.append({"name": "Slit", "rect": {"pivot": [0, 0.5], "pos": [round(a[0], 1), round(a[1], 1)], "size": [round(l + 6, 1), 12]},
                              "rotation": round(ang, 1),
                              "components": [{"class": "Image", "sprite": "sprites/cut_slit", "color": cfg["dark"], "raycastTarget": False},
                                             {"class": "Tweens", "tweens": [{"id": "Cut", "property": "scale", "from": [0, 1], "to": [1, 1],
                                              "duration": round(dur, 3), **({"delay": round(run, 3)} if run > 0 else {}), "ease": "linear"}]}]})
                run += dur
                rot_prev = ang
            # the last stretch ends exactly on the wait
            last = [t for t in tweens if t["property"] == "anchoredPosition"][-1]
            last["duration"] = round(seconds - last.get("delay", 0), 3)
            first_rot = math.degrees(math.atan2(pts[1][1]-pts[0][1], pts[1][0]-pts[0][0]))
            return tweens, trail, [round(pts[0][0], 1), round(pts[0][1], 1)], round(first_rot, 1)

        t1, tr1, start1, rot1 = motion(mirror(coarse), cfg["cutWaits"][0])
        t2, tr2, start2, rot2 = motion(coarse, cfg["cutWaits"][1])
        hem1, hem2 = start1, start2
        # The star waits left of the line's start; hands have their finger tip 78 left of and 88 above their centre.
        star = [round(hem2[0] - 190, 1), round(hem2[1] - 10, 1)]
        third = canvas(cut_at(fine, total * 0.4)[-1])
        hand = lambda p: [round(p[0] + 78, 1), round(p[1] - 88, 1)]
        vars_out[c] = {
            "leftPath": R(left_dots), "rightPath": R(right_dots),
            "hem1": hem1, "hem2": hem2, "cut1From": start1, "cut1Rot": rot1, "cut2From": start2, "cut2Rot": rot2,
            "cut1Tweens": t1, "cut2Tweens": t2, "trail1": tr1, "trail2": tr2,
            "wait1": cfg["cutWaits"][0], "wait2": cfg["cutWaits"][1],
            "starFromHem": [round(star[0] - hem1[0], 1), round(star[1] - hem1[1], 1)],
            "stageFromHem": [-hem1[0], -hem1[1]],
            "dotsArrow": [round(star[0] + 95, 1), round(star[1] + 240, 1)], "dotsHand": hand(star),
            "star": star, "starHand": hand(star), "lineHand": hand(third),
            "hem1Hand": hand(hem1), "hem2Hand": hand(hem2),
        }
    json.dump(vars_out, sys.stdout, indent=1)


if __name__ == "__main__":
    main()
