// The designer as a user drives it: a session from a starter project to a saved file and back,
// and a long run of random gestures, keys and commands.
#include "app/Prompts.h"
#include "app/uMain.h"

#include "base/Config.h"
#include "base/Log.h"
#include "document/ProjectFile.h"
#include "document/ProjectInfo.h"
#include "document/oMediaLabel.h"
#include "document/oMediaObject.h"
#include "document/oMediaProject.h"
#include "document/oMediaVersion.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawObject.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"
#include "view/DiagramDraw.h"
#include "view/oScale.h"
#include "view/uChild.h"

#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>

namespace {

QString Starter() {
    return QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Discs/CD label.zvp");
}

QByteArray Json(const TMediaProject& p) {
    return QJsonDocument(ProjectJson(p)).toJson(QJsonDocument::Compact);
}

struct TQuietDialogs {
    QString picture;
    int told = 0;
    TQuietDialogs() {
        Prompts::SetResponder(
            {[](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; },
             [this](const QString&, const QString&) { ++told; },
             [this](Prompts::TFileDialog k, const QString&, const QString&) {
                 return k == Prompts::TFileDialog::OpenPicture ? picture : QString();
             }});
    }
    ~TQuietDialogs() { Prompts::ClearResponder(); }
};

// Mouse points of a window in design units.
QPoint At(TfmChild& w, int x, int y) {
    const TScale& s = *w.Scale;
    return {int(std::lround(x * s.PixelsPerUnit())) + s.MarginX() + w.sb->AreaLeft(),
            int(std::lround(y * s.PixelsPerUnit())) + s.MarginY() + w.sb->AreaTop()};
}
void Drag(TfmChild& w, int x1, int y1, int x2, int y2) {
    w.pwMouseDown(Qt::LeftButton, {}, At(w, x1, y1));
    w.pwMouseMove({}, At(w, (x1 + x2) / 2, (y1 + y2) / 2));
    w.pwMouseMove({}, At(w, x2, y2));
    w.pwMouseUp(Qt::LeftButton, {}, At(w, x2, y2));
}

} // namespace

