/*
 * A dialog for defining the user's own label stock: product names, label shape and size, the grid
 * of labels on the sheet, and the paper. Each edit calls Refresh, which rebuilds a TStockProduct
 * through Product, draws it in the sheet preview and asks Problem whether it can be saved.
 * Blocking problems disable Save; others are only shown. Save writes the product as XML into the
 * user's stock folder; it refuses clashes with catalogue stock and replaces a user file only when
 * that file holds this product alone and the user agrees. StartFrom can prefill the fields from an
 * existing product.
 */
#include "wizard/uStockEditor.h"

#include "document/oMediaBody.h"
#include "stock/StockCatalogue.h"
#include "wizard/StockList.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Millimetre box from Min to kMaxStockLength in half-millimetre steps. Keyboard tracking makes
// each keystroke emit valueChanged, so the preview follows the typing.
QDoubleSpinBox* Millimetres(QWidget* Parent, const QString& Name, double Value, double Min = 0) {
    auto* box = new QDoubleSpinBox(Parent);
    box->setObjectName(Name);
    box->setRange(Min, kMaxStockLength);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(QCoreApplication::translate("Zarvello", " mm"));
    box->setValue(Value);
    box->setKeyboardTracking(true);
    return box;
}

// Labels across or down, from 1 to 100.
QSpinBox* Count(QWidget* Parent, const QString& Name, int Value) {
    auto* box = new QSpinBox(Parent);
    box->setObjectName(Name);
    box->setRange(1, 100);
    box->setValue(Value);
    return box;
}

QString PaperCaption(const TStockPaper& P) {
    return PaperText(P.Name, P.Width, P.Height, false);
}

// A file name from the product's name: letters, digits, dots and dashes.
QString FileNameFor(const QString& Key) {
    QString name = Key;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]+")), QStringLiteral("-"));
    return name.isEmpty() ? QStringLiteral("stock") : name;
}

} // namespace

