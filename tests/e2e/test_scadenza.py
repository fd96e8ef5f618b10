"""The deadline on the inner tab "Calcola Date": the result dialog, "Riporta", and the deadline
moved off Saturdays and holidays ("Festivi") or counted backward ("A ritroso")."""

import datetime
import os
import re
import shutil
import subprocess
import time
import unittest

import pyatspi

from atspi_driver import DriverError, is_showing, states, wait_until
from calcolina_ui import CalcolinaTest

WEEKDAYS = ["lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"]
MONTHS = ["gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto",
          "settembre", "ottobre", "novembre", "dicembre"]


def long_date(day):
    return f"{WEEKDAYS[day.weekday()]} {day.day} {MONTHS[day.month - 1]} {day.year}"


def in_summer_break(day):
    """1 August - 15 September up to 2014, August alone from 2015."""
    return day.month == 8 or (day.year <= 2014 and day.month == 9 and day.day <= 15)


def deadline(start, days, ferie, liberi, backward=False):
    """Independent statement of the rule: the start day is not counted; each of the days steps
    one day on (back, counting backward) and, with "Ferie", on past 1 August - 15 September (up
    to 2014; August alone from 2015), so the first day after the break is day 1; "Liberi" adds
    one more step that ignores the break."""
    step = datetime.timedelta(days=-1 if backward else 1)
    day = start
    for _ in range(days):
        day += step
        while ferie and in_summer_break(day):
            day += step
    if liberi:
        day += step
    return day


def picker_date(text):
    """The day shown by the date picker, in its short day/month/year form."""
    numbers = [int(n) for n in re.findall(r"\d+", text)]
    if len(numbers) != 3:
        raise AssertionError(f"date picker text {text!r} is no day/month/year date")
    d, m, y = numbers
    if y < 100:
        y += 2000
    return datetime.date(y, m, d)


