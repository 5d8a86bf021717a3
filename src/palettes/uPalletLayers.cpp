/*
 * Builds a two-page palette: a layer table that mirrors a TLayers, and a picture browser for one
 * folder. The table has four flag icon columns plus the layer number, with a tooltip listing the
 * objects on each layer. The flag icons are drawn once, into Icons, in the constructor. LoadLayers
 * rebuilds the table, while ToggleCell flips one flag on the layer and swaps just that icon.
 * ShowFolder fills the browser; each entry keeps its absolute path in Qt::UserRole and a folder
 * flag in UserRole+1, and OpenEntry reads both to either open the folder or pass the file to the
 * host.
 */
#include "palettes/uPalletLayers.h"

#include "barcode/oDrawBarcode.h"
#include "objects/oLayers.h"
#include "palettes/PaletteHost.h"
#include "palettes/PaletteWidgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The eight pictures of the layer flags: visible (an eye), the two options (a pencil and a printer)
// and current (an arrow), each in colour when on and greyed and struck through when off.
QIcon FlagPicture(int Flag, bool On) {
    // Each picture is drawn on a 16 by 16 pixmap: Flag 0 is the eye, 1 the pencil, 2 the printer,
    // and any other value the arrow.
    QPixmap pm = ScreenPixmap(QSize(16, 16));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Dark blue ink for on and light grey for off.
    const QColor ink = On ? QColor(0, 0, 140) : QColor(170, 170, 170);
    p.setPen(QPen(ink, 1.4));
    switch (Flag) {
    case 0: {
        QPainterPath eye;
        eye.moveTo(1, 8);
        eye.quadTo(8, 1, 15, 8);
        eye.quadTo(8, 15, 1, 8);
        p.drawPath(eye);
        p.setBrush(ink);
        p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
        break;
    }
    case 1:
        // The pencil is two parallel strokes joined at the tip end and at the back end.
        p.drawLine(QPointF(3, 13), QPointF(12, 4));
        p.drawLine(QPointF(5, 14), QPointF(14, 5));
        p.drawLine(QPointF(2, 15), QPointF(3, 13));
        p.drawLine(QPointF(12, 4), QPointF(14, 5));
        break;
    case 2:
        p.drawRect(QRectF(2, 6, 12, 6));
        p.drawRect(QRectF(5, 2, 6, 4));
        p.drawRect(QRectF(5, 10, 6, 4));
        break;
    default: {
        // The arrow is filled without an outline: green when on, pale grey when off.
        p.setBrush(On ? QColor(0, 140, 0) : QColor(200, 200, 200));
        p.setPen(Qt::NoPen);
        const QPolygonF arrow{QPointF(3, 3), QPointF(13, 8), QPointF(3, 13)};
        p.drawPolygon(arrow);
        break;
    }
    }
    // Every off picture except the arrow gets a red slash; an off arrow is shown only by its pale
    // fill.
    if (!On && Flag != 3) {
        p.setPen(QPen(QColor(200, 0, 0), 1.4));
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
    }
    p.end();
    return QIcon(QPixmap::fromImage(WithLightEdge(pm.toImage())));
}

} // namespace

