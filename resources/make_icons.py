#!/usr/bin/env python3
"""Writes the program's own toolbar and menu pictures (24 x 24 SVG) into icons/ and the resource
list icons.qrc, which also lists the pages and pictures of the user guide in help/. The desktop's
theme icons take precedence where a desktop has them; these are the fallbacks every desktop (and
Xvfb) shows. Run it again after changing a picture here or adding a page to the guide."""
import os

INK = '#37474f'
ACC = '#1e88e5'
WARM = '#fb8c00'
OK = '#43a047'
RED = '#e53935'
PAPER = '#ffffff'

def page(extra=''):
    return (f'<path d="M6 2.5h8l4 4v15H6z" fill="{PAPER}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>'
            f'<path d="M14 2.5v4h4" fill="none" stroke="{INK}" stroke-width="1.2"/>' + extra)

def arrow(x1, y1, x2, y2, c=INK, w=1.8):
    import math
    a = math.atan2(y2 - y1, x2 - x1)
    l = 4.5
    p1 = (x2 - l * math.cos(a - 0.5), y2 - l * math.sin(a - 0.5))
    p2 = (x2 - l * math.cos(a + 0.5), y2 - l * math.sin(a + 0.5))
    return (f'<path d="M{x1} {y1}L{x2} {y2}M{p1[0]:.1f} {p1[1]:.1f}L{x2} {y2}L{p2[0]:.1f} {p2[1]:.1f}" fill="none" '
            f'stroke="{c}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>')

def disc(cx=12, cy=12, r=9, fill=ACC):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{INK}" stroke-width="1.2"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r*0.3:.1f}" fill="{PAPER}" stroke="{INK}" stroke-width="1"/>')

def mag(sign):
    s = (f'<circle cx="10" cy="10" r="6.5" fill="{PAPER}" stroke="{INK}" stroke-width="1.8"/>'
         f'<path d="M15 15l6 6" stroke="{INK}" stroke-width="2.6" stroke-linecap="round"/>'
         f'<path d="M7 10h6" stroke="{ACC}" stroke-width="1.8"/>')
    if sign == '+':
        s += f'<path d="M10 7v6" stroke="{ACC}" stroke-width="1.8"/>'
    return s

def stack(hi):
    s = ''
    for i, y in enumerate((4, 9, 14)):
        c = ACC if i == hi else '#cfd8dc'
        s += f'<rect x="{4+i*2}" y="{y}" width="12" height="6" rx="1" fill="{c}" stroke="{INK}" stroke-width="1"/>'
    return s

def align(edge):
    # Three bars of different lengths against an edge line.
    lines = {'left': ('M4 3v18', [(5, 5, 12), (5, 10.5, 8), (5, 16, 14)]),
             'right': ('M20 3v18', [(7, 5, 12), (11, 10.5, 8), (5, 16, 14)]),
             'centre': ('M12 3v18', [(6, 5, 12), (8, 10.5, 8), (5, 16, 14)]),
             'top': ('M3 4h18', [(5, 5, 12), (10.5, 5, 8), (16, 5, 14)]),
             'bottom': ('M3 20h18', [(5, 7, 12), (10.5, 11, 8), (16, 5, 14)]),
             'middle': ('M3 12h18', [(5, 6, 12), (10.5, 8, 8), (16, 5, 14)])}
    d, bars = lines[edge]
    s = ''
    for a, b, l in bars:
        if edge in ('left', 'right', 'centre'):
            s += f'<rect x="{b}" y="{a}" width="{l}" height="3.5" fill="{ACC}"/>'
        else:
            s += f'<rect x="{a}" y="{b}" width="3.5" height="{l}" fill="{ACC}"/>'
    return s + f'<path d="{d}" stroke="{INK}" stroke-width="1.6"/>'

def turn(clockwise):
    sweep = 1 if clockwise else 0
    end = (19, 12) if clockwise else (5, 12)
    start = (5, 12) if clockwise else (19, 12)
    return (f'<path d="M{start[0]} {start[1]}A7 7 0 0 {sweep} {end[0]} {end[1]}" fill="none" stroke="{ACC}" stroke-width="2"/>'
            + f'<path d="M{end[0]-3} {end[1]-1}l3 3 3-3" fill="none" stroke="{ACC}" stroke-width="2"/>'
            + f'<rect x="8" y="13" width="8" height="7" fill="#ffe0b2" stroke="{INK}"/>')