class Deadline(CalcolinaTest):

    def set_picker(self, picker, day):
        """Sets the picker's date through its editable text, in the form it shows."""
        shown = self.app.text(picker)
        year_digits = len(re.findall(r"\d+", shown)[-1])
        year = f"{day.year:04d}" if year_digits == 4 else f"{day.year % 100:02d}"
        text = re.sub(r"\d+", "{}", shown, count=3).format(f"{day.day:02d}",
                                                           f"{day.month:02d}", year)
        picker.queryEditableText().setTextContents(text)
        wait_until(lambda: picker_date(self.app.text(picker)) == day, 5,
                   f"date picker to show {day}")

    def calcola(self, expected_day):
        self.app.press(self.button("Calcola"))
        self.expect_message(long_date(expected_day), icon=False)

    def test_deadline_with_and_without_the_summer_break(self):
        self.app.select_tab("Cambio e Date", self.main)
        tab_list = self.app.find("page tab", "Calcola Date", self.main).parent
        self.assertEqual(tab_list.name, "Calcola Date",
                         "the inner tab Calcola Date is in front at start")
        picker = self.app.find("spin button", "Data iniziale", self.main)
        days = self.field("Giorni")
        ferie, liberi, riporta = (self.check_box(c) for c in ("Ferie", "Liberi", "Riporta"))
        self.assertEqual([self.app.checked(c) for c in (ferie, liberi, riporta)],
                         [True, False, True])
        self.assertEqual(picker_date(self.app.text(picker)), datetime.date.today(),
                         "the picker starts on today's date")

        try:
            self.set_picker(picker, datetime.date(2008, 7, 20))
            start = datetime.date(2008, 7, 20)
        except (DriverError, NotImplementedError) as error:
            # Without a way to set the picker, today's date is the start.
            print(f"\nnote: the date picker could not be set ({error}); starting today")
            start = datetime.date.today()

        # 20 days with "Ferie": 11 days of July, 1 August - 15 September skipped, 9 more.
        self.type_into(days, "20")
        first = deadline(start, 20, True, False)
        if start == datetime.date(2008, 7, 20):
            self.assertEqual(long_date(first), "mercoledì 24 settembre 2008")
        self.calcola(first)
        # "Riporta" moves the picker to the result once the dialog is closed.
        wait_until(lambda: picker_date(self.app.text(picker)) == first, 5,
                   f"date picker to move to {first}")

        # Plain addition plus the extra day of "Liberi", chained from the last result.
        self.app.set_checked(ferie, False)
        self.app.set_checked(liberi, True)
        second = deadline(first, 20, False, True)
        self.calcola(second)
        wait_until(lambda: picker_date(self.app.text(picker)) == second, 5,
                   f"date picker to move to {second}")

        # Without "Riporta" the picker stays and the same click gives the same result;
        # leading zeros are read as a plain number.
        self.app.set_checked(riporta, False)
        self.app.set_checked(ferie, True)
        self.app.set_checked(liberi, False)
        self.type_into(days, "0012")
        third = deadline(second, 12, True, False)
        self.calcola(third)
        self.calcola(third)
        self.assertEqual(picker_date(self.app.text(picker)), second)

        # Texts that are no count are refused before anything is shown or moved.
        self.type_into(days, "5,5")
        self.assertEqual(self.app.text(days), "5,5")
        self.app.press(self.button("Calcola"))
        self.expect_error("'5,5' is not a valid integer value.")
        self.app.set_text(days, "-5")  # a pasted text: the key filter cannot stop it
        self.app.press(self.button("Calcola"))
        self.expect_error("Il numero di giorni non può essere negativo.")
        self.assertEqual(picker_date(self.app.text(picker)), second)

    def test_from_2015_only_august_is_skipped(self):
        self.app.select_tab("Cambio e Date", self.main)
        picker = self.app.find("spin button", "Data iniziale", self.main)
        try:
            self.set_picker(picker, datetime.date(2016, 7, 20))
        except (DriverError, NotImplementedError) as error:
            self.skipTest(f"the date picker could not be set ({error})")
        # 11 days of July, August skipped, 1 - 9 September: the deadline is 9 September.
        self.type_into(self.field("Giorni"), "20")
        self.calcola(datetime.date(2016, 9, 9))
        self.assertEqual(long_date(deadline(datetime.date(2016, 7, 20), 20, True, False)),
                         "venerdì 9 settembre 2016")
        wait_until(lambda: picker_date(self.app.text(picker)) == datetime.date(2016, 9, 9), 5,
                   "date picker to move to 9 September 2016")

    def test_festivi_and_a_ritroso(self):
        self.app.select_tab("Cambio e Date", self.main)
        picker = self.app.find("spin button", "Data iniziale", self.main)
        days = self.field("Giorni")
        festivi, ritroso = self.check_box("Festivi"), self.check_box("A ritroso")
        self.assertEqual([self.app.checked(c) for c in (festivi, ritroso)], [False, False],
                         "both unchecked at start")
        # Their tooltips, read by a screen reader as the description, say what they do.
        self.assertIn("art. 155 c.p.c.", festivi.description)
        self.assertIn("all'indietro", ritroso.description)
        try:
            self.set_picker(picker, datetime.date(2017, 8, 10))
        except (DriverError, NotImplementedError) as error:
            self.skipTest(f"the date picker could not be set ({error})")

        # Notified on 10 August: 1 September is day 1, day 30 is Saturday 30 September, and
        # the deadline moves to Monday; the dialog says from where.
        self.type_into(days, "30")
        self.assertEqual(long_date(deadline(datetime.date(2017, 8, 10), 30, True, False)),
                         "sabato 30 settembre 2017")
        self.app.set_checked(festivi, True)
        self.app.press(self.button("Calcola"))
        self.expect_message("lunedì 2 ottobre 2017\n"
                            "(prorogata da sabato 30 settembre 2017: art. 155 c.p.c.)", icon=False)
        # "Riporta" carries the moved deadline into the picker.
        wait_until(lambda: picker_date(self.app.text(picker)) == datetime.date(2017, 10, 2), 5,
                   "date picker to move to 2 October 2017")

        # Backward from a hearing on 5 September 2023: 20 free days before it, August skipped,
        # land on Saturday 15 July, which moves back to Friday.
        self.set_picker(picker, datetime.date(2023, 9, 5))
        self.type_into(days, "20")
        self.app.set_checked(self.check_box("Liberi"), True)
        self.app.set_checked(ritroso, True)
        self.assertEqual(long_date(deadline(datetime.date(2023, 9, 5), 20, True, True, True)),
                         "sabato 15 luglio 2023")
        self.app.press(self.button("Calcola"))
        self.expect_message("venerdì 14 luglio 2023\n"
                            "(anticipata da sabato 15 luglio 2023: art. 155 c.p.c.)", icon=False)
        wait_until(lambda: picker_date(self.app.text(picker)) == datetime.date(2023, 7, 14), 5,
                   "date picker to move to 14 July 2023")

        # Without "Festivi" the day reached is shown as it is, on one line: one day back from
        # Friday 14 July and one more for "Liberi".
        self.app.set_checked(festivi, False)
        self.app.set_checked(self.check_box("Riporta"), False)
        self.type_into(days, "1")
        self.app.press(self.button("Calcola"))
        self.expect_message("mercoledì 12 luglio 2023", icon=False)

        # Counting back past the first day of the calendar is refused; the picker stays.
        self.type_into(days, "9999999")
        self.app.press(self.button("Calcola"))
        self.expect_error("La scadenza cade prima del 01/01/0001.")
        self.assertEqual(picker_date(self.app.text(picker)), datetime.date(2023, 7, 14))

    def test_months_rome_summary_and_calendar_file(self):
        """A term in months with the summer suspension added at the end, twice, written into
        the summaries and into a calendar file read back by Python's icalendar; Rome's 29 June;
        months backward refused."""
        import icalendar  # python3-icalendar: a second reader of the file libical wrote

        self.app.select_tab("Cambio e Date", self.main)
        picker = self.app.find("spin button", "Data iniziale", self.main)
        mesi, roma, riepilogo = (self.check_box(c) for c in ("Mesi", "Roma", "Riepilogo"))
        festivi = self.check_box("Festivi")
        self.assertEqual([self.app.checked(c) for c in (mesi, roma, riepilogo)],
                         [False, False, False], "all three unchecked at start")
        self.assertIn("art. 155 c.p.c.", mesi.description)
        self.assertIn("792/1985", roma.description)
        self.assertIn("Riepiloghi", riepilogo.description)
        self.assertNotIn(pyatspi.STATE_ENABLED, states(roma), "greyed until Festivi")
        self.app.set_checked(festivi, True)
        wait_until(lambda: pyatspi.STATE_ENABLED in states(roma), 5, "Roma to be enabled")
        try:
            self.set_picker(picker, datetime.date(2008, 7, 10))
        except (DriverError, NotImplementedError) as error:
            self.skipTest(f"the date picker could not be set ({error})")

        # 10/07/2008 + 12 months = 10/07/2009; the 46 days of 2008 reach 25/08/2009, inside the
        # 2009 suspension, whose 46 days reach Saturday 10/10/2009: Monday 12 October.
        self.type_into(self.field("Giorni"), "12")
        self.app.set_checked(mesi, True)
        self.app.set_checked(riepilogo, True)
        self.app.set_checked(self.check_box("Riporta"), False)
        self.app.press(self.button("Calcola"))
        box, message = self.message_box()
        self.assertEqual(message, "lunedì 12 ottobre 2009\n"
                                  "(prorogata da sabato 10 ottobre 2009: art. 155 c.p.c.)")
        block = ["Calcolo scadenza: 12 mesi da giovedì 10 luglio 2008",
                 "Sospensione feriale dal 01/08/2008 al 15/09/2008: aggiunti 46 giorni "
                 "(L. 742/1969)",
                 "Sospensione feriale dal 01/08/2009 al 15/09/2009: aggiunti 46 giorni "
                 "(L. 742/1969)",
                 "Prorogata da sabato 10 ottobre 2009: art. 155 c.p.c.",
                 "Scadenza: lunedì 12 ottobre 2009"]
        wait_until(lambda: self.summaries_showing() and
                   self.summary_text().strip("\n").split("\n") == block, 10,
                   "the summaries block")

        # "Calendario…" asks for the file, offering the deadline's name.
        self.app.press(self.app.find("push button", "Calendario…", within=box))
        wait_until(lambda: not is_showing(box) or box not in self.app.windows(), 10,
                   "the deadline dialog to close")
        folder = self.scratch_dir()
        dialog = self.file_dialog()
        self.assertEqual(self.app.text(self.file_name_field(dialog)), "scadenza-2009-10-12.ics")
        path = os.path.join(folder, "appello.ics")
        self.choose_file(path)
        wait_until(lambda: os.path.exists(path), 10, "the calendar file")
        self.no_message_box()

        with open(path, "rb") as f:
            calendar = icalendar.Calendar.from_ical(f.read())
        events = [c for c in calendar.walk() if c.name == "VEVENT"]
        self.assertEqual(len(events), 1)
        event = events[0]
        self.assertEqual(event.decoded("dtstart"), datetime.date(2009, 10, 12))
        self.assertEqual(str(event["summary"]),
                         "Scadenza: 12 mesi da giovedì 10 luglio 2008")
        self.assertEqual(str(event["description"]).split("\n"), block)
        self.assertTrue(str(event["uid"]))
        self.assertIn("dtstamp", event)
        alarms = [a for a in event.walk() if a.name == "VALARM"]
        self.assertEqual(sorted(a.decoded("trigger") for a in alarms),
                         [datetime.timedelta(days=-7), datetime.timedelta(days=-1)])
        self.assertEqual({str(a["action"]) for a in alarms}, {"DISPLAY"})

        # Rome: 29/05/2026 + 31 days is Monday 29 June, a holiday of a Rome court.
        self.set_picker(picker, datetime.date(2026, 5, 29))
        self.app.set_checked(mesi, False)
        self.app.set_checked(riepilogo, False)
        self.app.set_checked(roma, True)
        self.type_into(self.field("Giorni"), "31")
        self.app.press(self.button("Calcola"))
        self.expect_message("martedì 30 giugno 2026\n"
                            "(prorogata da lunedì 29 giugno 2026: art. 155 c.p.c.)", icon=False)

        # Months are counted forward only.
        self.app.set_checked(mesi, True)
        self.app.set_checked(self.check_box("A ritroso"), True)
        self.app.press(self.button("Calcola"))
        self.expect_error("I termini a mesi si contano solo in avanti.")

    @unittest.skipUnless(shutil.which("openbox"), "needs openbox")
    def test_dialog_wide_enough_for_its_caption_under_a_window_manager(self):
        """Under openbox a 163 px box showed its caption "calcolina" as "cal… ina": the box
        keeps the room the title bar needs for the caption beside its icon and buttons."""
        manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            time.sleep(1)
            self.app.select_tab("Cambio e Date", self.main)
            self.app.press(self.button("Calcola"))
            box, _ = self.message_box()
            # The width QMessageBox gives this text alone; the caption needs more.
            wait_until(lambda: box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)[2] > 0,
                       5, "the box to be laid out")
            time.sleep(0.5)  # a late relayout would shrink it again
            width = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)[2]
            self.close_message_box(box)
            self.assertGreaterEqual(width, 200, "the box is too narrow for its caption")
        finally:
            manager.terminate()
            manager.wait(10)

if __name__ == "__main__":
    unittest.main()
