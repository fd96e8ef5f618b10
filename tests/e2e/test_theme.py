"""Under a dark desktop theme every text of the main window keeps its contrast: the windows
draw with their own colours (silver face, black text), whatever palette the desktop gives."""

import os
import subprocess
import tempfile
import unittest

import pyatspi

from atspi_driver import _name, _role, walk, wait_until
from calcolina_ui import CalcolinaTest

GTK3_THEME_PLUGIN = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so"
MINIMUM_CONTRAST = 4.5


def luminance(rgb):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class Screenshot:
    """The whole screen as RGB pixels, read from a binary PPM that ImageMagick writes."""

    def __init__(self):
        with tempfile.NamedTemporaryFile(suffix=".ppm") as f:
            subprocess.run(["import", "-window", "root", "-depth", "8", f.name], check=True,
                           timeout=30)
            data = open(f.name, "rb").read()
        # "P6 width height 255", one whitespace character, then the pixels.
        fields, end = [], 0
        while len(fields) < 4:
            while data[end:end + 1].isspace():
                end += 1
            start = end
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[start:end])
        assert fields[0] == b"P6" and fields[3] == b"255", fields
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[end + 1:]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def text_contrast(self, x, y, w, h):
        """Contrast between the commonest colour of the area (its background) and the colour
        farthest from it (its text)."""
        counts = {}
        for yy in range(max(y, 0), min(y + h, self.height)):
            for xx in range(max(x, 0), min(x + w, self.width)):
                p = self.pixel(xx, yy)
                counts[p] = counts.get(p, 0) + 1
        background = max(counts, key=counts.get)
        return max(contrast(background, p) for p in counts), background


class DarkDesktop(CalcolinaTest):

    def setUp(self):
        if not os.path.exists(GTK3_THEME_PLUGIN):
            self.skipTest("the GTK platform theme of Qt (qt6-gtk-platformtheme) is missing")
        saved = {k: os.environ.get(k) for k in ("QT_QPA_PLATFORMTHEME", "GTK_THEME")}
        os.environ["QT_QPA_PLATFORMTHEME"] = "gtk3"
        os.environ["GTK_THEME"] = "Adwaita:dark"
        try:
            super().setUp()
        finally:
            for k, v in saved.items():
                if v is None:
                    os.environ.pop(k, None)
                else:
                    os.environ[k] = v

    def texts_of_the_tab(self):
        """(what, x, y, w, h) of every showing caption and field text of the main window."""
        areas = []
        for node in walk(self.main):
            role = _role(node)
            if role not in ("label", "check box", "push button", "text", "page tab"):
                continue
            try:
                st = node.getState()
                if not st.contains(pyatspi.STATE_SHOWING):
                    continue
                x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            except Exception:
                continue
            if w <= 2 or h <= 2 or (role == "text" and _name(node) == "info"):
                continue
            if role == "check box":
                # The caption right of the box itself.
                x, w = x + 18, w - 18
            elif role in ("push button", "text"):
                # Inside the frame.
                x, y, w, h = x + 3, y + 3, w - 6, h - 6
            areas.append((f"{role} {_name(node)!r}", x, y, w, h))
        return areas

    def test_every_text_keeps_its_contrast(self):
        # Interest into 2027, whose legal rate is not published yet: the warning shows too.
        self.app.select_tab("Interessi", self.main)
        self.type_date(self.field("Inizio"), "01012026")
        self.type_date(self.field("Fine"), "01022027")
        self.app.press(self.button("Calcola"))
        self.app.wait_text(self.field("Interessi"), "0,00")
        self.app.find("label", "Tasso dal 01/01/2027 non ancora pubblicato", self.main)
        for tab in ("Fattura", "Interessi", "Cambio e Date"):
            self.app.select_tab(tab, self.main)
            wait_until(lambda: True, 1)
            shot = Screenshot()
            for what, x, y, w, h in self.texts_of_the_tab():
                with self.subTest(tab=tab, control=what):
                    ratio, background = shot.text_contrast(x, y, w, h)
                    self.assertGreaterEqual(
                        ratio, MINIMUM_CONTRAST,
                        f"{what} on {tab}: contrast {ratio:.2f} on background {background}")


if __name__ == "__main__":
    unittest.main()
