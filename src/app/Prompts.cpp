/*
 * Each prompt first asks the installed responder. When the responder has a function for that
 * prompt, it answers and no dialog appears; otherwise the real modal Qt dialog runs.
 */
#include "app/Prompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <optional>

namespace Prompts {
namespace {
// One responder for the whole process, held in a function-local static; it stays empty until
// SetResponder.
std::optional<TResponder>& Responder() {
    static std::optional<TResponder> r;
    return r;
}
} // namespace

void SetResponder(const TResponder& R) {
    Responder() = R;
}
void ClearResponder() {
    Responder().reset();
}

QMessageBox::StandardButton Ask(QWidget* Parent, const QString& Caption, const QString& Text,
                                QMessageBox::StandardButtons Buttons, QMessageBox::Icon Icon) {
    // A responder without an Ask function still leads to the real box.
    if (Responder() && Responder()->Ask)
        return Responder()->Ask(Caption, Text, Buttons);
    QMessageBox box(Icon, Caption, Text, Buttons, Parent);
    // exec returns the clicked standard button as an int.
    return QMessageBox::StandardButton(box.exec());
}

void Tell(QWidget* Parent, const QString& Caption, const QString& Text, QMessageBox::Icon Icon) {
    if (Responder() && Responder()->Tell) {
        Responder()->Tell(Caption, Text);
        return;
    }
    QMessageBox box(Icon, Caption, Text, QMessageBox::Ok, Parent);
    box.exec();
}

QString QtFilter(const QString& PipeFilter) {
    const QStringList parts = PipeFilter.split(QLatin1Char('|'));
    QStringList out;
    // Keeps the descriptions at even positions and drops the patterns after them: "A (*.a)|*.a|B
    // (*.b)|*.b" gives "A (*.a);;B (*.b)". A last description without a pattern is dropped too.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i];
    return out.join(QStringLiteral(";;"));
}

QString ChooseFile(QWidget* Parent, TFileDialog Kind, const QString& Caption, const QString& Filter,
                   const QString& DefaultSuffix, const QString& Directory) {
    QString name;
    if (Responder() && Responder()->ChooseFile) {
        if (Responder()->Offered)
            Responder()->Offered(Directory);
        name = Responder()->ChooseFile(Kind, Caption, Filter);
    } else {
        QFileDialog dialog(Parent, Caption, Directory, QtFilter(Filter));
        if (Kind == TFileDialog::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(DefaultSuffix);
        } else {
            // Open and OpenPicture both accept only a file that exists.
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        name = dialog.selectedFiles().first();
    }
    // This also applies to a responder's answer: with suffix "zvp", "label" becomes "label.zvp",
    // while "a.txt" stays as it is.
    if (!name.isEmpty() && Kind == TFileDialog::Save && !DefaultSuffix.isEmpty() &&
        QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + DefaultSuffix;
    return name;
}

} // namespace Prompts
