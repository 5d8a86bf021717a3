#include "printing/uExportFile.h"

#include "printing/LabelExport.h"

#include <QFileDialog>
#include <QStringList>

namespace {

struct TKind {
    const char* Filter;
    const char* Suffix;
};
constexpr TKind kKinds[] = {
    {"PNG picture (*.png)", "png"}, {"PDF document (*.pdf)", "pdf"}, {"SVG drawing (*.svg)", "svg"}};

QString SuffixOf(const QString& Filter) {
    for (const TKind& k : kKinds)
        if (Filter == QLatin1String(k.Filter))
            return QString::fromLatin1(k.Suffix);
    return QStringLiteral("png");
}

// The type chosen last, offered first next time.
QString& LastFilter() {
    static QString filter = QString::fromLatin1(kKinds[0].Filter);
    return filter;
}

} // namespace

QString ChooseExportFile(QWidget* Parent, const QString& Directory) {
    QStringList filters;
    for (const TKind& k : kKinds)
        filters << QString::fromLatin1(k.Filter);
    QFileDialog dialog(Parent, QStringLiteral("Export"), Directory);
    dialog.setObjectName(QStringLiteral("dlgExport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(LastFilter());
    dialog.setDefaultSuffix(SuffixOf(LastFilter()));
    // A name typed without an extension gets the one of the type chosen, not of the first type.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& Filter) { dialog.setDefaultSuffix(SuffixOf(Filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    LastFilter() = dialog.selectedNameFilter();
    return WithExportSuffix(dialog.selectedFiles().first(), SuffixOf(dialog.selectedNameFilter()));
}
