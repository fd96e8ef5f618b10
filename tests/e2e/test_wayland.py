"""On a Wayland-only desktop: the program starts on Qt's Wayland platform plugin, under a
headless weston, and computes an interest. Driven through the accessibility bus alone, which
does not depend on the display server."""

import os
import shutil
import subprocess
import unittest

from atspi_driver import App, wait_until
from calcolina_ui import MAIN_CAPTION

SOCKET = "calcolina-e2e-wayland"


@unittest.skipUnless(shutil.which("weston"), "weston is not installed")
class OnWayland(unittest.TestCase):

    def setUp(self):
        runtime = os.environ["XDG_RUNTIME_DIR"]
        log = open(os.path.join(os.environ.get("CALCOLINA_E2E_FILES", "/tmp"), "weston.log"),
                   "wb")
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        self.weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={SOCKET}", "--idle-time=0"],
            stdout=log, stderr=subprocess.STDOUT, env=env)
        log.close()
        self.addCleanup(self._stop_weston)
        wait_until(lambda: os.path.exists(os.path.join(runtime, SOCKET)), 20,
                   "weston's socket")
        # The program sees only the Wayland display, as on a desktop without X.
        self.saved = {k: os.environ.get(k) for k in ("DISPLAY", "WAYLAND_DISPLAY",
                                                      "QT_QPA_PLATFORM")}
        os.environ.pop("DISPLAY", None)
        os.environ["WAYLAND_DISPLAY"] = SOCKET
        os.environ["QT_QPA_PLATFORM"] = "wayland"
        self.addCleanup(self._restore_environment)
        self.app = App()
        self.addCleanup(self.app.stop)

    def _restore_environment(self):
        for key, value in self.saved.items():
            if value is None:
                os.environ.pop(key, None)
            else:
                os.environ[key] = value

    def _stop_weston(self):
        self.weston.terminate()
        try:
            self.weston.wait(5)
        except subprocess.TimeoutExpired:
            self.weston.kill()
            self.weston.wait(5)

    def test_starts_and_computes_an_interest(self):
        self.app.start()
        main = self.app.window(MAIN_CAPTION)
        self.app.select_tab("Interessi", main)
        self.app.set_text(self.app.find("text", "Capitale", main), "10.000")
        self.app.set_text(self.app.find("text", "Inizio", main), "01/01/2020")
        self.app.set_text(self.app.find("text", "Fine", main), "01/01/2026")
        self.app.press(self.app.find("push button", "Calcola", main))
        self.app.wait_text(self.app.find("text", "Interessi", main), "1.081,70")
        self.app.wait_text(self.app.find("text", "Totale", main), "11.081,70")
        self.assertTrue(self.app.alive(), self.app.log())
        self.assertNotIn("xcb", self.app.log(), "the program ran on the Wayland plugin")


if __name__ == "__main__":
    unittest.main()
