"""Soak test: uses the real calcolina at random, as a hurried user would, for a given time.

From a seed, it switches tabs, types and pastes into every field (with another program owning
the clipboard, and with none), ticks check boxes, runs every "Calcola", presses Enter in the
converter fields, works the summaries window with its buttons and keys (undo and redo too),
opens and saves prepared files (small RTF and text files, a big log, a binary file), answers the
dialogs that come up, minimises and restores the windows. After every action the program must
be alive and answer an accessibility call within 5 s; every 500 actions its resident memory must
stay within a generous bound over the one it had after warming up. On a failure it prints the
seed, the last actions and the program's output, and exits with 1.

Run through tests/soak/run-soak.sh, which gives it a private X server, openbox and the
accessibility bus.
"""

import argparse
import collections
import os
import random
import re
import signal
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import pyatspi  # noqa: E402

from atspi_driver import (App, DriverError, _name, _role, describe, is_showing,  # noqa: E402
                          send_wm_delete, states, wait_until, xdotool)
from calcolina_ui import (APP_TITLE, MAIN_CAPTION, SUMMARIES_CAPTION,  # noqa: E402
                          CalcolinaTest)

ANSWER_WITHIN = 5.0        # seconds: longer is a hung event loop
MEMORY_EVERY = 500         # actions between two memory checks
WARM_UP = 100              # actions before the memory baseline is taken
GROWTH_LIMIT_MB = 400      # allowed growth of the resident memory over the baseline
HISTORY = 30               # actions shown on a failure
SKIPS_IN_A_ROW = 25        # actions in a row that could not be done: the user is stuck
DIALOG_PATIENCE = 120.0    # seconds a progress dialog may stay before the user gives up
BIG_LOG_BYTES = 7 * 1024 * 1024
LONG_LINE = 330_001        # characters of the one-line file, only with --long-lines


class SoakFailure(Exception):
    """What the soak exists to find: a crash, a hang, unbounded growth, a trapped user."""


class Skip(Exception):
    """The action could not be done this time (a control not where the driver looked); not a
    fault of the program as long as it stays alive and answering."""


# ----- the prepared files ------------------------------------------------------------------

