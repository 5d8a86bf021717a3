/*
 * Talks to the CUPS spooler over its default connection. QueuePdf builds an option array, submits
 * the file with it and then frees it. PrinterResolution looks up the named destination and reads
 * its default resolution.
 */
#include "printing/CupsJob.h"

#include <cups/cups.h>

TQueued QueuePdf(const QString& Printer, const QString& File, const QString& Title,
                 const QList<QPair<QByteArray, QByteArray>>& Options) {
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& o : Options)
        count = cupsAddOption(o.first.constData(), o.second.constData(), count, &options);
    // A job id of 0 or less means the job was not queued, and the spooler's last error text says
    // why.
    const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, Printer.toLocal8Bit().constData(),
                                  File.toLocal8Bit().constData(), Title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (id <= 0)
        return {0, QString::fromUtf8(cupsLastErrorString())};
    return {id, {}};
}

int PrinterResolution(const QString& Printer) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, Printer.toLocal8Bit().constData(), nullptr);
    if (!dest)
        return 0;
    int dpi = 0;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        ipp_attribute_t* a = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
        if (a && ippGetValueTag(a) == IPP_TAG_RESOLUTION) {
            int y = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int x = ippGetResolution(a, 0, &y, &units);
            // Dots per centimetre are turned into dots per inch and rounded, so 118 per cm gives
            // 118 × 2.54 + 0.5 = 300.22, which becomes 300.
            dpi = units == IPP_RES_PER_CM ? int(x * 2.54 + 0.5) : x;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    // A value outside 1 to 9600 is reported as unknown.
    return dpi > 0 && dpi <= 9600 ? dpi : 0;
}
