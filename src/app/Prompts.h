// Message boxes and file dialogs of the main window, behind one seam: the program shows the real
// dialogs; tests install answers and read back what would have been shown.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace Prompts {

// A question with the given buttons; the answer clicked.
QMessageBox::StandardButton Ask(QWidget* Parent, const QString& Caption, const QString& Text,
                                QMessageBox::StandardButtons Buttons,
                                QMessageBox::Icon Icon = QMessageBox::Question);
// A message with an OK button.
void Tell(QWidget* Parent, const QString& Caption, const QString& Text,
          QMessageBox::Icon Icon = QMessageBox::Information);

enum class TFileDialog { Open, Save, OpenPicture };
// The chosen file, or empty when cancelled. DefaultSuffix is added to a name typed without one.
// Directory is the folder the dialog opens in, or a file in it whose name the dialog offers.
QString ChooseFile(QWidget* Parent, TFileDialog Kind, const QString& Caption, const QString& Filter,
                   const QString& DefaultSuffix = QString(), const QString& Directory = QString());

// Test seams: when set, these answer instead of the dialogs.
struct TResponder {
    std::function<QMessageBox::StandardButton(const QString& Caption, const QString& Text,
                                              QMessageBox::StandardButtons)>
        Ask;
    std::function<void(const QString& Caption, const QString& Text)> Tell;
    std::function<QString(TFileDialog, const QString& Caption, const QString& Filter)> ChooseFile;
    // Told, before ChooseFile answers, where the dialog would open: a folder, or a file name it
    // offers in its folder.
    std::function<void(const QString& Directory)> Offered = {};
};
void SetResponder(const TResponder& R);
void ClearResponder();

// The "Zarvello Project (*.zvp)|*.zvp|..." filter lists as the file dialogs want them.
QString QtFilter(const QString& PipeFilter);

} // namespace Prompts