ICONS = {
    'alignleft': align('left'),
    'alignright': align('right'),
    'aligncentre': align('centre'),
    'aligntop': align('top'),
    'alignbottom': align('bottom'),
    'alignmiddle': align('middle'),
    'distributeh': f'<path d="M3 3v18M21 3v18" stroke="{INK}" stroke-width="1.4"/><rect x="5.5" y="7" width="4" height="10" fill="{ACC}"/><rect x="14.5" y="7" width="4" height="10" fill="{ACC}"/>',
    'distributev': f'<path d="M3 3h18M3 21h18" stroke="{INK}" stroke-width="1.4"/><rect x="7" y="5.5" width="10" height="4" fill="{ACC}"/><rect x="7" y="14.5" width="10" height="4" fill="{ACC}"/>',
    'centre': f'<rect x="3.5" y="3.5" width="17" height="17" fill="none" stroke="{INK}" stroke-width="1.2"/><rect x="8" y="8" width="8" height="8" fill="{WARM}"/><path d="M12 2v4M12 18v4M2 12h4M18 12h4" stroke="{ACC}" stroke-width="1.4"/>',
    'group': f'<rect x="2.5" y="2.5" width="19" height="19" fill="none" stroke="{INK}" stroke-dasharray="2 1.5"/><rect x="5" y="5" width="8" height="7" fill="#bbdefb" stroke="{INK}"/><circle cx="15" cy="15" r="4" fill="#c8e6c9" stroke="{INK}"/>',
    'ungroup': f'<rect x="3" y="3" width="8" height="7" fill="#bbdefb" stroke="{INK}"/><circle cx="17" cy="17" r="4" fill="#c8e6c9" stroke="{INK}"/><path d="M13 5h7v5M4 14v6h6" fill="none" stroke="{INK}" stroke-dasharray="2 1.5"/>',
    'rotateleft': turn(False),
    'rotateright': turn(True),
    'duplicate': f'<rect x="3.5" y="3.5" width="11" height="11" fill="#bbdefb" stroke="{INK}" stroke-width="1.2"/><rect x="9.5" y="9.5" width="11" height="11" fill="#bbdefb" stroke="{INK}" stroke-width="1.2"/><path d="M15 12v6M12 15h6" stroke="{OK}" stroke-width="1.6"/>',
    'snapgrid': f'<path d="M3 8h18M3 16h18M8 3v18M16 3v18" stroke="#90a4ae"/><rect x="6" y="6" width="4" height="4" fill="{WARM}" stroke="{INK}"/><path d="M13 20l3-6 3 6" fill="none" stroke="{ACC}" stroke-width="1.6"/>',
    'guides': f'<rect x="3.5" y="3.5" width="17" height="17" fill="{PAPER}" stroke="{INK}" stroke-width="1.2"/><path d="M3.5 9h17M14 3.5v17" stroke="#1e90ff" stroke-width="1.4" stroke-dasharray="2.5 1.5"/>',
    'new': page(f'<path d="M17 14v6M14 17h6" stroke="{OK}" stroke-width="2"/>'),
    'open': f'<path d="M2.5 6.5h7l2 2h10v11h-19z" fill="#ffe082" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/><path d="M2.5 19.5l3-8h18l-3 8z" fill="#ffca28" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>',
    'close': page(f'<path d="M9 11l6 6M15 11l-6 6" stroke="{RED}" stroke-width="2"/>'),
    'save': f'<path d="M3.5 3.5h14l3 3v14h-17z" fill="{ACC}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/><rect x="7" y="4" width="9" height="6" fill="{PAPER}"/><rect x="6.5" y="13" width="11" height="7.5" fill="{PAPER}" stroke="{INK}" stroke-width="0.8"/>',
    'saveas': f'<path d="M3.5 3.5h14l3 3v14h-17z" fill="{ACC}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/><rect x="7" y="4" width="9" height="6" fill="{PAPER}"/><path d="M11 20l8-8 2 2-8 8h-2z" fill="{WARM}" stroke="{INK}" stroke-width="1"/>',
    'export': page(arrow(9, 15, 20, 15, OK)),
    'print': f'<rect x="6.5" y="2.5" width="11" height="7" fill="{PAPER}" stroke="{INK}" stroke-width="1.2"/><rect x="2.5" y="9.5" width="19" height="8" rx="1.5" fill="#90a4ae" stroke="{INK}" stroke-width="1.2"/><rect x="6.5" y="14.5" width="11" height="7" fill="{PAPER}" stroke="{INK}" stroke-width="1.2"/><circle cx="18" cy="12" r="1" fill="{OK}"/>',
    'preview': page(f'<circle cx="11" cy="13" r="3.5" fill="none" stroke="{ACC}" stroke-width="1.6"/><path d="M13.5 15.5l4 4" stroke="{ACC}" stroke-width="2"/>'),
    'printersetup': f'<rect x="2.5" y="9.5" width="19" height="8" rx="1.5" fill="#90a4ae" stroke="{INK}" stroke-width="1.2"/><rect x="6.5" y="3.5" width="11" height="6" fill="{PAPER}" stroke="{INK}" stroke-width="1.2"/><circle cx="17" cy="18" r="4" fill="{WARM}" stroke="{INK}"/>',
    'exit': f'<rect x="3.5" y="3.5" width="10" height="17" fill="#d7ccc8" stroke="{INK}" stroke-width="1.2"/>' + arrow(10, 12, 21, 12, RED),
    'undo': f'<path d="M8 8h7a5 5 0 010 10H9" fill="none" stroke="{ACC}" stroke-width="2.2" stroke-linecap="round"/><path d="M9 3.5L4 8l5 4.5z" fill="{ACC}"/>',
    'redo': f'<path d="M16 8H9a5 5 0 000 10h6" fill="none" stroke="{ACC}" stroke-width="2.2" stroke-linecap="round"/><path d="M15 3.5L20 8l-5 4.5z" fill="{ACC}"/>',
    'cut': f'<circle cx="7" cy="18" r="3" fill="none" stroke="{INK}" stroke-width="1.8"/><circle cx="17" cy="18" r="3" fill="none" stroke="{INK}" stroke-width="1.8"/><path d="M9 16L17 3M15 16L7 3" stroke="{INK}" stroke-width="1.6"/>',
    'copy': f'<rect x="3.5" y="3.5" width="11" height="13" fill="{PAPER}" stroke="{INK}" stroke-width="1.2"/><rect x="9.5" y="7.5" width="11" height="13" fill="#e3f2fd" stroke="{ACC}" stroke-width="1.2"/>',
    'paste': f'<rect x="4.5" y="4.5" width="13" height="16" rx="1" fill="#bcaaa4" stroke="{INK}" stroke-width="1.2"/><rect x="8" y="2.5" width="6" height="4" rx="1" fill="#90a4ae" stroke="{INK}"/><rect x="10.5" y="9.5" width="10" height="12" fill="{PAPER}" stroke="{ACC}" stroke-width="1.2"/>',
    'delete': f'<path d="M6 7h12l-1 14H7z" fill="#eceff1" stroke="{INK}" stroke-width="1.2"/><path d="M4 6h16M9 6V3.5h6V6" fill="none" stroke="{INK}" stroke-width="1.4"/><path d="M10 10v8M14 10v8" stroke="{RED}" stroke-width="1.4"/>',
    'selectall': f'<rect x="3.5" y="3.5" width="17" height="17" fill="none" stroke="{ACC}" stroke-width="1.4" stroke-dasharray="2 2"/><rect x="7" y="7" width="5" height="5" fill="{WARM}"/><circle cx="15" cy="15" r="3" fill="{OK}"/>',
    'workspace': f'<rect x="2.5" y="3.5" width="19" height="17" fill="{PAPER}" stroke="{INK}" stroke-width="1.2"/><path d="M5 7h4M7 11h5M7 15h5M5 7v8" fill="none" stroke="{ACC}" stroke-width="1.5"/>',
    'rulers': f'<path d="M2.5 2.5h19v5h-14v14h-5z" fill="#fff59d" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/><path d="M10 2.5v3M13 2.5v2M16 2.5v3M19 2.5v2M2.5 10h3M2.5 13h2M2.5 16h3M2.5 19h2" stroke="{INK}"/>',
    'background': f'<rect x="3.5" y="3.5" width="17" height="17" fill="#b3e5fc" stroke="{INK}" stroke-width="1.2"/><path d="M3.5 17l5-6 4 4 3-3 5 6v2.5h-17z" fill="{OK}"/><circle cx="16" cy="8" r="2" fill="#fdd835"/>',
    'grid': f'<rect x="3.5" y="3.5" width="17" height="17" fill="{PAPER}" stroke="{INK}" stroke-width="1.2"/><path d="M9.2 3.5v17M14.8 3.5v17M3.5 9.2h17M3.5 14.8h17" stroke="#90a4ae"/>',
    'lastzoom': mag('+') + arrow(20, 4, 14, 4, WARM, 1.4),
    'text': f'<path d="M5 4h14v3M12 4v16M9 20h6" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>',
    'textart': f'<path d="M3 18c4-10 14-10 18 0" fill="none" stroke="#90a4ae" stroke-width="1"/><path d="M5 17L9 6l4 11M6.5 13h5" fill="none" stroke="{ACC}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/><path d="M14 17V9h3a2 2 0 010 4h-3" fill="none" stroke="{WARM}" stroke-width="2" stroke-linejoin="round"/>',
    'rectangle': f'<rect x="3.5" y="6.5" width="17" height="11" fill="#bbdefb" stroke="{INK}" stroke-width="1.4"/>',
    'ellipse': f'<ellipse cx="12" cy="12" rx="9" ry="6.5" fill="#c8e6c9" stroke="{INK}" stroke-width="1.4"/>',
    'line': f'<path d="M3 19C6 4 12 22 21 5" fill="none" stroke="{INK}" stroke-width="1.8" stroke-linecap="round"/><rect x="1.5" y="17.5" width="3" height="3" fill="{ACC}"/><rect x="19.5" y="3.5" width="3" height="3" fill="{ACC}"/>',
    'image': f'<rect x="2.5" y="4.5" width="19" height="15" fill="#b3e5fc" stroke="{INK}" stroke-width="1.2"/><path d="M2.5 17l6-7 5 5 3-3 5 5v2.5h-19z" fill="{OK}"/><circle cx="17" cy="8.5" r="2" fill="#fdd835"/>',
    'segment': f'<path d="M4 19L20 5" stroke="{INK}" stroke-width="1.8"/><rect x="2.5" y="17.5" width="3" height="3" fill="{ACC}"/><rect x="18.5" y="3.5" width="3" height="3" fill="{ACC}"/><rect x="10.5" y="10.5" width="3" height="3" fill="{WARM}"/>',
    'select': f'<path d="M6 3v16l4-4 3 7 2.5-1-3-7h5.5z" fill="{PAPER}" stroke="{INK}" stroke-width="1.4" stroke-linejoin="round"/>',
    'zoomin': mag('+'),
    'zoomout': mag('-'),
    'scroll': f'<path d="M12 2v20M2 12h20" stroke="{INK}" stroke-width="1.4"/>' + arrow(12, 7, 12, 2) + arrow(12, 17, 12, 22) + arrow(7, 12, 2, 12) + arrow(17, 12, 22, 12),
    'front': stack(2),
    'back': stack(0),
    'up': stack(1) + arrow(20, 14, 20, 4, OK, 1.6),
    'down': stack(1) + arrow(20, 4, 20, 14, RED, 1.6),
    'fliph': f'<path d="M12 3v18" stroke="{INK}" stroke-dasharray="2 1.5"/><path d="M10 6v12L3 18z" fill="{ACC}"/><path d="M14 6v12l7 0z" fill="none" stroke="{ACC}" stroke-width="1.2"/>',
    'flipv': f'<path d="M3 12h18" stroke="{INK}" stroke-dasharray="2 1.5"/><path d="M6 10h12L18 3z" fill="{ACC}"/><path d="M6 14h12l0 7z" fill="none" stroke="{ACC}" stroke-width="1.2"/>',
    'fit': f'<rect x="3.5" y="3.5" width="17" height="17" fill="none" stroke="{INK}" stroke-width="1.2"/>' + arrow(8, 8, 4.5, 4.5, ACC, 1.4) + arrow(16, 16, 19.5, 19.5, ACC, 1.4) + f'<rect x="8" y="8" width="8" height="8" fill="#b3e5fc"/>',
    'options': f'<circle cx="12" cy="12" r="6" fill="#b0bec5" stroke="{INK}" stroke-width="1.4"/><circle cx="12" cy="12" r="2.5" fill="{PAPER}" stroke="{INK}"/><path d="M12 2v4M12 18v4M2 12h4M18 12h4M5 5l3 3M16 16l3 3M19 5l-3 3M8 16l-3 3" stroke="{INK}" stroke-width="2"/>',
    'help': f'<circle cx="12" cy="12" r="9.5" fill="{ACC}"/><path d="M9 9.5a3 3 0 116 0c0 2-3 2.5-3 4.5" fill="none" stroke="{PAPER}" stroke-width="2" stroke-linecap="round"/><circle cx="12" cy="17.5" r="1.3" fill="{PAPER}"/>',
    'about': f'<circle cx="12" cy="12" r="9.5" fill="{OK}"/><circle cx="12" cy="7" r="1.5" fill="{PAPER}"/><path d="M12 11v7" stroke="{PAPER}" stroke-width="2.4" stroke-linecap="round"/>',
    'properties': page(f'<path d="M9 10h6M9 13h6M9 16h4" stroke="{ACC}" stroke-width="1.4"/>'),
    'projectproperties': disc(10, 12, 7) + f'<rect x="14.5" y="12.5" width="7" height="9" fill="{PAPER}" stroke="{INK}"/><path d="M16 15h4M16 17.5h4" stroke="{ACC}"/>',
    'label': f'<rect x="2.5" y="5.5" width="19" height="13" rx="3" fill="#ffe0b2" stroke="{INK}" stroke-width="1.2"/><path d="M6 10h8M6 13.5h12" stroke="{WARM}" stroke-width="1.6"/>',
    'template': page(disc(12, 15, 4.5)),
    'barcode': f'<rect x="2.5" y="4.5" width="19" height="15" rx="1" fill="{PAPER}" stroke="{INK}" stroke-width="1"/><g fill="#263238">'
               + ''.join(f'<rect x="{x}" y="7" width="{w}" height="8"/>' for x, w in ((5, 1.2), (7, 0.6), (8.4, 1.8), (11, 0.6), (12.4, 1.2), (14.4, 0.6), (15.8, 1.8), (18.2, 0.8)))
               + '<rect x="6" y="16" width="12" height="1.2" fill="#78909c"/></g>',
    'zarvello': f'<rect x="1" y="1" width="22" height="22" rx="4" fill="#263238"/>' + disc(12, 12, 8.5, '#4fc3f7') + f'<path d="M7.5 8.5h9l-9 7h9" fill="none" stroke="{WARM}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>',
}

