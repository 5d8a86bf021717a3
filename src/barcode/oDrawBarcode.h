// TDrawBarcode: a barcode or 2D code on a label. It is a picture object to the file (its picture is
// the symbol at 600 dpi, so that readers which know nothing of barcodes show it) and keeps its own
// settings beside the record. The symbol is encoded once per change of the settings; painting
// only walks the cached shapes, in the outline colour, over the object's filling, in its frame
// with its turn and skews.
#pragma once

#include "barcode/Barcode.h"
#include "objects/oDrawImage.h"
#include "undo/UndoCmd.h"

#include <cstdint>

// The kind number of barcode objects in a design's list. The file stores them as pictures.
inline constexpr std::uint8_t okBarcode = 9;

class TDrawBarcode : public TDrawImage {
  public:
    // Without data until it is given settings: it draws the hatched box that asks for them.
    explicit TDrawBarcode(TDrawObjects* AOwner = nullptr);

    const TBarcodeSettings& Settings() const { return settings_; }
    // Takes the settings and encodes them. Data the kind cannot hold keeps the last good symbol
    // and sets Error.
    void SetSettings(const TBarcodeSettings& Value);
    // Why the current settings make no symbol, in words for the user; empty when they do.
    const QString& Error() const { return error_; }
    // The symbol drawn: the one of the current settings, or the last good one.
    const TBarcodeSymbol& Symbol() const { return symbol_; }

    // "QR Code: https://example.org" — what lists and reports call the object.
    QString Caption() const;

    // Makes Image the picture the file stores (the symbol at 600 dpi, or at less for a very large
    // frame), when the settings, the colours or the frame changed since it was last made.
    void RefreshPicture();
    // The picture just read with the object is the one of its settings: saving again keeps it.
    void AdoptStoredPicture() { pictureKey_ = PictureKey(); }

    // How much wider the symbol came out the last time it was drawn with bar edges on whole device
    // dots (1 when it was not). A note for the status text when that is more than 5 %.
    double LastWidthFactor() const { return widthFactor_; }
    QString DotsNote() const;

    void Draw(gp::Graphics& Graphics) const override;
    // Shift keeps the proportions, as for shapes.
    void SetKeepAspect(bool Value) override { KeepAspect = Value; }
    void AssignObject(const TDrawObject& Source) override;
    std::unique_ptr<TDrawObject> Clone() const override;

  private:
    // Draws the symbol, the stored picture or the hatched box into (0, 0, Width, Height) of the
    // painter's coordinates.
    void PaintContent(QPainter& P, bool SnapToDots) const;
    // A key of everything the stored picture depends on.
    QByteArray PictureKey() const;

    TBarcodeSettings settings_;
    TBarcodeSymbol symbol_;
    QString error_;
    QByteArray pictureKey_;
    mutable double widthFactor_ = 1;
};

// One change of a barcode's settings; undone by the same command holding the settings it
// replaced. Name is the step's name ("Barcode Data", "Barcode Kind", …).
class TBarcodeCmd : public TUndoCmd {
  public:
    TBarcodeCmd(TDrawBarcode* AObj, TBarcodeSettings ASettings, QString AName)
        : TUndoCmd(ckFormat), Obj(AObj), Settings(std::move(ASettings)), Name(std::move(AName)) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return Name; }
    std::size_t Bytes() const override { return 256 + std::size_t(Settings.Data.size()) * 2; }
    // Typing into the data field in one go makes one step.
    bool Absorb(const TUndoCmd& Newer) override;

    TDrawBarcode* Obj;
    TBarcodeSettings Settings;
    QString Name;
};

// The notes of every barcode of the list whose bars were widened or narrowed by more than 5 % the
// last time it was drawn on whole dots, one a line: for the status text after a print or an export.
QStringList BarcodeDotsNotes(const TDrawObjects& List);

// Makes CreateObject know barcodes; called once at start-up with the other kinds.
void RegisterBarcodeKind();