class TestDesigner : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString picture_;

  private slots:
    void initTestCase() {
        qputenv("ZARVELLO_SETTINGS", dir_.filePath(QStringLiteral("Zarvello.ini")).toUtf8());
        ExceptionLog::SetPath(dir_.filePath(QStringLiteral("Zarvello.log")));
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        picture_ = dir_.filePath(QStringLiteral("dot.png"));
        QImage dot(64, 32, QImage::Format_ARGB32);
        dot.fill(QColor(200, 40, 40));
        QVERIFY(dot.save(picture_));
    }

    void drawEveryKindSaveAndReopen() {
        TQuietDialogs dialogs;
        dialogs.picture = picture_;
        const QString file = dir_.filePath(QStringLiteral("session.zvp"));
        QFile::remove(file);
        QFile::copy(Starter(), file);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

        TfmMain fm;
        QVERIFY(fm.OpenProjectFile(file));
        TfmChild& w = *fm.ActiveLabelWindow;
        TDrawObjects& list = *w.Version->DrawObjects;
        const int start = list.Count();
        const char* tools[] = {"actText", "actTextArt", "actItemRectangle", "actItemEllipse",
                               "actPictureLibrary"};
        int y = 10;
        for (const char* t : tools) {
            fm.Action(QString::fromLatin1(t))->trigger();
            Drag(w, 20, y, 60, y + 12);
            y += 16;
            QCOMPARE(fm.Tool, etSelect);
        }
        fm.Action(QStringLiteral("actItemLine"))->trigger();
        for (QPoint p : {QPoint(70, 20), QPoint(100, 20), QPoint(100, 50)})
            w.pwMouseDown(Qt::LeftButton, {}, At(w, p.x(), p.y()));
        w.FormKeyDown(Qt::Key_Return, {});
        QCOMPARE(list.Count(), start + 6);

        // Edit: move the rectangle by dragging it, convert the ellipse to a circle, bring the
        // picture to the front.
        list.DeselectAll();
        const float rectX = list.Items(start + 2)->X;
        Drag(w, 40, 48, 45, 53);
        // The pointer's pixels, not whole millimetres: within a pixel of 5 mm on.
        QVERIFY(std::abs(list.Items(start + 2)->X - (rectX + 5)) < 0.3);
        list.DeselectAll();
        list.Items(start + 3)->State = osSelected;
        fm.Action(QStringLiteral("actCircle"))->trigger();
        list.DeselectAll();
        list.Items(start + 4)->State = osSelected;
        fm.Action(QStringLiteral("actBringToFront"))->trigger();

        const QByteArray edited = Json(*fm.Project);
        // Undo and redo the move: the model comes back to the same state.
        fm.Action(QStringLiteral("actUndo"))->trigger();
        QVERIFY(Json(*fm.Project) != edited);
        fm.Action(QStringLiteral("acRedo"))->trigger();
        QCOMPARE(Json(*fm.Project), edited);

        // A new text-art object takes its starting shape when first laid out; drawing the window
        // does that, as the screen would.
        w.RenderVisible();
        const QByteArray drawn = Json(*fm.Project);
        fm.Action(QStringLiteral("acSave"))->trigger();
        QVERIFY(!fm.Modified());
        fm.Action(QStringLiteral("acClose"))->trigger();
        QVERIFY(!fm.Project);
        QVERIFY(fm.LabelWindows().isEmpty());
        QVERIFY(fm.OpenProjectFile(file));
        QCOMPARE(Json(*fm.Project), drawn);
        QCOMPARE(dialogs.told, 0);
    }

    // Seeded random use: tools and drags, clicks, keys, menu commands, undo and redo, zoom, and
    // versions opened and closed. Nothing may crash, and what is saved at the end reads back the
    // same.
    void randomUse() {
        const int steps = qEnvironmentVariableIntValue("ZV_SOAK_STEPS") > 0
                              ? qEnvironmentVariableIntValue("ZV_SOAK_STEPS")
                              : 10000;
        TQuietDialogs dialogs;
        dialogs.picture = picture_;
        const QString file = dir_.filePath(QStringLiteral("soak.zvp"));
        QFile::remove(file);
        QFile::copy(Starter(), file);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        TfmMain fm;
        fm.Settings().StartWizard = false;
        fm.resize(1000, 700);
        fm.show();
        QVERIFY(fm.OpenProjectFile(file));
        QRandomGenerator rnd(20261213);
        const QStringList commands = {"actText",
                                      "actTextArt",
                                      "actItemRectangle",
                                      "actItemEllipse",
                                      "actItemLine",
                                      "actPictureLibrary",
                                      "actSelectTool",
                                      "actZoomUp",
                                      "actZoomDown",
                                      "actScrollTool",
                                      "actSegmentTool",
                                      "actUndo",
                                      "acRedo",
                                      "EditCut1",
                                      "EditCopy1",
                                      "EditPaste1",
                                      "EditDelete1",
                                      "acSelectAll",
                                      "actBringToFront",
                                      "actSendToBack",
                                      "actMoveUp",
                                      "actMoveDown",
                                      "actFlipHorizontal",
                                      "actFlipVertical",
                                      "actFitToLabel",
                                      "actSquare",
                                      "actPolygon",
                                      "actEllipse",
                                      "actRectangle",
                                      "actCircle",
                                      "acZoom400",
                                      "acZoom200",
                                      "acZoom100",
                                      "acZoom50",
                                      "actLastZoom",
                                      "acRulers",
                                      "actGridLines",
                                      "actBackground",
                                      "actDuplicate",
                                      "actAlignLeft",
                                      "actAlignCentre",
                                      "actAlignBottom",
                                      "actAlignToLabel",
                                      "actDistributeH",
                                      "actDistributeV",
                                      "actSameWidth",
                                      "actSameSize",
                                      "actCentreOnLabel",
                                      "actGroup",
                                      "actUngroup",
                                      "actRotateUp",
                                      "actRotateDown",
                                      "acCopyStyle",
                                      "acPasteStyle",
                                      "acZoom25",
                                      "actSnapToGrid",
                                      "actShowGuidelines",
                                      "actSnapToGuidelines"};
        QList<QTreeWidgetItem*> versionNodes;
        for (QTreeWidgetItemIterator it(fm.Workspace()); *it; ++it)
            if (!(*it)->childCount() && (*it)->parent() && (*it)->parent()->parent())
                versionNodes << *it;
        QVERIFY(!versionNodes.isEmpty());
        auto point = [&] { return QPoint(rnd.bounded(-10, 130), rnd.bounded(-10, 130)); };
        for (int i = 0; i < steps; ++i) {
            TfmChild* w = fm.ActiveLabelWindow;
            const int what = rnd.bounded(100);
            if (!w || what < 3) {
                QTreeWidgetItem* n = versionNodes[rnd.bounded(versionNodes.size())];
                fm.Workspace()->setCurrentItem(n);
                emit fm.Workspace()->itemClicked(n, 0);
                continue;
            }
            if (what < 5) {
                fm.MdiArea()->closeActiveSubWindow();
                continue;
            }
            const QPoint a = At(*w, point().x(), point().y());
            const QPoint b = At(*w, point().x(), point().y());
            if (what < 40) {
                const Qt::KeyboardModifiers m = rnd.bounded(4) == 0 ? Qt::ControlModifier : Qt::NoModifier;
                const Qt::MouseButton button = rnd.bounded(8) == 0 ? Qt::RightButton : Qt::LeftButton;
                w->pwMouseDown(button, m, a);
                for (int k = rnd.bounded(3); k >= 0; --k)
                    w->pwMouseMove(m, At(*w, point().x(), point().y()));
                w->pwMouseMove(m, b);
                w->pwMouseUp(button, m, b);
            } else if (what < 45) {
                // A double click: the angle state (or text on the label), often followed by a turn
                // by a corner.
                w->pwDblClick(a);
                w->pwMouseUp(Qt::LeftButton, {}, a);
                if (rnd.bounded(2) && w->Objects() && w->Objects()->SelectedCount() > 0) {
                    const QPointF c = w->Control->RotationCorners()[std::size_t(rnd.bounded(4))];
                    const QPoint at = w->ViewportPoint(c);
                    const Qt::KeyboardModifiers m = rnd.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier;
                    w->pwMouseDown(Qt::LeftButton, m, at);
                    w->pwMouseMove(m, b);
                    w->pwMouseUp(Qt::LeftButton, m, b);
                }
                w->EndTextEdit();
            } else if (what < 55) {
                const int keys[] = {Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                                    Qt::Key_Delete, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Shift};
                const int key = keys[rnd.bounded(8)];
                const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier};
                w->FormKeyDown(key, mods[rnd.bounded(3)], rnd.bounded(3) == 0);
                w->FormKeyUp(key);
            } else if (what < 60) {
                w->pmViewPopup();
            } else {
                // What is enabled is kept current by the window itself.
                QAction* act = fm.Action(commands[rnd.bounded(commands.size())]);
                if (act->isEnabled())
                    act->trigger();
            }
            if (i % 200 == 0)
                QApplication::processEvents();
        }
        // Whatever tool is left half-way, the select tool ends it.
        fm.SwitchToSelectTool();
        QApplication::processEvents();
        QVERIFY(fm.SaveCurrent());
        const QByteArray saved = Json(*fm.Project);
        const auto reopened = LoadProject(file);
        QCOMPARE(Json(*reopened), saved);
    }
};

QTEST_MAIN(TestDesigner)
#include "tst_designer.moc"
