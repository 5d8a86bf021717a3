// The print spooler's side of a job: queueing a PDF on a printer, and what the printer says about
// its resolution.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct TQueued {
    int JobId = 0; // the spooler's number for the job, above 0 when it was queued
    QString Error; // why it was not
};

// Queues File, a PDF, on Printer under Title with the given options (name, value).
TQueued QueuePdf(const QString& Printer, const QString& File, const QString& Title,
                 const QList<QPair<QByteArray, QByteArray>>& Options);

// The printer's own resolution in dots per inch; 0 when the spooler does not know it.
int PrinterResolution(const QString& Printer);