def rtf_escape(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif code > 127:
            out.append(f"\\u{code if code < 32768 else code - 65536}?")
        else:
            out.append(ch)
    return "".join(out)


def log_lines(rng, count):
    """Lines as the calculators write them: fee notes, conversions, interest summaries."""
    lines = []
    while len(lines) < count:
        kind = rng.randrange(3)
        amount = rng.randrange(1, 10**7) / 100
        text = f"{amount:,.2f}".replace(",", "#").replace(".", ",").replace("#", ".")
        if kind == 0:
            lines += ["", f"Descrizione{'':24}Importi", f"Competenze{'':25}{text:>12}",
                      f"Rimborso forfettario 15%{'':11}{text:>12}",
                      f"Netto a pagare{'':21}{text:>12}"]
        elif kind == 1:
            lines += ["", f"Lire {rng.randrange(10**9)} Ammontano a Euro {text}"]
        else:
            lines += ["", f"Capitale {text} dal 01/01/2008 al 31/12/2012",
                      f"dal 01/01/2008 al 31/12/2009 giorni 731 al 3% interessi {text}",
                      f"Totale {text}"]
    return lines[:count]


def write_rtf(path, lines, rng=None, fancy=False):
    head = ("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}"
            "{\\f1\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
            "\\f0\\fs20 ")
    with open(path, "w", encoding="ascii") as f:
        f.write(head)
        for i, line in enumerate(lines):
            body = rtf_escape(line)
            if fancy and rng is not None and rng.random() < 0.3:
                body = rng.choice(["{\\b ", "{\\i ", "{\\cf1 ", "{\\f1\\fs28 ", "{\\ul "]) \
                    + body + "}"
            f.write(body + "\\par\n")
        f.write("}")


def prepare_files(folder, rng, long_lines):
    """The files the soak opens, each with how the action log names it."""
    files = {}

    def add(name, description):
        files[os.path.join(folder, name)] = description

    write_rtf(os.path.join(folder, "riepilogo.rtf"), log_lines(rng, 40))
    add("riepilogo.rtf", "small RTF log")
    write_rtf(os.path.join(folder, "formattato.rtf"),
              log_lines(rng, 30) + ["àèéìòù € «virgolette» – ß"], rng, fancy=True)
    add("formattato.rtf", "RTF with fonts, colours, styles")
    with open(os.path.join(folder, "tabella.rtf"), "w", encoding="ascii") as f:
        f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}{\\*\\generator Writer;}"
                "\\trowd\\cellx2000\\cellx4000 Competenze\\cell 1.000,00\\cell\\row"
                "\\pard{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a0000}"
                "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt collegamento}}\\par"
                "{\\*\\unknowndestination ignorami}Fine\\par}")
    add("tabella.rtf", "RTF of another program: table, picture, field")
    with open(os.path.join(folder, "rotto.rtf"), "w", encoding="ascii") as f:
        f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\f0 riga aperta\\par{\\b senza fine")
    add("rotto.rtf", "truncated RTF")
    with open(os.path.join(folder, "appunti.txt"), "wb") as f:
        f.write("\n".join(log_lines(rng, 25)).encode())
    add("appunti.txt", "text, LF")
    with open(os.path.join(folder, "windows.txt"), "wb") as f:
        f.write("\r\n".join(log_lines(rng, 25)).encode() + b"\r\n")
    add("windows.txt", "text, CR LF")
    with open(os.path.join(folder, "latin1.txt"), "wb") as f:
        f.write("Società àèìòù perché\rcittà\r".encode("latin-1") * 20)
    add("latin1.txt", "text in Latin-1, CR")
    with open(os.path.join(folder, "vuoto.txt"), "wb"):
        pass
    add("vuoto.txt", "empty file")
    with open(os.path.join(folder, "binario.bin"), "wb") as f:
        f.write(bytes(rng.randrange(256) for _ in range(256 * 1024)))
    add("binario.bin", "256 KB of random bytes")

    big = os.path.join(folder, "grande.rtf")
    chunk = log_lines(rng, 2000)
    with open(big, "w", encoding="ascii") as f:
        f.write("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}"
                "\\f0\\fs20 ")
        while f.tell() < BIG_LOG_BYTES:
            for line in chunk:
                f.write(rtf_escape(line) + "\\par\n")
        f.write("}")
    add("grande.rtf", f"big log, {os.path.getsize(big) / 2**20:.1f} MB RTF")

    if long_lines:
        with open(os.path.join(folder, "riga-lunga.txt"), "wb") as f:
            f.write(b"1234567890" * (LONG_LINE // 10) + b"1")
        add("riga-lunga.txt", f"one line of {LONG_LINE} characters")

    os.makedirs(os.path.join(folder, "cartella"), exist_ok=True)
    add("cartella", "a folder")
    add("manca.rtf", "a file that is not there")
    return files


# ----- texts typed and pasted --------------------------------------------------------------

def amount_text(rng):
    return rng.choice([
        lambda: str(rng.randrange(10**rng.randrange(1, 10))),
        lambda: f"{rng.randrange(10**6)},{rng.randrange(100):02d}",
        lambda: f"{rng.randrange(1, 999)}.{rng.randrange(1000):03d}.{rng.randrange(1000):03d}",
        lambda: "0", lambda: "", lambda: "1,2,3", lambda: "abc", lambda: "12a",
        lambda: "9" * rng.randrange(12, 40), lambda: "0,0001", lambda: " 15",
        lambda: "1e5", lambda: "-250", lambda: "1.936,27", lambda: ",",
    ])()


def date_digits(rng):
    return rng.choice([
        lambda: f"{rng.randrange(1, 32):02d}{rng.randrange(1, 13):02d}{rng.randrange(1990, 2031)}",
        lambda: f"{rng.randrange(100):02d}{rng.randrange(100):02d}{rng.randrange(10000):04d}",
        lambda: f"{rng.randrange(1, 29):02d}{rng.randrange(1, 13):02d}",  # no year
        lambda: "29022008", lambda: "31129999", lambda: "01010001", lambda: "3",
    ])()


def days_text(rng):
    return rng.choice([
        lambda: str(rng.randrange(0, 400)), lambda: str(rng.randrange(10**rng.randrange(1, 9))),
        lambda: "0012", lambda: "5,5", lambda: "", lambda: "2147483647", lambda: "99999999999",
    ])()


def free_text(rng):
    words = ["Competenze", "Spese", "nota", "interessi", "1.000,00", "città", "perché", "€",
             "Riepilogo", "cliente", "Rossi", "causa", "n.", "12/2008", "\t", "ok"]
    return " ".join(rng.choice(words) for _ in range(rng.randrange(1, 8)))


def clipboard_content(rng):
    """(mime type, text) another program offers."""
    return rng.choice([
        lambda: ("text/plain", amount_text(rng) or "0"),
        lambda: ("text/plain", date_digits(rng)),
        lambda: ("text/plain", f"{rng.randrange(1, 29):02d}/{rng.randrange(1, 13):02d}/2008"),
        lambda: ("text/plain", free_text(rng)),
        lambda: ("text/plain", "\n".join(log_lines(rng, rng.randrange(2, 40)))),
        lambda: ("text/plain", "riga\r\nseconda\rterza\n"),
        lambda: ("text/plain", "-5"), lambda: ("text/plain", "$FFFFFFFF"),
        lambda: ("text/plain", "x" * rng.randrange(200, 20000)),
        lambda: ("text/plain", "\n".join(log_lines(rng, 3000))),
        lambda: ("text/html", "<p><b>Totale</b> <i>1.000,00</i></p><table><tr><td>a</td>"
                              "<td>b</td></tr></table><img src='file:///nonexistent.png'>"),
        lambda: ("text/plain", "\u0000\u0001 zero"),
    ])()


# ----- the program as the soak sees it -----------------------------------------------------

def x_windows(pid, title, visible=True):
    """The X windows of the process with exactly that title (xdotool matches names without
    regard to case: the message boxes' "calcolina" would match the main window too)."""
    args = ["search", "--all", "--pid", str(pid)] + (["--onlyvisible"] if visible else []) \
        + ["--name", "^" + re.escape(title) + "$"]
    try:
        found = xdotool(*args).split()
    except DriverError:
        return []
    exact = []
    for wid in found:
        try:
            if xdotool("getwindowname", wid).rstrip("\n") == title:
                exact.append(wid)
        except DriverError:
            pass
    return exact


def minimised(wid):
    out = subprocess.run(["xprop", "-id", wid, "_NET_WM_STATE", "WM_STATE"],
                         capture_output=True, text=True, timeout=10).stdout
    return "_NET_WM_STATE_HIDDEN" in out or "Iconic" in out


def memory_kib(pid):
    """(VmRSS, VmHWM) of the process in KiB."""
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0])
    return values.get("VmRSS", 0), values.get("VmHWM", 0)


def interface_stack(pid):
    """The interface thread's stack, read with gdb where it is installed: where it hangs."""
    try:
        out = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "thread 1",
                              "-ex", "bt 40"], capture_output=True, text=True, timeout=120)
    except (OSError, subprocess.TimeoutExpired):
        return ""
    return "\n".join(line for line in out.stdout.splitlines() if line.startswith("#"))


