// What projects hold beyond the original records — a label's sheet plan and the project's merge
// data — is stored in streams of its own that readers who know nothing of it never open: the
// records stay byte for byte as before, olefile sees every element, and the values come back.
#include "document/ProjectFile.h"
#include "document/ProjectInfo.h"
#include "document/oMediaLabel.h"
#include "document/oMediaObject.h"
#include "document/oMediaProject.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawObject.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

std::unique_ptr<TMediaProject> ThreeVersions(const QString& File) {
    auto p = std::make_unique<TMediaProject>();
    p->FileName = File;
    p->Name = QStringLiteral("Team cards");
    auto item = std::make_unique<TMediaObject>();
    auto label = std::make_unique<TMediaLabel>();
    label->Name = QStringLiteral("Card");
    label->Body = std::make_unique<TMediaBody>();
    label->Body->Width = 85;
    label->Body->Height = 55;
    for (int i = 0; i < 10; ++i)
        label->Body->AddOrigin({float(15 + 95 * (i % 2)), float(10 + 57 * (i / 2))});
    for (const char* name : {"Anna", "Bo", "Back"}) {
        auto v = std::make_unique<TMediaVersion>();
        v->Name = QString::fromLatin1(name);
        v->DrawObjects = std::make_unique<TDrawObjects>();
        label->AddVersion(std::move(v));
    }
    item->AddLabel(std::move(label));
    p->AddObject(std::move(item));
    return p;
}

// Every element as olefile lists it: "S /path size hash" or "D /path".
QStringList Olefile(const QString& File) {
    QProcess py;
    py.start(QStringLiteral(ZV_OLEFILE_PYTHON), {QStringLiteral(ZV_OLEFILE_DUMP), File});
    py.waitForFinished(60000);
    return QString::fromUtf8(py.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The elements whose path ends with Name, without their sizes.
QStringList Elements(const QStringList& Dump, const QString& Name) {
    QStringList out;
    for (const QString& line : Dump)
        if (line.section(QLatin1Char(' '), 1, 1).endsWith(Name))
            out << line.section(QLatin1Char(' '), 0, 1);
    return out;
}

} // namespace

class TestProjectExtras : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    void initTestCase() { RegisterBasicShapeKinds(); }

    void planAndMergeStoredApart() {
        const QString plain = dir_.filePath(QStringLiteral("plain.zvp"));
        const QString extra = dir_.filePath(QStringLiteral("extra.zvp"));
        SaveProject(*ThreeVersions(plain));
        auto p = ThreeVersions(extra);
        TMediaLabel& label = *p->ObjectAt(0)->LabelAt(0);
        label.Plan = TSheetPlan::EachTimes({label.VersionAt(0), label.VersionAt(1)}, 4, 10);
        label.Plan.BackForAll = label.VersionAt(2);
        p->Merge.FileName = QStringLiteral("people.csv");
        p->Merge.Options.Separator = QLatin1Char(';');
        SaveProject(*p);

        // The two new streams, where a reader of the original format does not look; everything
        // else is as a project without them writes it.
        const QStringList withExtras = Olefile(extra), without = Olefile(plain);
        QCOMPARE(Elements(withExtras, QStringLiteral("/SheetPlan")),
                 QStringList{QStringLiteral("S /Project/Objects/Item_0/Labels/Item_0/SheetPlan")});
        QCOMPARE(Elements(withExtras, QStringLiteral("/Merge")),
                 QStringList{QStringLiteral("S /Project/Merge")});
        QStringList rest;
        for (const QString& line : withExtras) {
            const QString path = line.section(QLatin1Char(' '), 1, 1);
            if (!path.endsWith(QLatin1String("/SheetPlan")) && path != QLatin1String("/Project/Merge"))
                rest << line;
        }
        QCOMPARE(rest, without);

        const std::unique_ptr<TMediaProject> back = LoadProject(extra);
        const TMediaLabel& l = *back->ObjectAt(0)->LabelAt(0);
        QCOMPARE(l.Plan.Fronts.size(), 10u);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(l.Plan.Fronts[std::size_t(i)], i < 4   ? l.VersionAt(0)
                                                    : i < 8 ? l.VersionAt(1)
                                                            : nullptr);
        QCOMPARE(l.Plan.BackOf(l.VersionAt(1)), l.VersionAt(2));
        QCOMPARE(back->Merge.FileName, QStringLiteral("people.csv"));
        QCOMPARE(back->Merge.Options.Separator, QLatin1Char(';'));
        QVERIFY(LoadWarnings(*back).isEmpty());

        // info --json shows both.
        const QJsonObject json = ProjectJson(*back);
        QCOMPARE(json.value("Merge").toObject().value("file").toString(), QStringLiteral("people.csv"));
        QCOMPARE(json.value("Objects")[0]["Labels"][0]["SheetPlan"]["backForAll"].toInt(), 2);

        // A version deleted: its positions print nothing, and the file says so no more.
        TMediaLabel& edit = *back->ObjectAt(0)->LabelAt(0);
        edit.RemoveVersion(edit.VersionAt(0));
        QCOMPARE(edit.Plan.Counts().size(), 1u);
        QCOMPARE(edit.Plan.Counts().at(edit.VersionAt(0)), 4); // Bo, now the first version
        SaveProject(*back);
        const std::unique_ptr<TMediaProject> again = LoadProject(extra);
        const TMediaLabel& l2 = *again->ObjectAt(0)->LabelAt(0);
        QCOMPARE(l2.Plan.Counts().at(l2.VersionAt(0)), 4);
        QCOMPARE(l2.Plan.BackOf(l2.VersionAt(0)), l2.VersionAt(1));
    }
};

QTEST_MAIN(TestProjectExtras)
#include "tst_projectextras.moc"
