// Small projects and label bodies written as files, and a way to answer a modal dialog from a test.
#pragma once

#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "objects/oDrawObject.h"
#include "wizard/uLabelProperties.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace fixture {

// A rectangular body of Width × Height mm whose face is pure red (0x0000FF).
inline std::unique_ptr<TMediaBody> Body(float Width, float Height,
                                        const QString& Name = QStringLiteral("Stock")) {
    auto b = std::make_unique<TMediaBody>();
    b->Name = Name;
    b->Width = Width;
    b->Height = Height;
    b->FillColor = 0x0000FF;
    b->OutlineColor = 0x000000;
    b->AddClipper(std::make_unique<TLine>(0, 0, Width, 0));
    b->AddClipper(std::make_unique<TLine>(Width, 0, Width, Height));
    b->AddClipper(std::make_unique<TLine>(Width, Height, 0, Height));
    b->AddClipper(std::make_unique<TLine>(0, Height, 0, 0));
    b->AddOrigin({5, 7});
    return b;
}

inline std::unique_ptr<TMediaVersion> Version(const QString& Name) {
    auto v = std::make_unique<TMediaVersion>();
    v->Name = Name;
    v->DrawObjects = std::make_unique<TDrawObjects>();
    return v;
}

// One item, with one label per entry of VersionsPerLabel holding that many versions.
inline std::unique_ptr<TMediaProject> Project(const QString& Name,
                                              std::initializer_list<int> VersionsPerLabel = {1},
                                              float Width = 120, float Height = 120) {
    auto p = std::make_unique<TMediaProject>();
    p->Name = Name;
    auto item = std::make_unique<TMediaObject>();
    item->Name = QStringLiteral("Item");
    int l = 0;
    for (int versions : VersionsPerLabel) {
        auto label = std::make_unique<TMediaLabel>();
        label->Name = QStringLiteral("Label%1").arg(l++);
        label->Body = Body(Width, Height);
        for (int v = 0; v < versions; ++v)
            label->AddVersion(Version(QStringLiteral("V%1").arg(v)));
        item->AddLabel(std::move(label));
    }
    p->AddObject(std::move(item));
    return p;
}

inline void WriteProject(const QString& FileName, std::unique_ptr<TMediaProject> P) {
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    P->FileName = FileName;
    SaveProject(*P);
}

inline void WriteBytes(const QString& FileName, const QByteArray& Bytes) {
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QFile f(FileName);
    if (f.open(QIODevice::WriteOnly))
        f.write(Bytes);
}

// Runs Answer on the next modal window once it is up (the dialog an Execute... call opens).
// Gives up after about two seconds, so a test that fails before its dialog opens does not spin.
inline void WhenModal(std::function<void(QWidget*)> Answer, int Tries = 200) {
    QTimer::singleShot(Tries == 200 ? 0 : 10, qApp, [Answer = std::move(Answer), Tries] {
        if (QWidget* w = QApplication::activeModalWidget())
            Answer(w);
        else if (Tries > 0)
            WhenModal(Answer, Tries - 1);
    });
}

// The row of the label dialog's stock list that shows Text; -1 when none does.
inline int StockRow(const TfmLabelProperties& Dialog, const QString& Text) {
    const QAbstractItemModel* m = Dialog.lvStock->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == Text)
            return r;
    return -1;
}

// Clicks the row of the stock list that shows Text, as a user does; false when none does. The
// dialog must be on the screen.
inline bool ClickStock(TfmLabelProperties& Dialog, const QString& Text) {
    const int row = StockRow(Dialog, Text);
    if (row < 0)
        return false;
    const QModelIndex index = Dialog.lvStock->model()->index(row, 0);
    Dialog.lvStock->scrollTo(index);
    QTest::mouseClick(Dialog.lvStock->viewport(), Qt::LeftButton, {},
                      Dialog.lvStock->visualRect(index).center());
    return true;
}

// Saves the widget's picture under $ZV_SCREENSHOT_DIR, when set, for looking at the dialogs.
inline void Screenshot(QWidget* W, const QString& Name) {
    const QString dir = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // Layouts redone after the last change are what a user sees.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    W->grab().save(QDir(dir).filePath(Name + QStringLiteral(".png")));
}

} // namespace fixture