// The defaults describe a sheet of 3 by 7 rectangles. The Refresh call at the end fills the
// preview, the sheet text and the problem line for them.
TfmStockEditor::TfmStockEditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmStockEditor"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "New Label Stock"));
    setSizeGripEnabled(true);

    edtBrand = new QLineEdit(this);
    edtBrand->setObjectName(QStringLiteral("edtBrand"));
    edtBrand->setPlaceholderText(QCoreApplication::translate("Zarvello", "The maker, as on the box"));
    edtPart = new QLineEdit(this);
    edtPart->setObjectName(QStringLiteral("edtPart"));
    edtPart->setPlaceholderText(QCoreApplication::translate("Zarvello", "The part number"));
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setPlaceholderText(QCoreApplication::translate("Zarvello", "What the labels are for"));
    auto* product = new QGroupBox(QCoreApplication::translate("Zarvello", "Product"), this);
    auto* productForm = new QFormLayout(product);
    productForm->addRow(QCoreApplication::translate("Zarvello", "Maker:"), edtBrand);
    productForm->addRow(QCoreApplication::translate("Zarvello", "Part:"), edtPart);
    productForm->addRow(QCoreApplication::translate("Zarvello", "Description:"), edtDescription);

    cmbShape = new QComboBox(this);
    cmbShape->setObjectName(QStringLiteral("cmbShape"));
    // The item order must equal the TStockShape values, because Product, Refresh and StartFrom
    // cast between the index and the shape.
    cmbShape->addItems({QCoreApplication::translate("Zarvello", "Rectangle"),
                        QCoreApplication::translate("Zarvello", "Round"),
                        QCoreApplication::translate("Zarvello", "Ellipse"),
                        QCoreApplication::translate("Zarvello", "Disc with hole")});
    // Width and height are at least 1 mm; the corner radius and the hole may be 0.
    edtWidth = Millimetres(this, QStringLiteral("edtWidth"), 63.5, 1);
    edtHeight = Millimetres(this, QStringLiteral("edtHeight"), 38.1, 1);
    edtRound = Millimetres(this, QStringLiteral("edtRound"), 2);
    edtHole = Millimetres(this, QStringLiteral("edtHole"), 41);
    lblWidth_ = new QLabel(QCoreApplication::translate("Zarvello", "Width:"), this);
    lblHeight_ = new QLabel(QCoreApplication::translate("Zarvello", "Height:"), this);
    lblRound_ = new QLabel(QCoreApplication::translate("Zarvello", "Corner radius:"), this);
    lblHole_ = new QLabel(QCoreApplication::translate("Zarvello", "Hole diameter:"), this);
    auto* label = new QGroupBox(QCoreApplication::translate("Zarvello", "Label"), this);
    auto* labelForm = new QFormLayout(label);
    labelForm->addRow(QCoreApplication::translate("Zarvello", "Shape:"), cmbShape);
    labelForm->addRow(lblWidth_, edtWidth);
    labelForm->addRow(lblHeight_, edtHeight);
    labelForm->addRow(lblRound_, edtRound);
    labelForm->addRow(lblHole_, edtHole);

    edtColumns = Count(this, QStringLiteral("edtColumns"), 3);
    edtRows = Count(this, QStringLiteral("edtRows"), 7);
    // The offsets may be negative here; Problem then reports that some labels run off the paper.
    edtLeft = Millimetres(this, QStringLiteral("edtLeft"), 7.25, -kMaxStockLength);
    edtTop = Millimetres(this, QStringLiteral("edtTop"), 15.15, -kMaxStockLength);
    edtPitchX = Millimetres(this, QStringLiteral("edtPitchX"), 66);
    edtPitchY = Millimetres(this, QStringLiteral("edtPitchY"), 38.1);
    cmbPaper = new QComboBox(this);
    cmbPaper->setObjectName(QStringLiteral("cmbPaper"));
    // Each known paper carries its Id as item data. The last item, "Other", is the only one that
    // makes the size boxes editable.
    for (const TStockPaper& p : CommonStockPapers())
        cmbPaper->addItem(PaperCaption(p), p.Id);
    cmbPaper->addItem(QCoreApplication::translate("Zarvello", "Other size"), QStringLiteral("Other"));
    edtPaperWidth = Millimetres(this, QStringLiteral("edtPaperWidth"), 210, 1);
    edtPaperHeight = Millimetres(this, QStringLiteral("edtPaperHeight"), 297, 1);
    auto* sheet = new QGroupBox(QCoreApplication::translate("Zarvello", "Sheet"), this);
    auto* sheetForm = new QFormLayout(sheet);
    auto* grid = new QHBoxLayout;
    grid->addWidget(edtColumns);
    grid->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "across, "), this));
    grid->addWidget(edtRows);
    grid->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "down"), this));
    grid->addStretch(1);
    sheetForm->addRow(QCoreApplication::translate("Zarvello", "Labels:"), grid);
    auto* first = new QHBoxLayout;
    first->addWidget(edtLeft);
    first->addWidget(edtTop);
    sheetForm->addRow(QCoreApplication::translate("Zarvello", "First label from left, top:"), first);
    auto* pitch = new QHBoxLayout;
    pitch->addWidget(edtPitchX);
    pitch->addWidget(edtPitchY);
    sheetForm->addRow(QCoreApplication::translate("Zarvello", "Pitch across, down:"), pitch);
    sheetForm->addRow(QCoreApplication::translate("Zarvello", "Paper:"), cmbPaper);
    auto* paperSize = new QHBoxLayout;
    paperSize->addWidget(edtPaperWidth);
    paperSize->addWidget(edtPaperHeight);
    sheetForm->addRow(QCoreApplication::translate("Zarvello", "Paper width, height:"), paperSize);

    auto* left = new QVBoxLayout;
    left->addWidget(product);
    left->addWidget(label);
    left->addWidget(sheet);
    left->addStretch(1);

    pwSheet = new TSheetPreview(this);
    pwSheet->setMinimumSize(260, 300);
    pwSheet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lblSheet = new QLabel(this);
    lblSheet->setObjectName(QStringLiteral("lblSheet"));
    lblSheet->setWordWrap(true);
    lblProblem = new QLabel(this);
    lblProblem->setObjectName(QStringLiteral("lblProblem"));
    lblProblem->setWordWrap(true);
    QPalette warning = lblProblem->palette();
    warning.setColor(QPalette::WindowText, QColor(0xA0, 0x20, 0x10));
    lblProblem->setPalette(warning);
    auto* right = new QVBoxLayout;
    right->addWidget(pwSheet, 1);
    right->addWidget(lblSheet);
    right->addWidget(lblProblem);

    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addLayout(right, 1);

    btnOK = new QPushButton(QCoreApplication::translate("Zarvello", "&Save"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QCoreApplication::translate("Zarvello", "Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    auto* where = new QLabel(QCoreApplication::translate("Zarvello", "Saved in %1")
                                 .arg(QDir::toNativeSeparators(TStockCatalogue::UserFolder())),
                             this);
    where->setObjectName(QStringLiteral("lblFolder"));
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    buttons->addWidget(where, 1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    // Every input re-runs Refresh on each change, so the preview, the sheet text and the Save
    // button follow the fields.
    for (QDoubleSpinBox* box : {edtWidth, edtHeight, edtRound, edtHole, edtLeft, edtTop, edtPitchX, edtPitchY,
                                edtPaperWidth, edtPaperHeight})
        connect(box, &QDoubleSpinBox::valueChanged, this, &TfmStockEditor::Refresh);
    for (QSpinBox* box : {edtColumns, edtRows})
        connect(box, &QSpinBox::valueChanged, this, &TfmStockEditor::Refresh);
    connect(cmbShape, &QComboBox::currentIndexChanged, this, &TfmStockEditor::Refresh);
    connect(cmbPaper, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // A named paper shows its size; "Other size" lets it be typed.
        const QString id = cmbPaper->itemData(Index).toString();
        for (const TStockPaper& p : CommonStockPapers())
            if (p.Id == id) {
                // Signals are blocked so that the two setValue calls do not each run Refresh; the
                // single call after the loop does that.
                const QSignalBlocker bw(edtPaperWidth), bh(edtPaperHeight);
                edtPaperWidth->setValue(p.Width);
                edtPaperHeight->setValue(p.Height);
            }
        Refresh();
    });
    for (QLineEdit* edit : {edtBrand, edtPart, edtDescription})
        connect(edit, &QLineEdit::textChanged, this, &TfmStockEditor::Refresh);
    connect(btnOK, &QPushButton::clicked, this, &TfmStockEditor::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(QSize(820, 560).expandedTo(minimumSizeHint()));
    Refresh();
}

// Detaches the preview from body_, since the preview still points at it and body_ is destroyed
// before the child widgets are.
TfmStockEditor::~TfmStockEditor() {
    pwSheet->Show(nullptr);
}

// Only a product with a geometry and exactly one layout is taken; any other leaves the fields as
// they are. The part number is copied only from a user's own product, so catalogue stock starts
// without one and Save stays disabled until a part is given.
void TfmStockEditor::StartFrom(const TStockProduct& P) {
    if (!P.Geometry || P.Geometry->Layouts.size() != 1)
        return;
    const TStockGeometry& g = *P.Geometry;
    const TStockLayout& l = g.Layouts.front();
    edtBrand->setText(P.Brand);
    edtPart->setText(P.User ? P.Part : QString());
    edtDescription->setText(P.Description);
    cmbShape->setCurrentIndex(int(g.Shape));
    // Round shapes store a radius, but the box shows a diameter: radius 20 shows 40. The hole is
    // doubled the same way.
    edtWidth->setValue(g.Shape == ssRound || g.Shape == ssDisc ? 2 * g.Radius : g.Width);
    edtHeight->setValue(g.Height);
    edtRound->setValue(g.Round);
    edtHole->setValue(2 * g.Hole);
    edtColumns->setValue(l.Nx);
    edtRows->setValue(l.Ny);
    edtLeft->setValue(l.X0);
    edtTop->setValue(l.Y0);
    edtPitchX->setValue(l.Dx);
    edtPitchY->setValue(l.Dy);
    const int paper = cmbPaper->findData(P.Paper.Id);
    // An unknown paper id, or a roll, selects "Other size", the last item, so the sizes set below
    // stay editable.
    cmbPaper->setCurrentIndex(paper >= 0 && !P.Paper.Roll ? paper : cmbPaper->count() - 1);
    edtPaperWidth->setValue(P.Paper.Width);
    // A height of 0 or less is shown as 297 instead.
    edtPaperHeight->setValue(P.Paper.Height > 0 ? P.Paper.Height : 297);
    Refresh();
}

// Reads every field into a new user product without checking any of them; checking is Problem's
// task.
TStockProduct TfmStockEditor::Product() const {
    TStockProduct p;
    p.Brand = edtBrand->text().simplified();
    p.Part = edtPart->text().simplified();
    p.Description = edtDescription->text().simplified();
    p.User = true;
    auto g = std::make_shared<TStockGeometry>();
    g->Shape = TStockShape(cmbShape->currentIndex());
    const double w = edtWidth->value();
    switch (g->Shape) {
    case ssRectangle:
        g->Width = w;
        g->Height = edtHeight->value();
        // The corner radius is capped at half the shorter side: 63.5 by 38.1 with a radius of 25
        // gives 19.05.
        g->Round = std::min(edtRound->value(), std::min(g->Width, g->Height) / 2);
        break;
    case ssEllipse:
        g->Width = w;
        g->Height = edtHeight->value();
        break;
    case ssRound:
    case ssDisc:
        // The width box holds the diameter: 40 gives a radius of 20 and a 40 by 40 extent.
        g->Radius = w / 2;
        g->Width = g->Height = w;
        if (g->Shape == ssDisc)
            g->Hole = edtHole->value() / 2;
        break;
    }
    g->Layouts.push_back({edtColumns->value(), edtRows->value(), edtLeft->value(), edtTop->value(),
                          edtPitchX->value(), edtPitchY->value()});
    p.Geometry = g;
    // Indexed by the shape value, so this list follows the order of the shape combo.
    static const char* const categories[] = {"rectangle-label", "round-label", "elliptical-label", "media"};
    p.Categories = {QStringLiteral("label"), QLatin1String(categories[g->Shape])};
    const QString id = cmbPaper->currentData().toString();
    p.Paper.Id = id;
    p.Paper.Width = edtPaperWidth->value();
    p.Paper.Height = edtPaperHeight->value();
    // A known paper id replaces the typed size with that catalogue paper as a whole.
    for (const TStockPaper& known : CommonStockPapers())
        if (known.Id == id)
            p.Paper = known;
    p.Kind = ClassifyStock(p);
    return p;
}

// Returns the first problem found, or an empty string when there is none; Blocking may be null.
// Missing names and too large a hole are blocking and stop Save. Overlap and off-paper labels only
// warn.
QString TfmStockEditor::Problem(bool* Blocking) const {
    const TStockProduct p = Product();
    const TStockGeometry& g = *p.Geometry;
    const auto blocking = [&](const QString& Text) {
        if (Blocking)
            *Blocking = true;
        return Text;
    };
    if (Blocking)
        *Blocking = false;
    if (p.Brand.isEmpty() || p.Part.isEmpty())
        return blocking(QCoreApplication::translate("Zarvello", "Give the stock its maker and part number."));
    if (g.Shape == ssDisc && g.Hole >= g.Radius)
        return blocking(QCoreApplication::translate("Zarvello", "The hole must be smaller than the disc."));
    const TStockLayout& l = g.Layouts.front();
    // Half a hundredth of a millimetre absorbs rounding: a pitch of 38.095 for a 38.1 label
    // passes, while 38.09 counts as overlap. A single column or row never overlaps.
    if ((l.Nx > 1 && l.Dx < g.Width - 0.005) || (l.Ny > 1 && l.Dy < g.Height - 0.005))
        return QCoreApplication::translate("Zarvello",
                                           "The labels overlap: the pitch is smaller than the label.");
    // Far edge of the last label. For example, left 7.25, three columns at pitch 66 and width 63.5
    // give 7.25 + 132 + 63.5 = 202.75.
    const double right = l.X0 + (l.Nx - 1) * l.Dx + g.Width, bottom = l.Y0 + (l.Ny - 1) * l.Dy + g.Height;
    if (l.X0 < 0 || l.Y0 < 0 || right > p.Paper.Width + 0.005 || bottom > p.Paper.Height + 0.005)
        return QCoreApplication::translate("Zarvello", "Some labels run off the paper.");
    return {};
}

void TfmStockEditor::Refresh() {
    // The shape decides which size boxes show: round shapes show only a diameter, rectangles add a
    // corner radius, and discs add a hole.
    const auto shape = TStockShape(cmbShape->currentIndex());
    const bool disc = shape == ssRound || shape == ssDisc;
    lblWidth_->setText(disc ? QCoreApplication::translate("Zarvello", "Diameter:")
                            : QCoreApplication::translate("Zarvello", "Width:"));
    lblHeight_->setVisible(!disc);
    edtHeight->setVisible(!disc);
    lblRound_->setVisible(shape == ssRectangle);
    edtRound->setVisible(shape == ssRectangle);
    lblHole_->setVisible(shape == ssDisc);
    edtHole->setVisible(shape == ssDisc);
    const bool other = cmbPaper->currentData().toString() == QLatin1String("Other");
    edtPaperWidth->setEnabled(other);
    edtPaperHeight->setEnabled(other);

    // The preview lets go of the old body before body_ is replaced and frees it.
    pwSheet->Show(nullptr);
    body_ = MakeStockBody(Product());
    pwSheet->Show(body_.get());
    lblSheet->setText(SheetText(*body_));
    bool blocking = false;
    lblProblem->setText(Problem(&blocking));
    // Only blocking problems disable Save.
    btnOK->setEnabled(!blocking);
}

// Returns an error text, or an empty string both on success and when the user declines to replace;
// savedKey_ tells those two cases apart.
QString TfmStockEditor::Save() {
    bool blocking = false;
    const QString problem = Problem(&blocking);
    if (blocking)
        return problem;
    const TStockProduct p = Product();
    const QString folder = TStockCatalogue::UserFolder();
    // Cleared first, so that a refusal or a failure below leaves no saved key behind.
    savedKey_.clear();
    savedFile_.clear();
    QString file = QDir(folder).filePath(FileNameFor(p.Key()) + QStringLiteral(".xml"));

    const TStockCatalogue& catalogue = CurrentStockCatalogue();
    // The key is already in the catalogue. Stock that is not the user's is never replaced; the
    // user's own stock is rewritten in its own file.
    const int existing = catalogue.Find(p.Key());
    if (existing >= 0) {
        const TStockProduct& other = catalogue.At(existing);
        if (!other.User)
            return QCoreApplication::translate(
                       "Zarvello", "%1 is already in the catalogue; give yours another part number.")
                .arg(other.Key());
        // Only a file that holds this product alone is replaced; nothing else of the user's goes.
        int inFile = 0;
        for (const TStockProduct& q : catalogue.Products())
            inFile += q.File == other.File;
        if (inFile > 1)
            return QStringLiteral("%1 is one of several in %2; change it there, or give yours another part "
                                  "number.")
                .arg(other.Key(), QDir::toNativeSeparators(other.File));
        // The question defaults to No; declining returns an empty string with savedKey_ still
        // empty.
        if (QMessageBox::question(
                this, QApplication::applicationDisplayName(),
                QCoreApplication::translate("Zarvello", "Replace your stock %1?").arg(other.Key()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return {};
        file = other.File;
    } else {
        // Another product may have come to the same file name.
        for (int n = 2; QFileInfo::exists(file); ++n)
            file = QDir(folder).filePath(FileNameFor(p.Key()) + QStringLiteral("-%1.xml").arg(n));
    }

    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return QCoreApplication::translate("Zarvello", "The folder %1 cannot be made.")
            .arg(QDir::toNativeSeparators(folder));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(StockTemplateXml(p)) < 0 || !out.commit())
        return QCoreApplication::translate("Zarvello", "%1 cannot be written: %2")
            .arg(QDir::toNativeSeparators(file), out.errorString());
    // Set only after a successful commit.
    savedKey_ = p.Key();
    savedFile_ = file;
    return {};
}

void TfmStockEditor::btnOKClick() {
    const QString error = Save();
    if (error.isEmpty()) {
        // Nothing saved without an error: the user would not replace the stock.
        if (!savedKey_.isEmpty())
            accept();
        return;
    }
    // Any error, blocking or from writing, is shown here, and the dialog stays open for another
    // try.
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), error, QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("msgStock"));
    box.exec();
}