class Clipboard:
    """Another program on the X clipboard (and on the primary selection): xclip holds a text
    until it is ended, or until the program copies something itself."""

    def __init__(self):
        self.owners = {}

    def own(self, selection, mime, text):
        self.give_up(selection)
        proc = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-t", mime],
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        proc.stdin.write(text.encode("utf-8"))
        proc.stdin.close()
        self.owners[selection] = proc
        # Served once xclip answers a request for the targets.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            out = subprocess.run(["xclip", "-o", "-selection", selection, "-t", "TARGETS"],
                                 capture_output=True, timeout=10)
            if out.returncode == 0 and mime.encode() in out.stdout:
                return
            time.sleep(0.05)
        raise Skip("xclip did not take the selection")

    def give_up(self, selection):
        """Leaves the selection with no owner: whoever held it (xclip or the program itself)
        loses it to a short-lived xclip that then ends."""
        proc = self.owners.pop(selection, None)
        if proc is None:
            proc = subprocess.Popen(["xclip", "-quiet", "-selection", selection],
                                    stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            proc.stdin.write(b"-")
            proc.stdin.close()
            time.sleep(0.2)
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(5)

    def close(self):
        for proc in self.owners.values():
            proc.kill()
        self.owners.clear()


class Ui(CalcolinaTest):
    """The helpers of the end-to-end suite (summaries window, message boxes, file dialogs),
    on a program started by the soak."""

    def __init__(self, app):
        super().__init__()
        self.app = app
        self.main = app.window(MAIN_CAPTION, timeout=20)


class Soak:

    def __init__(self, args):
        self.args = args
        self.seed = args.seed
        self.folder = os.environ.get("CALCOLINA_E2E_FILES") or "/tmp"
        self.files = prepare_files(self.folder, random.Random(self.seed), args.long_lines)
        self.history = collections.deque(maxlen=HISTORY)
        self.counts = collections.Counter()
        self.clipboard = Clipboard()
        self.app = None
        self.ui = None
        self.wid = {}
        self.summaries_acc = None
        self.stack = ""
        self.retry = lambda: None
        self.actions = 0
        self.skips_in_a_row = 0
        self.slowest_answer = 0.0
        self.baseline = None
        self.memory = []          # (action, RSS KiB, counts of kinds since the last sample)
        self.kinds_since_sample = collections.Counter()
        self.began = time.monotonic()

    # ----- life cycle -------------------------------------------------------------------
    def start(self):
        # The file dialogs open in the working folder: the prepared files.
        os.chdir(self.folder)
        self.app = App(log_dir=self.folder).start(timeout=30)
        self.ui = Ui(self.app)
        self.wid[MAIN_CAPTION] = self.window_id(MAIN_CAPTION)

    def window_id(self, title):
        ids = wait_until(lambda: x_windows(self.app.proc.pid, title), 10,
                         f"the X window {title!r}")
        return ids[0]

    def summaries_wid(self):
        """The summaries window's X window: the one showing, else the last one seen."""
        ids = x_windows(self.app.proc.pid, SUMMARIES_CAPTION)
        if ids:
            self.wid[SUMMARIES_CAPTION] = ids[0]
        if SUMMARIES_CAPTION not in self.wid:
            raise Skip("the summaries window has no X window")
        return self.wid[SUMMARIES_CAPTION]

    def run(self):
        deadline = self.began + self.args.minutes * 60
        choices = [c for c in self.action_table()
                   if not self.args.only or c[0] in self.args.only.split(",")]
        names = [c[0] for c in choices]
        weights = [c[1] for c in choices]
        while time.monotonic() < deadline and (not self.args.actions
                                              or self.actions < self.args.actions):
            self.actions += 1
            rng = random.Random(f"{self.seed}:{self.actions}")
            name = rng.choices(names, weights)[0]
            self.note(name)
            try:
                detail = getattr(self, "act_" + name)(rng)
                if detail:
                    self.history[-1] += ": " + detail
                self.skips_in_a_row = 0
            except Skip as why:
                self.history[-1] += f" (skipped: {why})"
                self.skips_in_a_row += 1
            except (DriverError, subprocess.TimeoutExpired) as error:
                self.history[-1] += f" (skipped: {str(error).splitlines()[0]})"
                self.skips_in_a_row += 1
            self.counts[name] += 1
            self.kinds_since_sample[name] += 1
            self.settle(rng)
            self.check_alive()
            if self.args.hang_at and self.actions == self.args.hang_at:
                os.kill(self.app.proc.pid, signal.SIGSTOP)  # the watchdog's own check
                self.check_alive()
            if self.skips_in_a_row >= SKIPS_IN_A_ROW:
                raise SoakFailure(f"{SKIPS_IN_A_ROW} actions in a row could not be done: the "
                                  "program no longer takes input as it should")
            # The baseline after WARM_UP actions, or after a quarter of a short run.
            warm = self.actions >= WARM_UP or time.monotonic() - self.began > \
                self.args.minutes * 15
            if (warm and self.baseline is None) or self.actions % MEMORY_EVERY == 0:
                self.check_memory()
        self.check_memory()

    def finish(self):
        """Closes the main window as the user does: the program must end, with status 0."""
        self.note("close the main window")
        send_wm_delete(self.wid[MAIN_CAPTION])
        # A log with changes not saved yet asks first: "Non salvare" ends the program.
        deadline = time.monotonic() + 15
        answered = False
        while self.app.proc.poll() is None and time.monotonic() < deadline:
            if not answered:
                for window in self.app.windows():
                    if window is None or not is_showing(window):
                        continue
                    labels = [_name(n) for n in self.app.find_all("label", within=window)]
                    if "Salvare i riepiloghi?" in labels:
                        self.note("  Salvare i riepiloghi?: Non salvare")
                        self.app.press(self.app.find("push button", "Non salvare", window))
                        answered = True
                        break
            time.sleep(0.2)
        try:
            self.app.proc.wait(1)
        except subprocess.TimeoutExpired:
            raise SoakFailure("the program did not end within 15 s of closing its main window")
        if self.app.proc.returncode != 0:
            raise SoakFailure(f"the program ended with status {self.app.proc.returncode} "
                              "on closing its main window")

    def note(self, text):
        self.history.append(f"#{self.actions} {time.monotonic() - self.began:7.1f}s  {text}")
        if self.args.verbose and len(self.history) > 1:
            print(self.history[-2], flush=True)

    # ----- the checks -------------------------------------------------------------------
    def check_alive(self):
        """The program is running and its interface thread answers: the extents of the main
        window come from that thread, so a hung event loop gives none."""
        begun = time.monotonic()
        last_error = None
        while True:
            if not self.app.alive():
                raise SoakFailure(self.ended())
            try:
                self.ui.main.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                break
            except Exception as error:  # a time-out of the call, or no answer yet
                last_error = error
            if time.monotonic() - begun > ANSWER_WITHIN:
                self.stack = interface_stack(self.app.proc.pid)
                raise SoakFailure(f"the program did not answer within {ANSWER_WITHIN:.0f} s "
                                  f"(hung event loop; last error: {last_error})")
            time.sleep(0.1)
        self.slowest_answer = max(self.slowest_answer, time.monotonic() - begun)

    def ended(self):
        code = self.app.proc.returncode
        how = (f"was killed by signal {signal.Signals(-code).name}" if code < 0
               else f"exited with status {code}")
        return f"the program {how}"

    def check_memory(self):
        rss, _ = memory_kib(self.app.proc.pid)
        self.memory.append((self.actions, rss, dict(self.kinds_since_sample)))
        self.kinds_since_sample.clear()
        if self.baseline is None:
            self.baseline = rss
            return
        if rss - self.baseline > self.args.growth_limit_mb * 1024:
            raise SoakFailure(
                f"resident memory {rss // 1024} MB, {(rss - self.baseline) // 1024} MB over the "
                f"baseline of {self.baseline // 1024} MB taken after warming up (limit: "
                f"{self.args.growth_limit_mb} MB of growth)")

    # ----- windows and controls ---------------------------------------------------------
    def activate(self, title):
        """Brings a window of the program to the front with the input focus, restoring it
        when it is minimised (as a click on its task-bar entry does)."""
        wid = self.wid[MAIN_CAPTION] if title == MAIN_CAPTION else self.summaries_wid()
        restored = minimised(wid)
        try:
            xdotool("windowactivate", "--sync", wid, timeout=10)
        except (DriverError, subprocess.TimeoutExpired) as error:
            raise Skip(f"cannot activate {title}: {error}")
        if restored:
            time.sleep(0.5)  # mapped again: its contents are drawn and placed once more
        return "restored " if restored else ""

    def summaries(self):
        """The summaries window when it is showing (minimised too), else None. Known by
        identity once seen: a minimised window loses its accessible name."""
        if self.summaries_acc is None:
            self.summaries_acc = self.app.window_if_showing(SUMMARIES_CAPTION)
        if self.summaries_acc is not None and is_showing(self.summaries_acc):
            return self.summaries_acc
        return None

    def open_summaries(self, rng):
        """The summaries window in front: shown with Ctrl+R or the "Riepiloghi" button when
        hidden."""
        how = ""
        if self.summaries() is None:
            how = self.activate(MAIN_CAPTION)
            if rng.random() < 0.5:
                self.app.key("ctrl+r")
                how += "Ctrl+R, "
            else:
                self.show_tab("Cambio e Date", rng)
                self.show_tab("Cambio", rng)
                self.click(self.app.find("push button", "Riepiloghi", self.ui.main, timeout=3))
                how += "button Riepiloghi, "
            wait_until(self.summaries, 10, "the summaries window to show")
        how += self.activate(SUMMARIES_CAPTION)
        return how

    def show_tab(self, caption, rng):
        tab = self.app.find("page tab", caption, self.ui.main, timeout=3)
        if pyatspi.STATE_SELECTED in states(tab) or _name(tab.parent) == caption:
            return
        def in_front():
            return _name(tab.parent) == caption or pyatspi.STATE_SELECTED in states(tab)

        if rng.random() < 0.7:
            self.click(tab)
            try:
                wait_until(in_front, 2, f"tab {caption!r} in front")
                return
            except DriverError:
                # The click closed a menu left open: the user clicks again.
                self.click(tab)
        else:
            self.app.do_action(tab, "press", "click", "switch", "activate")
        wait_until(in_front, 5, f"tab {caption!r} in front")

    def click(self, acc, button="1"):
        x, y, w, h = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if w <= 0 or h <= 0:
            raise Skip(f"{_role(acc)} {_name(acc)!r} has no extent")
        xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", button)

    def click_in(self, acc, rng, button="1"):
        x, y, w, h = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if w <= 4 or h <= 4:
            raise Skip(f"{_role(acc)} {_name(acc)!r} has no extent")
        xdotool("mousemove", str(x + 2 + rng.randrange(w - 4)), str(y + 2 + rng.randrange(h - 4)),
                "click", button)

    def type(self, text):
        xdotool("type", "--delay", "30", "--", text, timeout=60)

    def focus(self, acc):
        self.click(acc)
        try:
            wait_until(lambda: pyatspi.STATE_FOCUSED in states(acc), 3,
                       f"focus in {_name(acc)!r}")
        except DriverError:
            raise Skip(f"no focus in {_role(acc)} {_name(acc)!r}")

    def main_fields(self):
        """The editable fields showing on the main window's current tab."""
        return [n for n in self.app.find_all("text", within=self.ui.main)
                + self.app.find_all("spin button", within=self.ui.main)
                if pyatspi.STATE_EDITABLE in states(n)]

    def random_field(self, rng):
        if self.activate(MAIN_CAPTION):
            self.history[-1] += " (restored Calcolina)"
        fields = self.main_fields()
        if not fields:
            raise Skip("no field showing")
        return rng.choice(fields)

    def text_for(self, field, rng):
        name = _name(field)
        if name in ("Inizio", "Fine"):
            return date_digits(rng)
        if name == "Giorni":
            return days_text(rng)
        if name == "Data iniziale":
            return date_digits(rng)
        if name == "info":
            return free_text(rng)
        return amount_text(rng) if rng.random() < 0.9 else free_text(rng)

    # ----- the actions ------------------------------------------------------------------
    def action_table(self):
        return [
            ("tab", 10), ("type", 16), ("set_text", 3), ("paste_field", 8), ("clipboard", 5),
            ("check", 6), ("calcola", 9), ("convert", 6), ("keys_main", 5),
            ("date_picker", 3), ("context_menu_field", 2), ("show_summaries", 3),
            ("toolbar", 8), ("keys_summaries", 8), ("type_summaries", 3),
            ("context_menu_summaries", 2), ("save", 4), ("open", 4), ("print", 2),
            ("close_summaries", 2), ("minimise", 3), ("resize", 1),
        ]

    def act_tab(self, rng):
        how = self.activate(MAIN_CAPTION)
        if rng.random() < 0.2:
            keys = rng.choice(["ctrl+Tab", "ctrl+shift+Tab", "ctrl+Next", "ctrl+Prior"])
            self.app.key(keys)
            return how + keys
        caption = rng.choice(["Interessi", "Cambio e Date", "Fattura", "info"])
        self.show_tab(caption, rng)
        if caption == "Cambio e Date" and rng.random() < 0.7:
            inner = rng.choice(["Cambio", "Calcola Date"])
            self.show_tab(inner, rng)
            caption += " / " + inner
        return how + caption

    def act_type(self, rng):
        field = self.random_field(rng)
        self.focus(field)
        start = rng.choice(["", "ctrl+a", "End", "Home", "shift+Home"])
        if start:
            self.app.key(start)
        text = self.text_for(field, rng)
        if text:
            self.type(text)
        end = rng.choice(["", "", "Tab", "shift+Tab", "Return", "KP_Enter", "BackSpace",
                          "Escape", "Delete"])
        if end:
            self.app.key(end)
        return f"{_name(field)!r} {start or '-'} {text!r} {end or '-'}"

    def act_set_text(self, rng):
        """A screen reader or an input method replaces the whole text at once."""
        field = self.random_field(rng)
        text = self.text_for(field, rng) if rng.random() < 0.8 else clipboard_content(rng)[1]
        field.queryEditableText().setTextContents(text)
        return f"{_name(field)!r} <- {text[:40]!r} ({len(text)} characters)"

    def act_clipboard(self, rng):
        selection = "clipboard" if rng.random() < 0.8 else "primary"
        if rng.random() < 0.3:
            self.clipboard.give_up(selection)
            return f"{selection}: no owner"
        mime, text = clipboard_content(rng)
        self.clipboard.own(selection, mime, text)
        return f"{selection} owned by xclip: {mime} {text[:40]!r} ({len(text)} characters)"

    def act_paste_field(self, rng):
        field = self.random_field(rng)
        self.focus(field)
        if rng.random() < 0.3:
            self.app.key("ctrl+a")
        how = rng.choice(["ctrl+v", "shift+Insert", "ctrl+shift+v", "middle click"])
        if how == "middle click":
            self.click(field, "2")
        else:
            self.app.key(how)
        return f"{_name(field)!r} {how}"

    def act_check(self, rng):
        how = self.activate(MAIN_CAPTION)
        if rng.random() < 0.7:
            tab = rng.choice(["Interessi", "Fattura", "Calcola Date"])
            if tab == "Calcola Date":
                self.show_tab("Cambio e Date", rng)
            self.show_tab(tab, rng)
        boxes = self.app.find_all("check box", within=self.ui.main)
        if not boxes:
            raise Skip("no check box showing")
        box = rng.choice(boxes)
        if rng.random() < 0.8:
            self.click(box)
        else:
            self.focus(box)
            self.app.key("space")
        return how + _name(box)

    def act_calcola(self, rng):
        how = self.activate(MAIN_CAPTION)
        if rng.random() < 0.8:
            # Every "Calcola" in turn: the current tab's, or another tab's.
            target = rng.choice(["Interessi", "Fattura", "Calcola Date", "here"])
            if target == "Calcola Date":
                self.show_tab("Cambio e Date", rng)
                self.show_tab("Calcola Date", rng)
            elif target != "here":
                self.show_tab(target, rng)
            how += target + " "
        buttons = self.app.find_all("push button", "Calcola", self.ui.main)
        if not buttons:
            raise Skip("no Calcola showing")
        if rng.random() < 0.85:
            self.click(buttons[0])
        else:
            self.focus(buttons[0])
            self.app.key(rng.choice(["space", "Return"]))
        return how + "Calcola"

    def act_convert(self, rng):
        how = self.activate(MAIN_CAPTION)
        self.show_tab("Cambio e Date", rng)
        self.show_tab("Cambio", rng)
        field = self.app.find("text", rng.choice(["Lire", "Euro"]), self.ui.main, timeout=3)
        self.focus(field)
        text = ""
        if rng.random() < 0.6:
            self.app.key("ctrl+a")
            text = amount_text(rng)
            if text:
                self.type(text)
        key = rng.choice(["Return", "Return", "KP_Enter"])
        self.app.key(key)
        return f"{how}{_name(field)} {text!r} {key}"

    def act_keys_main(self, rng):
        how = self.activate(MAIN_CAPTION)
        keys = [rng.choice(["Tab", "shift+Tab", "Up", "Down", "Left", "Right", "space", "Home",
                            "End", "BackSpace", "Delete", "ctrl+z", "ctrl+y", "ctrl+shift+z",
                            "ctrl+c", "ctrl+x", "ctrl+a", "Return", "Escape", "F4",
                            "alt+Down", "ctrl+r", "period", "comma", "slash", "minus", "7"])
                for _ in range(rng.randrange(1, 6))]
        self.app.key(*keys)
        return how + " ".join(keys)

    def act_date_picker(self, rng):
        how = self.activate(MAIN_CAPTION)
        self.show_tab("Cambio e Date", rng)
        self.show_tab("Calcola Date", rng)
        picker = self.app.find("spin button", "Data iniziale", self.ui.main, timeout=3)
        self.focus(picker)
        keys = [rng.choice(["Up", "Down", "Prior", "Next", "Left", "Right", "Home", "End",
                            "alt+Down", "F4", "Escape", "Return", "space", "1", "2", "3", "0"])
                for _ in range(rng.randrange(1, 8))]
        self.app.key(*keys)
        return how + " ".join(keys)

    def context_menu(self, acc, rng):
        if rng.random() < 0.7:
            self.click_in(acc, rng, "3")
            how = "right click"
        else:
            self.focus(acc)
            self.app.key(rng.choice(["shift+F10", "Menu"]))
            how = "menu key"
        time.sleep(0.3)
        if rng.random() < 0.25:
            self.app.key("Escape")
            return how + ", Escape"
        steps = rng.randrange(1, 9)
        self.app.key(*(["Down"] * steps), "Return")
        return f"{how}, entry {steps}"

    def act_context_menu_field(self, rng):
        field = self.random_field(rng)
        return f"{_name(field)!r} " + self.context_menu(field, rng)

    def act_show_summaries(self, rng):
        return self.open_summaries(rng) or "already showing"

    def re1(self):
        window = self.summaries()
        if window is None:
            raise Skip("the summaries window is not showing")
        return self.app.find("text", "Riepiloghi", window, timeout=3)

    def act_toolbar(self, rng):
        how = self.open_summaries(rng)
        caption = rng.choice(["Taglia", "Copia", "Incolla", "Seleziona"])
        if rng.random() < 0.3:
            self.focus(self.re1())
            self.app.key(rng.choice(["ctrl+End", "ctrl+Home", "shift+Down", "shift+ctrl+End",
                                     "Right"]))
        button = self.app.find("push button", caption, self.summaries(), timeout=3)
        self.click(button)
        return how + caption

    def act_keys_summaries(self, rng):
        how = self.open_summaries(rng)
        re1 = self.re1()
        if rng.random() < 0.5:
            self.click_in(re1, rng)
        else:
            self.focus(re1)
        keys = [rng.choice(["ctrl+z", "ctrl+z", "ctrl+shift+z", "ctrl+y", "ctrl+a", "ctrl+c",
                            "ctrl+x", "ctrl+v", "shift+Insert", "ctrl+Insert", "shift+Delete",
                            "Return", "BackSpace", "Delete", "ctrl+Home", "ctrl+End",
                            "shift+ctrl+End", "shift+ctrl+Home", "Prior", "Next", "shift+Down",
                            "ctrl+BackSpace", "ctrl+Delete"])
                for _ in range(rng.randrange(1, 7))]
        self.app.key(*keys)
        return how + " ".join(keys)

    def act_type_summaries(self, rng):
        how = self.open_summaries(rng)
        self.click_in(self.re1(), rng)
        text = free_text(rng)
        self.type(text)
        return f"{how}{text!r}"

    def act_context_menu_summaries(self, rng):
        how = self.open_summaries(rng)
        return how + self.context_menu(self.re1(), rng)

    def toolbar_or_key(self, caption, key, rng):
        how = self.open_summaries(rng)
        if rng.random() < 0.7:
            button = self.app.find("push button", caption, self.summaries(), timeout=3)
            self.click(button)
            self.retry = lambda: self.click(button)
            return how + caption
        self.app.key(key)
        self.retry = lambda: self.app.key(key)
        return how + key

    def progress_showing(self):
        return any(self.app.find_all("progress bar", within=w) for w in self.extra_windows())

    def file_dialog(self):
        """The file dialog the last click or key opened. A click given while a load was still
        running, before its progress showed, is held back by the progress and lost, as behind
        any modal dialog: the user waits and tries again."""
        begun = time.monotonic()
        deadline = begun + 10
        busy = False
        retried = False
        while time.monotonic() < deadline:
            dialog = self.find_file_dialog()
            if dialog is not None:
                return dialog
            if self.progress_showing():
                busy = True
                deadline = time.monotonic() + 10
            elif not retried and time.monotonic() - begun > 3 and not self.extra_windows():
                # Nothing came of the click: the user clicks (or presses the key) again.
                retried = True
                self.history[-1] += " (again)"
                self.retry()
            time.sleep(0.1)
        if busy:
            raise Skip("given while a load or save was running")
        raise SoakFailure("no file dialog came up within 10 s")

    def find_file_dialog(self):
        for w in self.app.windows():
            if w is not None and _role(w) in ("dialog", "file chooser") and is_showing(w) \
                    and self.app.find_all("text", "Nome del file:", w):
                return w
        return None

    def answer_file_dialog(self, rng, path):
        """Types a name into the showing file dialog and confirms it, or cancels it."""
        dialog = self.file_dialog()
        if path is None:
            how = rng.choice(["Escape", "Annulla", "close"])
            if how == "Escape":
                self.app.key("Escape")
            elif how == "Annulla":
                self.app.press(self.app.find("push button", "Annulla", dialog, timeout=3))
            else:
                send_wm_delete(self.dialog_wid(dialog))
            return "cancelled with " + how
        name_field = self.ui.file_name_field(dialog)
        short = os.path.relpath(path, self.folder)
        if len(short) < 20 and rng.random() < 0.5:
            # The dialog opens in the prepared folder; it may have moved elsewhere since.
            self.app.set_text(name_field, "")
            self.focus(name_field)
            self.type(path if rng.random() < 0.3 else short)
        else:
            self.app.set_text(name_field, path)
            self.focus(name_field)
        self.app.key("Return")
        # What follows (a load, its progress, an error box) comes once the dialog has gone.
        try:
            wait_until(lambda: not is_showing(dialog) or dialog not in self.app.windows(), 5,
                       "the file dialog to close")
            time.sleep(0.3)
        except DriverError:
            pass  # still open (a folder was chosen): answered like any window left open
        return short if not short.startswith("..") else path

    def dialog_wid(self, dialog):
        ids = x_windows(self.app.proc.pid, _name(dialog))
        if not ids:
            raise Skip(f"no X window for {_name(dialog)!r}")
        return ids[-1]

    def act_save(self, rng):
        how = self.toolbar_or_key("Salva", "ctrl+s", rng)
        choice = rng.random()
        if choice < 0.15:
            path = None
        elif choice < 0.25:
            path = "/cartella-che-non-c-e/riepilogo.rtf"
        elif choice < 0.3:
            path = os.path.join(self.folder, "cartella")
        else:
            path = os.path.join(self.folder, f"salvato-{rng.randrange(5)}"
                                + rng.choice([".rtf", ".txt", ".doc", ""]))
        return f"{how} -> {self.answer_file_dialog(rng, path)}"

    def act_open(self, rng):
        how = self.toolbar_or_key("Apri", "ctrl+o", rng)
        choice = rng.random()
        if choice < 0.15:
            path = None
        elif choice < 0.35:
            saved = [p for p in os.listdir(self.folder) if p.startswith("salvato-")]
            path = os.path.join(self.folder, rng.choice(saved)) if saved \
                else os.path.join(self.folder, "salvato-0.rtf")
        else:
            path = rng.choice(sorted(self.files))
        done = self.answer_file_dialog(rng, path)
        if path is not None:
            kind = self.files.get(path, "a file saved by the soak")
            if os.path.isfile(path) and os.path.getsize(path) > 2**20:
                self.kinds_since_sample["open of a file over 1 MB"] += 1
            done += f" ({kind})"
        return f"{how} -> {done}"

    def act_print(self, rng):
        # No printer: an error box; a printer: the print dialog, which settle() cancels.
        return self.toolbar_or_key("Stampa", "ctrl+p", rng)

    def act_close_summaries(self, rng):
        if self.summaries() is None:
            raise Skip("the summaries window is hidden already")
        how = self.activate(SUMMARIES_CAPTION)
        wid = self.summaries_wid()
        # Alt+F4 only when the summaries window is the active one: on the main window it
        # would end the program.
        if rng.random() < 0.5 or xdotool("getactivewindow").strip() != wid:
            send_wm_delete(wid)
            return how + "close button"
        self.app.key("alt+F4")
        return how + "Alt+F4"

    def act_minimise(self, rng):
        titles = [MAIN_CAPTION] + ([SUMMARIES_CAPTION] if self.summaries() else [])
        title = rng.choice(titles)
        wid = self.wid[MAIN_CAPTION] if title == MAIN_CAPTION else self.summaries_wid()
        if minimised(wid):
            self.activate(title)
            return f"restore {title}"
        xdotool("windowminimize", "--sync", wid, timeout=10)
        return f"minimise {title}"

    def act_resize(self, rng):
        titles = [MAIN_CAPTION] + ([SUMMARIES_CAPTION] if self.summaries() else [])
        title = rng.choice(titles)
        self.activate(title)
        wid = self.wid[MAIN_CAPTION] if title == MAIN_CAPTION else self.summaries_wid()
        w, h = rng.randrange(150, 1280), rng.randrange(120, 1000)
        xdotool("windowsize", wid, str(w), str(h), timeout=10)
        return f"{title} to {w}x{h}"

    # ----- dialogs left open ------------------------------------------------------------
    def extra_windows(self):
        """The program's showing windows other than the main and the summaries window."""
        out = []
        for w in self.app.windows():
            if w is None or not is_showing(w):
                continue
            # The two windows lose their names while minimised: known by identity.
            if w == self.ui.main or w == self.summaries_acc \
                    or (_role(w) == "filler" and _name(w) == SUMMARIES_CAPTION):
                continue
            out.append(w)
        return out

    def settle(self, rng):
        """Answers whatever the action left open, as the user would, until only the two
        windows are left. A progress is waited for; any other window that stays through every
        way of closing it has trapped the user."""
        begun = time.monotonic()
        tries = collections.Counter()
        while True:
            windows = self.extra_windows()
            if not windows:
                return
            window = windows[-1]
            key = (_role(window), _name(window))
            tries[key] += 1
            waited = time.monotonic() - begun
            working = bool(self.app.find_all("progress bar", within=window))
            if (working and waited > DIALOG_PATIENCE) or (not working and tries[key] > 8):
                raise SoakFailure(f"a window that cannot be closed: {key[0]} {key[1]!r} still "
                                  f"showing after {waited:.0f} s and {tries[key] - 1} "
                                  "attempts:\n" + describe(window, max_depth=4))
            if tries[key] == 1:
                self.answer(window, rng, 1)
            else:
                note = self.note
                self.note = lambda text: None  # told once, on the first attempt
                try:
                    self.answer(window, rng, tries[key])
                finally:
                    self.note = note

    def answer(self, window, rng, attempt):
        role, name = _role(window), _name(window)
        labels = [_name(n) for n in self.app.find_all("label", within=window)]
        progress = self.app.find_all("progress bar", within=window)
        if progress:
            if attempt == 1 and rng.random() < 0.1:
                self.note(f"  progress {labels[:1]}: Annulla")
                try:
                    self.app.press(self.app.find("push button", "Annulla", window, timeout=2))
                except DriverError:
                    pass
            time.sleep(0.5)
            return
        if self.app.find_all("text", "Nome del file:", window):
            self.note(f"  file dialog {name!r} still open: cancelled")
            self.close_somehow(window, rng, attempt, ["Annulla"])
            return
        if role in ("alert", "dialog") and name in (APP_TITLE, self.app.name):
            message = " / ".join(t for t in labels if t)
            self.note(f"  message {message[:100]!r}: OK")
            self.close_somehow(window, rng, attempt, ["OK"], enter=True)
            if message.startswith("Invalid input value"):
                # The date field keeps the focus, its caret on the first missing digit of
                # the year, until the year is complete.
                time.sleep(0.2)
                self.type(str(rng.randrange(1990, 2030)))
                self.note("  typed a year into the date field")
            return
        self.note(f"  {role} {name!r}: closed")
        self.close_somehow(window, rng, attempt, ["Annulla", "Chiudi", "OK"])

    def close_somehow(self, window, rng, attempt, buttons, enter=False):
        """Closes a dialog as users do: its button, Escape, the window manager's close, and
        Enter where that only closes it (a message box); later attempts go through the ways
        in turn."""
        ways = ["button", "Escape", "close"] + (["Return"] if enter else [])
        way = rng.choice(ways) if attempt == 1 else ways[(attempt - 2) % len(ways)]
        try:
            if way == "button":
                found = None
                for caption in buttons:
                    found = self.app.find_all("push button", caption, window)
                    if found:
                        break
                if found:
                    if rng.random() < 0.5:
                        self.app.press(found[0])
                    else:
                        self.click(found[0])
                else:
                    self.app.key("Escape")
            elif way == "close":
                send_wm_delete(self.dialog_wid(window))
            else:
                self.app.key(way)
        except (DriverError, Skip):
            pass
        try:
            wait_until(lambda: not is_showing(window) or window not in self.app.windows(), 3,
                       "the window to close")
        except DriverError:
            pass

    # ----- the report -------------------------------------------------------------------
    def figures(self):
        rss, peak = memory_kib(self.app.proc.pid) if self.app and self.app.alive() else (0, 0)
        lines = [f"seed {self.seed}: {self.actions} actions in "
                 f"{time.monotonic() - self.began:.0f} s, slowest answer "
                 f"{self.slowest_answer:.2f} s"]
        if self.memory:
            lines.append("memory (resident, MB) after action: " + ", ".join(
                f"{a}: {r / 1024:.0f}" for a, r, _ in self.memory))
        if self.baseline is not None:
            lines.append(f"baseline {self.baseline / 1024:.0f} MB, peak resident (VmHWM) "
                         f"{peak / 1024:.0f} MB" if peak else
                         f"baseline {self.baseline / 1024:.0f} MB")
        lines.append("actions: " + ", ".join(f"{k} {v}" for k, v in sorted(self.counts.items())))
        return "\n".join(lines)

    def report_failure(self, reason):
        print(f"\nSOAK FAILURE (seed {self.seed}) at action {self.actions}: {reason}",
              file=sys.stderr)
        print(f"replay: tests/soak/run-soak.sh <calcolina> --seed {self.seed} "
              f"--minutes {self.args.minutes:g}", file=sys.stderr)
        print(f"last {len(self.history)} actions:", file=sys.stderr)
        for line in self.history:
            print("  " + line, file=sys.stderr)
        if self.memory and "memory" in reason:
            print("memory samples: after action, resident MB, opens of files over 1 MB (the big "
                  "log, big saved logs) since the sample before:", file=sys.stderr)
            for action, rss, kinds in self.memory:
                print(f"  {action}: {rss / 1024:.0f} MB, "
                      f"{kinds.get('open of a file over 1 MB', 0)}", file=sys.stderr)
        if self.stack:
            print("interface thread's stack at the hang:", file=sys.stderr)
            for line in self.stack.splitlines():
                print("  " + line, file=sys.stderr)
        try:
            subprocess.run(["import", "-window", "root",
                            os.path.join(self.folder, "failure.png")], timeout=20,
                           capture_output=True)
            print(f"screenshot: {os.path.join(self.folder, 'failure.png')} "
                  "(kept with CALCOLINA_E2E_KEEP=1)", file=sys.stderr)
        except (OSError, subprocess.TimeoutExpired):
            pass
        if self.app is not None:
            log = self.app.log()
            # Qt's complaints about accessibles gone stale under the soak's own queries
            # tell nothing about the fault.
            lines = [line for line in log.splitlines()
                     if "Accessible invalid" not in line and "QAccessibleTable" not in line]
            if lines:
                print("program output (last 40 lines):", file=sys.stderr)
                for line in lines[-40:]:
                    print("  " + line, file=sys.stderr)
        print(self.figures(), file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--minutes", type=float, default=2)
    parser.add_argument("--actions", type=int, default=0,
                        help="stop after this many actions (0: only the time counts)")
    parser.add_argument("--growth-limit-mb", type=int, default=GROWTH_LIMIT_MB,
                        help="allowed growth of the resident memory over the baseline")
    parser.add_argument("--long-lines", action="store_true",
                        help=f"also open a file that is one line of {LONG_LINE} characters")
    parser.add_argument("--only", default="",
                        help="only these actions, comma-separated (e.g. open,keys_summaries)")
    parser.add_argument("--verbose", action="store_true", help="print every action")
    parser.add_argument("--hang-at", type=int, default=0,
                        help="stop the program (SIGSTOP) after this action, to see the "
                             "watchdog report it")
    args = parser.parse_args()
    print(f"soak: seed {args.seed}, {args.minutes:g} minutes", flush=True)
    soak = Soak(args)
    try:
        soak.start()
        soak.run()
        soak.finish()
    except SoakFailure as failure:
        soak.report_failure(str(failure))
        return 1
    except Exception:
        if soak.app is not None and soak.app.proc is not None and not soak.app.alive():
            soak.report_failure(soak.ended())  # met by the driver before its check
        else:
            soak.report_failure("the driver itself failed:\n" + traceback.format_exc())
        return 1
    finally:
        soak.clipboard.close()
        if soak.app is not None:
            if soak.app.alive():
                try:
                    os.kill(soak.app.proc.pid, signal.SIGCONT)
                except ProcessLookupError:
                    pass
            soak.app.stop()
    print(soak.figures())
    print("soak: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
