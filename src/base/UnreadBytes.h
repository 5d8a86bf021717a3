// What a record of a file held after the values and blocks this build reads: data of a later
// writer, padding another writer left, or damage. Saving writes it back after the record's values
// as long as those are still the values read (the object is as it was opened), and drops it once
// the object has changed, since it may describe the object as it was.
#pragma once

#include <QByteArray>

struct TUnreadBytes {
    // The bytes that followed what was read, as they were stored.
    QByteArray Tail;
    // The record's values as this build writes them, taken when they were read.
    QByteArray Values;
};
