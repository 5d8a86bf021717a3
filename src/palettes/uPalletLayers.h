// The layers palette: the two layers of the active label with their flags, toggled by double clicks,
// and the "Image Library" page: the pictures of a folder, placed on the active label by a double
// click.
#pragma once

#include "palettes/uPallet.h"

#include <QIcon>
#include <array>

class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TLayers;

class TfmPalletLayers : public TfmPallet {
    Q_OBJECT
  public:
    explicit TfmPalletLayers(TPaletteHost* Host);

    void LoadLayers(TLayers* ALayers);
    // A double click on a cell: columns 0–2 toggle Visible, Option2, Option3; column 3 makes the
    // row's layer current.
    void ToggleCell(int Row, int Column);

    // The picture library: shows Folder (its subfolders and the pictures in it).
    void ShowFolder(const QString& Folder);
    QString Folder() const { return folder_; }
    // A double click on an entry: a folder opens, a picture goes onto the label.
    void OpenEntry(int Row);

    TLayers* Layers = nullptr;
    QTreeWidget* lv1 = nullptr;
    QListWidget* lv2 = nullptr;
    QLabel* lblFolder = nullptr;
    // 0–3 the flags on, 4–7 the same off.
    std::array<QIcon, 8> Icons;

  protected:
    int HelpContext(int Page) const override { return 400 + Page; }

  private:
    QString folder_;
};
