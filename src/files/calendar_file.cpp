/*
 * Builds iCalendar text for one all-day event with libical: DateOf gives the date-only start,
 * CalendarFileText adds the exclusive end, the UTC stamp and a transparent VEVENT, attaches one
 * DisplayAlarm per requested day and wraps everything in a VCALENDAR before serializing it.
 * Children are handed to their parent components, so only the outer calendar is freed, through
 * Component, and the serialized string through TextFree.
 */
#include "files/calendar_file.h"

#include <libical/ical.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace files {
namespace {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct TextFree {
    void operator()(char* text) const { std::free(text); }
};

// Alarm offsets are given in days but libical durations are in seconds.
constexpr int kSecondsPerDay = 24 * 60 * 60;

icaltimetype DateOf(const AllDayEvent& event) {
    icaltimetype date = icaltime_null_date();
    date.year = event.year;
    date.month = event.month;
    date.day = event.day;
    return date;
}

icalcomponent* DisplayAlarm(int daysBefore, const std::string& text) {
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    // The negative duration puts the trigger before the event's start: 2 days gives -172800
    // seconds.
    trigger.duration = icaldurationtype_from_int(-daysBefore * kSecondsPerDay);
    // A display alarm must say what it displays.
    return icalcomponent_vanew(ICAL_VALARM_COMPONENT, icalproperty_new_action(ICAL_ACTION_DISPLAY),
                               icalproperty_new_trigger(trigger),
                               icalproperty_new_description(text.c_str()), nullptr);
}

}  // namespace

std::string CalendarFileText(const AllDayEvent& event) {
    const icaltimetype start = DateOf(event);
    // An all-day event ends, exclusive, on the next day.
    icaltimetype end = start;
    // The adjustment normalizes month and year ends, so 31/12/2025 ends on 01/01/2026.
    icaltime_adjust(&end, 1, 0, 0, 0);
    const icaltimetype stamp = icaltime_from_timet_with_zone(
        static_cast<std::time_t>(event.stampUtc), 0, icaltimezone_get_utc_timezone());

    icalcomponent* vevent = icalcomponent_vanew(
        ICAL_VEVENT_COMPONENT, icalproperty_new_uid(event.uid.c_str()),
        icalproperty_new_dtstamp(stamp), icalproperty_new_dtstart(start),
        icalproperty_new_dtend(end), icalproperty_new_summary(event.summary.c_str()),
        icalproperty_new_description(event.description.c_str()),
        icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT), nullptr);
    // Each entry adds its own VALARM, duplicates included, and every alarm displays the event's
    // summary.
    for (const int days : event.alarmDaysBefore)
        icalcomponent_add_component(vevent, DisplayAlarm(days, event.summary));

    const Component calendar(
        icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                            icalproperty_new_prodid("-//Calcolina//Scadenze//IT"),
                            icalproperty_new_calscale("GREGORIAN"), vevent, nullptr));
    // libical reports failure by returning null, turned here into an exception carrying a message
    // for the user.
    if (!calendar) throw std::runtime_error("Impossibile comporre il calendario");
    const std::unique_ptr<char, TextFree> text(icalcomponent_as_ical_string_r(calendar.get()));
    if (!text) throw std::runtime_error("Impossibile comporre il calendario");
    // The text is copied into the returned std::string before TextFree releases the libical
    // buffer.
    return text.get();
}

}  // namespace files
