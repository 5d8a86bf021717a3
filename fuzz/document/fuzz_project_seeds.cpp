// Writes a small project of every shape kind to start the project fuzzer from.
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"
#include "text/oDrawRichText.h"
#include "text/oDrawText.h"
#include "text/oDrawTextArt.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Only argv[1] is read as the folder; the whole argument list also goes to QGuiApplication.
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_project_seeds FOLDER\n");
        return 1;
    }
    // Set before the application is built, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // One object with one label: a body with a clipping arc, a line and an origin, and one version
    // that carries the background image and all the drawing objects.
    TMediaProject p;
    p.FileName = QString::fromLocal8Bit(argv[1]) + "/seed.zvp";
    p.Name = "Seed";
    auto item = std::make_unique<TMediaObject>();
    auto label = std::make_unique<TMediaLabel>();
    label->Body = std::make_unique<TMediaBody>();
    label->Body->AddClipper(std::make_unique<TArc>(0, 0, 40, 40, 0, 360));
    label->Body->AddDraw(std::make_unique<TLine>(0, 20, 40, 20));
    label->Body->AddOrigin({10, 10});
    auto v = std::make_unique<TMediaVersion>();
    v->BackgroundKind = bkImage;
    // A 4x4 image filled red; the image drawing object below gets a copy of it.
    v->BackgroundImage = std::make_unique<QImage>(4, 4, QImage::Format_ARGB32);
    v->BackgroundImage->fill(Qt::red);
    v->DrawObjects = std::make_unique<TDrawObjects>();
    v->DrawObjects->Add(std::make_unique<TDrawRectangle>());
    v->DrawObjects->Add(std::make_unique<TDrawEllipse>());
    auto line = std::make_unique<TDrawLine>();
    line->StartAt(QPointF(1, 1));
    line->AddVertex(QPointF(5, 5));
    line->CloseLine();
    v->DrawObjects->Add(std::move(line));
    // The line above gets a start, one vertex and is closed; the polygon gets three points.
    auto poly = std::make_unique<TDrawPoligon>();
    poly->Points = {{0, 0}, {4, 0}, {4, 4}};
    v->DrawObjects->Add(std::move(poly));
    auto pic = std::make_unique<TDrawImage>();
    pic->Image = std::make_unique<QImage>(*v->BackgroundImage);
    v->DrawObjects->Add(std::move(pic));
    auto plain = std::make_unique<TDrawText>();
    plain->Text = QStringLiteral("Seed");
    v->DrawObjects->Add(std::move(plain));
    auto rich = std::make_unique<TDrawRichText>();
    rich->Width = 30;
    rich->Height = 10;
    rich->SetRtfText("{\\rtf1\\ansi\\ansicpg1251 \\b Seed\\b0 \xcf\\par}");
    v->DrawObjects->Add(std::move(rich));
    // One text-art object for each of the effect kinds 2 and 12, each given its kind and its text
    // before EnsureEffect.
    for (std::uint8_t effect : {std::uint8_t(2), std::uint8_t(12)}) {
        auto art = std::make_unique<TDrawTextArt>();
        art->Width = 40;
        art->Height = 20;
        art->SetEffectKind(effect);
        art->SetRtfText("{\\rtf1\\ansi Arc\\par}");
        art->EnsureEffect();
        v->DrawObjects->Add(std::move(art));
    }
    label->AddVersion(std::move(v));
    item->AddLabel(std::move(label));
    p.AddObject(std::move(item));
    // The result of saving is not checked: the program exits 0 either way.
    SaveProject(p);
    return 0;
}