TfmPalletLayers::TfmPalletLayers(TPaletteHost* AHost)
    : TfmPallet(AHost, QStringLiteral("LAYERS"), QCoreApplication::translate("Zarvello", "Layers")) {
    setObjectName(QStringLiteral("fmPalletLayers"));
    for (int i = 0; i < 8; ++i)
        Icons[std::size_t(i)] = FlagPicture(i % 4, i < 4);

    lv1 = new QTreeWidget(pc);
    lv1->setObjectName(QStringLiteral("lv1"));
    // Columns 0 to 3 hold the flag icons and column 4 holds the layer number.
    lv1->setColumnCount(5);
    lv1->setHeaderHidden(true);
    lv1->setRootIsDecorated(false);
    lv1->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv1->setIconSize(QSize(16, 16));
    // The four icon columns are 30 pixels wide and the number column takes the remaining width.
    for (int c = 0; c < 4; ++c)
        lv1->setColumnWidth(c, 30);
    lv1->header()->setStretchLastSection(true);
    pc->addTab(lv1, QCoreApplication::translate("Zarvello", "Layers"));
    connect(lv1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* Item, int Column) {
        // The row comes from the item's place among the top-level items, and ToggleCell checks
        // that it is in range.
        ToggleCell(lv1->indexOfTopLevelItem(Item), Column);
    });

    auto* library = new QWidget(pc);
    library->setObjectName(QStringLiteral("tsImageLibrary"));
    auto* ll = new QVBoxLayout(library);
    ll->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    lblFolder = new QLabel(library);
    lblFolder->setObjectName(QStringLiteral("lblFolder"));
    auto* choose = new QToolButton(library);
    choose->setObjectName(QStringLiteral("btnFolder"));
    choose->setText(QStringLiteral("..."));
    choose->setToolTip(QCoreApplication::translate("Zarvello", "Choose the folder of pictures"));
    top->addWidget(lblFolder, 1);
    top->addWidget(choose);
    lv2 = new QListWidget(library);
    lv2->setObjectName(QStringLiteral("lv2"));
    lv2->setViewMode(QListView::IconMode);
    lv2->setIconSize(QSize(48, 48));
    lv2->setGridSize(QSize(76, 76));
    lv2->setWordWrap(true);
    lv2->setMovement(QListView::Static);
    lv2->setResizeMode(QListView::Adjust);
    lv2->setToolTip(
        QCoreApplication::translate("Zarvello", "Double-click a picture to place it on the label"));
    ll->addLayout(top);
    ll->addWidget(lv2, 1);
    pc->addTab(library, QCoreApplication::translate("Zarvello", "Image Library"));
    connect(lv2, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* Item) { OpenEntry(lv2->row(Item)); });
    connect(choose, &QToolButton::clicked, this, [this] {
        // The dialog opens at the current folder; cancelling it returns an empty string, which
        // leaves the folder as it is.
        const QString dir = QFileDialog::getExistingDirectory(
            this, QCoreApplication::translate("Zarvello", "Image Library"), folder_);
        if (!dir.isEmpty())
            ShowFolder(dir);
    });
    // The browser starts in the user's pictures folder, or in the home folder when the system has
    // no pictures folder or it is not a directory.
    QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    ShowFolder(start);
    // No layers yet, so the table starts empty and disabled.
    LoadLayers(nullptr);
}

void TfmPalletLayers::LoadLayers(TLayers* ALayers) {
    // Layers is set even when it is null, so ToggleCell refuses every cell until layers are
    // loaded.
    Layers = ALayers;
    lv1->clear();
    lv1->setEnabled(ALayers != nullptr);
    if (!ALayers)
        return;
    for (int i = 0; i < ALayers->Count(); ++i) {
        const TLayer* l = ALayers->Layer(i);
        auto* item = new QTreeWidgetItem(lv1);
        // The off icons sit 4 places after the on icons; for example, a hidden layer shows
        // Icons[4].
        item->setIcon(0, Icons[l->Visible ? 0 : 4]);
        item->setIcon(1, Icons[l->Option2 ? 1 : 5]);
        item->setIcon(2, Icons[l->Option3 ? 2 : 6]);
        // Only the row whose index equals Current gets the arrow.
        item->setIcon(3, Icons[ALayers->Current == i ? 3 : 7]);
        item->setText(4, QString::number(i));
        // What lies on the layer, a barcode by its kind and data.
        QStringList objects;
        // The object list is read only when the active window owns these very layers; otherwise
        // the tooltips stay empty. Each layer scans the whole draw order.
        if (TDrawObjects* list = Host ? Host->ActiveObjects() : nullptr; list && &list->Layers == ALayers)
            for (const TDrawObject* o : list->DrawOrder)
                if (o->Layer == i) {
                    const auto* b = dynamic_cast<const TDrawBarcode*>(o);
                    objects << (b ? QCoreApplication::translate("Zarvello", "Barcode — %1").arg(b->Caption())
                                  : ObjectKindName(o->Kind));
                }
        // The same tooltip goes on every column, so it shows wherever the pointer rests on the
        // row.
        for (int c = 0; c < lv1->columnCount(); ++c)
            item->setToolTip(c, objects.join(QLatin1Char('\n')));
    }
}

