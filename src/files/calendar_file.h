#pragma once
// An iCalendar file (RFC 5545) holding one all-day event, such as a deadline, with display
// alarms some days before it, for any calendar program to import.
#include <cstdint>
#include <string>
#include <vector>

namespace files {

struct AllDayEvent {
    int year = 0;
    int month = 0;
    int day = 0;
    std::string summary;
    std::string description;           // lines separated by "\n"
    std::string uid;                   // unique among the user's events
    std::int64_t stampUtc = 0;         // DTSTAMP: when the file is made, seconds since 1970 (UTC)
    std::vector<int> alarmDaysBefore;  // one display alarm per entry, at the start of that day
};

// The file's text: UTF-8, CRLF lines folded at 75 octets, as RFC 5545 wants them.
std::string CalendarFileText(const AllDayEvent& event);

}  // namespace files
