#include "printing/uExportFile.h"

#include "printing/LabelExport.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QStringList>

namespace {

struct TKind {
    const char* Filter;
    const char* Suffix;
};
constexpr TKind kKinds[] = {{QT_TRANSLATE_NOOP("Zarvello", "PNG picture (*.png)"), "png"},
                            {QT_TRANSLATE_NOOP("Zarvello", "PDF document (*.pdf)"), "pdf"},
                            {QT_TRANSLATE_NOOP("Zarvello", "SVG drawing (*.svg)"), "svg"}};

QString FilterText(const TKind& Kind) {
    return QCoreApplication::translate("Zarvello", Kind.Filter);
}

// The kind whose filter the dialog shows as Filter; the first when none is.
const TKind& KindOf(const QString& Filter) {
    for (const TKind& k : kKinds)
        if (Filter == FilterText(k))
            return k;
    return kKinds[0];
}

QString SuffixOf(const QString& Filter) {
    return QString::fromLatin1(KindOf(Filter).Suffix);
}

// The type chosen last, offered first next time: kept as the kind, not as its shown text.
const TKind*& LastKind() {
    static const TKind* kind = &kKinds[0];
    return kind;
}

} // namespace

QString ChooseExportFile(QWidget* Parent, const QString& Directory) {
    QStringList filters;
    for (const TKind& k : kKinds)
        filters << FilterText(k);
    QFileDialog dialog(Parent, QCoreApplication::translate("Zarvello", "Export"), Directory);
    dialog.setObjectName(QStringLiteral("dlgExport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(FilterText(*LastKind()));
    dialog.setDefaultSuffix(QString::fromLatin1(LastKind()->Suffix));
    // A name typed without an extension gets the one of the type chosen, not of the first type.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& Filter) { dialog.setDefaultSuffix(SuffixOf(Filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    LastKind() = &KindOf(dialog.selectedNameFilter());
    return WithExportSuffix(dialog.selectedFiles().first(), SuffixOf(dialog.selectedNameFilter()));
}