void TfmPalletLayers::ToggleCell(int Row, int Column) {
    if (!Layers || Row < 0 || Row >= lv1->topLevelItemCount())
        return;
    TLayer* l = Layers->Layer(Row);
    // The row has already passed the bounds check, but a null layer is refused as well.
    if (!l)
        return;
    QTreeWidgetItem* item = lv1->topLevelItem(Row);
    switch (Column) {
    case 0:
        l->Visible = !l->Visible;
        item->setIcon(0, Icons[l->Visible ? 0 : 4]);
        break;
    case 1:
        l->Option2 = !l->Option2;
        item->setIcon(1, Icons[l->Option2 ? 1 : 5]);
        break;
    case 2:
        l->Option3 = !l->Option3;
        item->setIcon(2, Icons[l->Option3 ? 2 : 6]);
        break;
    case 3:
        // Making a layer current moves the arrow on every row, so exactly one row shows it;
        // double-clicking the current row again changes nothing.
        Layers->Current = Row;
        for (int r = 0; r < lv1->topLevelItemCount(); ++r)
            lv1->topLevelItem(r)->setIcon(3, Icons[r == Row ? 3 : 7]);
        break;
    default:
        // A double click on the number column changes no flag, but the repaint below still runs.
        break;
    }
    // A layer shown or hidden shows on the label at once.
    RepaintActiveWindow();
}

void TfmPalletLayers::ShowFolder(const QString& Folder) {
    // The folder is stored as an absolute path, so the up entry and the label show a full path
    // even when a relative one was passed.
    folder_ = QDir(Folder).absolutePath();
    lblFolder->setText(folder_);
    lblFolder->setToolTip(folder_);
    lv2->clear();
    const QDir dir(folder_);
    auto* up = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogToParent),
                                   QCoreApplication::translate("Zarvello", "Folder UP"));
    // The up entry always comes first and points at the cleaned parent path.
    up->setData(Qt::UserRole, QDir::cleanPath(folder_ + QStringLiteral("/..")));
    // UserRole+1 set to true marks the entry as a folder for OpenEntry.
    up->setData(Qt::UserRole + 1, true);
    lv2->addItem(up);
    for (const QFileInfo& f :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), f.fileName());
        item->setData(Qt::UserRole, f.absoluteFilePath());
        item->setData(Qt::UserRole + 1, true);
        lv2->addItem(item);
    }
    // Small pictures of the files, read at their small size; a folder of thousands shows its first
    // few hundred.
    const QStringList patterns = {QStringLiteral("*.png"),  QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                  QStringLiteral("*.bmp"),  QStringLiteral("*.gif"), QStringLiteral("*.tif"),
                                  QStringLiteral("*.tiff"), QStringLiteral("*.webp")};
    int shown = 0;
    for (const QFileInfo& f : dir.entryInfoList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // shown is counted before the file is read, so the 301st file stops the loop and at most
        // 300 pictures are listed.
        if (++shown > 300)
            break;
        QImageReader reader(f.absoluteFilePath());
        const QSize size = reader.size();
        // When the reader knows the size, it decodes straight to a size that fits in 48 by 48; for
        // example, 480 by 240 gives 48 by 24. An unknown size is read at full size.
        if (size.isValid())
            reader.setScaledSize(size.scaled(48, 48, Qt::KeepAspectRatio));
        const QImage thumb = reader.read();
        // A file that cannot be read is still listed, with the style's generic file icon.
        auto* item = new QListWidgetItem(thumb.isNull() ? style()->standardIcon(QStyle::SP_FileIcon)
                                                        : QIcon(QPixmap::fromImage(thumb)),
                                         f.fileName());
        item->setData(Qt::UserRole, f.absoluteFilePath());
        item->setData(Qt::UserRole + 1, false);
        item->setToolTip(f.fileName());
        lv2->addItem(item);
    }
}

void TfmPalletLayers::OpenEntry(int Row) {
    QListWidgetItem* item = lv2->item(Row);
    // An out-of-range row, such as -1, has no item, and the call does nothing.
    if (!item)
        return;
    const QString path = item->data(Qt::UserRole).toString();
    // Folders and the up entry open in the browser; a picture goes to the host, and nothing
    // happens when there is no host.
    if (item->data(Qt::UserRole + 1).toBool())
        ShowFolder(path);
    else if (Host)
        Host->InsertPictureFile(path);
}
