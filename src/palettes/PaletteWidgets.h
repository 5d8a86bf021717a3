// Small controls and pictures the palettes and the object properties dialog share: colour swatches,
// the drop-down colour button, and the dash, blend and hatch pictures of their lists, drawn through
// the 2D layer so that they look like what the label shows.
#pragma once

#include "objects/DrawUtils.h"

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QToolButton>
#include <functional>

class QComboBox;
class QDial;
class QDoubleSpinBox;
class QMenu;
class QSpinBox;

// The system's "no colour" value: a colour button set to it shows no colour.
inline constexpr TColor clNone = 0x1FFFFFFF;

QColor TColorToQColor(TColor C);
TColor QColorToTColor(const QColor& C);

// A flat colour field; pressing the mouse on it raises Pressed (the palette then opens the colour
// dialog). Cleared, it shows the button face.
class TSwatch : public QFrame {
    Q_OBJECT
  public:
    explicit TSwatch(QWidget* Parent = nullptr);
    void SetColor(TColor C);
    void Clear();
    bool IsCleared() const { return cleared_; }
    TColor Color() const { return color_; }

  signals:
    void Pressed();
    void ContextPressed();

  protected:
    void paintEvent(QPaintEvent* E) override;
    void mousePressEvent(QMouseEvent* E) override;

  private:
    TColor color_ = 0;
    bool cleared_ = true;
};

// A button showing a colour, with a drop-down grid of colours and the entries NoColorText,
// AutomaticText (each left out when empty) and OtherText (the colour dialog). ColorChanged is raised
// only for the user's choices, never by SetColor.
class TColorButton : public QToolButton {
    Q_OBJECT
  public:
    TColorButton(QWidget* Parent, const QString& OtherText, const QString& NoColorText,
                 const QString& AutomaticText, TColor AutomaticColor = 0);
    void SetColor(TColor C);
    void Clear();
    TColor Color() const { return color_; }
    // What a user's choice does: sets the colour and raises ColorChanged.
    void Choose(TColor C);
    QMenu* Menu() const { return menu_; }

  signals:
    void ColorChanged(TColor C);

  private:
    void UpdateIcon();

    QMenu* menu_;
    TColor color_ = clNone;
    bool cleared_ = true;
};

// Number edits: whole numbers, and numbers with one decimal.
QSpinBox* IntEdit(QWidget* Parent, const QString& Name, int Min, int Max);
QDoubleSpinBox* FloatEdit(QWidget* Parent, const QString& Name, double Min, double Max);
// A round position control for an angle: a pointer, no ticks, positions 0–359 going round.
QDial* AngleDial(QWidget* Parent, const QString& Name);

// Ground for the palettes' own pictures, drawn in view pixels: Size view pixels with the detail of
// the densest screen (twice as many pixels each way at a device pixel ratio of 2), transparent.
QPixmap ScreenPixmap(QSize Size);
QImage ScreenImage(QSize Size);
// A picture of Size view pixels, drawn anew by Paint (in view pixels) for each screen ratio (1, 1.5,
// 2 and 3), so that it stays sharp on every screen instead of being enlarged.
QIcon IconAtEveryRatio(QSize Size, const std::function<void(QPainter&)>& Paint);
// The picture with a light edge around everything drawn on it: dark ink stays visible on the dark
// lists and buttons of a dark style, and the edge melts into a light one.
QImage WithLightEdge(const QImage& Picture);

// The pictures of the lists: a dash style (0–4) as a line, a blend kind (0 linear, 1 rectangular,
// 2 elliptic) and a hatch style (0–5) as filled boxes.
QIcon DashPicture(int Style, QSize Size);
QIcon BlendPicture(int Mode, QSize Size);
QIcon HatchPicture(int Style, QSize Size);

// Fills the lists with their picture items.
void FillDashList(QComboBox* Combo, bool WithNotLine);
void FillBlendList(QComboBox* Combo);
void FillHatchList(QComboBox* Combo, int First, int Count, bool LeadingEmpty);
