// The version dialog: a version's name and background (none, a solid colour with alpha, or a
// picture placed by one of eight modes). It edits a copy of the values and writes them on OK.
#pragma once

#include "objects/DrawUtils.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TSwatchButton;
class TMediaVersion;

class TfmVersionProperties : public QDialog {
    Q_OBJECT
  public:
    TfmVersionProperties(QWidget* parent, TMediaVersion& Version);

    // Switches the kind the radio buttons show, with the controls of that kind.
    void SetKind(std::int32_t Kind);
    // What "Browse" stores once the picture dialog closes with OK.
    void SetPictureFile(const QString& FileName);
    // Writes the values into the version (what OK does before closing).
    void WriteBack();

    std::int32_t Kind() const { return kind_; }
    TColor Color() const { return color_; }
    std::int32_t Alpha() const { return alpha_; }
    std::int32_t Mode() const { return mode_; }
    const QString& PictureFile() const { return picture_; }

    QLineEdit* edtName = nullptr;
    QRadioButton* rbNone = nullptr;
    QRadioButton* rbSolid = nullptr;
    QRadioButton* rbImage = nullptr;
    TSwatchButton* cmbColor = nullptr;
    QSpinBox* edtAlpha = nullptr;
    QPushButton* sbImage = nullptr;
    QLabel* lblImage = nullptr;
    QComboBox* cmbFit = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void EnableKind(std::int32_t Kind, bool On);
    void Browse();

    TMediaVersion& version_;
    std::int32_t kind_ = 0;
    TColor color_ = 14737632;
    std::int32_t alpha_ = 255;
    QString picture_;
    std::int32_t mode_ = 0;
};

// "Version Properties": on OK the version holds the new values and the result is true.
bool ExecuteVersionProperties(QWidget* Parent, TMediaVersion& Version);
// The same dialog for a version about to be made, captioned "New Version", its name ready to be
// typed over; true when the user confirmed.
bool ExecuteNewVersion(QWidget* Parent, TMediaVersion& Version);
