#include "Clock.h"

namespace {
QDate &fixedToday()
{
    static QDate value;
    return value;
}
} // namespace

QDate Clock::today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void Clock::setToday(const QDate &date)
{
    fixedToday() = date;
}
