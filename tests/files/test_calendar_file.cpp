// The deadline's calendar file: one all-day event with its alarms, in the form calendar programs
// read (RFC 5545), read back by libical's own parser.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <memory>
#include <string>
#include <tuple>

#include "files/calendar_file.h"

namespace {

// Lets unique_ptr free the parsed calendar with icalcomponent_free, so it is released even when an
// ASSERT below ends the test early.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};

// The summary and description hold accented letters, line breaks, commas and semicolons, which the
// writer must escape and fold by octets. The fixed uid and stamp make the output the same on every
// run.
files::AllDayEvent Deadline() {
    files::AllDayEvent event;
    event.year = 2017;
    event.month = 10;
    event.day = 25;
    event.summary = "Scadenza: 6 mesi da venerdì 24 marzo 2017";
    event.description =
        "Calcolo scadenza: 6 mesi da venerdì 24 marzo 2017\n"
        "Sospensione feriale dal 01/08/2017 al 31/08/2017: aggiunti 31 giorni (L. 742/1969)\n"
        "Scadenza: mercoledì 25 ottobre 2017; a capo, punto e virgola";
    event.uid = "20261217T101500Z-1234@calcolina";
    event.stampUtc = 1797502500;  // 17/12/2026 10:15:00 UTC
    event.alarmDaysBefore = {7, 1};
    return event;
}

}  // namespace

TEST(CalendarFile, OneAllDayEventWithItsAlarms) {
    const std::string text = files::CalendarFileText(Deadline());
    // Every line ends with CRLF and none is longer than 75 octets.
    std::size_t lineStart = 0;
    // Walks the text one CRLF-terminated line at a time. Any bytes after the last CRLF leave
    // lineStart short of text.size(), which the check after the loop catches.
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", lineStart)) {
        EXPECT_LE(end - lineStart, 75u) << text.substr(lineStart, end - lineStart);
        lineStart = end + 2;
    }
    EXPECT_EQ(lineStart, text.size()) << "the last line ends with CRLF";
    // All-day dates carry VALUE=DATE, and the end is the day after the deadline because the end is
    // exclusive.
    EXPECT_NE(text.find("DTSTART;VALUE=DATE:20171025\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DTEND;VALUE=DATE:20171026\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DTSTAMP:20261217T101500Z\r\n"), std::string::npos) << text;

    // Reading the text back with libical checks folding and escaping together: the unfolded,
    // unescaped values must equal the inputs exactly.
    const std::unique_ptr<icalcomponent, ComponentFree> calendar(
        icalparser_parse_string(text.c_str()));
    ASSERT_TRUE(calendar);
    icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
    ASSERT_NE(event, nullptr);
    EXPECT_STREQ(icalcomponent_get_summary(event), Deadline().summary.c_str());
    EXPECT_STREQ(icalcomponent_get_description(event), Deadline().description.c_str());
    EXPECT_STREQ(icalcomponent_get_uid(event), Deadline().uid.c_str());
    const icaltimetype start = icalcomponent_get_dtstart(event);
    EXPECT_TRUE(start.is_date);
    // Packs year, month and day into one YYYYMMDD number, so a single comparison covers all three.
    EXPECT_EQ(start.year * 10000 + start.month * 100 + start.day, 20171025);

    int alarms = 0;
    int expectedDays[] = {7, 1};
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
         alarm; alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        // Stops at a third alarm before expectedDays is indexed past its end.
        ASSERT_LT(alarms, 2);
        icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        ASSERT_NE(trigger, nullptr);
        // Each trigger is a negative offset in seconds from the start, in the order
        // alarmDaysBefore gives: 7 days is -7 × 86400 = -604800.
        EXPECT_EQ(icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration),
                  -expectedDays[alarms] * 24 * 60 * 60);
        icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(icalproperty_get_action(action), ICAL_ACTION_DISPLAY);
        ++alarms;
    }
    // The checks inside the loop also pass when there is no alarm at all, so the count is checked
    // as well.
    EXPECT_EQ(alarms, 2);
}

// The last day of the calendar ends, exclusive, on the next day all the same; a leap day too.
TEST(CalendarFile, EndIsTheNextDay) {
    files::AllDayEvent event = Deadline();
    for (const auto& [y, m, d, next] :
         {std::tuple{2024, 2, 29, "20240301"}, std::tuple{2026, 12, 31, "20270101"}}) {
        event.year = y;
        event.month = m;
        event.day = d;
        const std::string text = files::CalendarFileText(event);
        EXPECT_NE(text.find(std::string("DTEND;VALUE=DATE:") + next + "\r\n"), std::string::npos)
            << text;
    }
}