def halo(body):
    """A light edge under every dark stroke, so that the pictures stay visible on a dark toolbar; on a
    light one it melts into the ground."""
    import re
    out = ''
    for tag in re.findall(r'<[a-z]+ [^>]*/>', body):
        if f'stroke="{INK}"' not in tag:
            continue
        m = re.search(r'stroke-width="([0-9.]+)"', tag)
        width = float(m.group(1)) if m else 1.0
        t = re.sub(r' (fill|stroke|stroke-width|stroke-dasharray|stroke-opacity|stroke-linejoin)="[^"]*"', '', tag)
        out += t.replace('/>', f' fill="none" stroke="{PAPER}" stroke-opacity="0.8" stroke-width="{width + 2:g}"'
                         ' stroke-linejoin="round"/>')
    return out + body

here = os.path.dirname(os.path.abspath(__file__))
os.makedirs(os.path.join(here, 'icons'), exist_ok=True)
for name, body in sorted(ICONS.items()):
    with open(os.path.join(here, 'icons', name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">{halo(body)}</svg>\n')
help_dir = os.path.join(here, 'help')
help_files = sorted(os.listdir(help_dir)) if os.path.isdir(help_dir) else []
with open(os.path.join(here, 'icons.qrc'), 'w') as f:
    f.write('<RCC>\n  <qresource prefix="/">\n')
    for name in sorted(ICONS):
        f.write(f'    <file>icons/{name}.svg</file>\n')
    for name in help_files:
        f.write(f'    <file>help/{name}</file>\n')
    f.write('  </qresource>\n</RCC>\n')
