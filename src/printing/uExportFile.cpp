#include "printing/uExportFile.h"

#include "printing/LabelExport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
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
    // A name typed without an extension gets the one of the type chosen, not of the first type;
    // the list of types is followed however its choice changes.
    const auto follow = [&dialog](const QString& Filter) { dialog.setDefaultSuffix(SuffixOf(Filter)); };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        QObject::connect(types, &QComboBox::currentTextChanged, &dialog, follow);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString typed = dialog.selectedFiles().first();
    // An extension we write, typed with the name, chooses the type, as in every desktop program;
    // otherwise the type chosen in the list does, and gives the name its extension.
    const TKind* kind = &KindOf(dialog.selectedNameFilter());
    for (const TKind& k : kKinds)
        if (QFileInfo(typed).suffix().compare(QLatin1String(k.Suffix), Qt::CaseInsensitive) == 0)
            kind = &k;
    LastKind() = kind;
    return WithExportSuffix(typed, QString::fromLatin1(kind->Suffix));
}
