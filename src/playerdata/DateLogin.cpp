/*
 * Copies a date-time into the fields of the login record and maps them to their JSON names;
 * timeoff drops the fraction of a second, and its key is written "Timeoff" with a capital.
 */
#include "playerdata/DateLogin.h"

void DateLogin::Stamp(const DateTime& now) {
    dayLogin = now.Day();
    monthLogin = now.Month();
    yearLogin = now.Year();
    timeoff = now.Ticks() / DateTime::TicksPerSecond;
}

const JsonFields<DateLogin>& DateLogin::Fields() {
    static const JsonFields<DateLogin> fields = JsonFields<DateLogin>()
                                                    .Add("dayLogin", &DateLogin::dayLogin)
                                                    .Add("monthLogin", &DateLogin::monthLogin)
                                                    .Add("yearLogin", &DateLogin::yearLogin)
                                                    .Add("Timeoff", &DateLogin::timeoff);
    return fields;
}
