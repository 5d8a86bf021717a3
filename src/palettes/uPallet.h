// TfmPallet: the floating tool window every palette is made of. It stays above the main window, can
// be sized, rolls up to its title strip and back, and keeps its position, size and rolled-up state
// in the settings file under Forms/<PaletteKey>. The title strip is drawn by the palette itself,
// since a window manager's frame cannot carry the roll-up and help buttons.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QTabWidget;
class QToolButton;
class TPaletteHost;

class TfmPallet : public QWidget {
    Q_OBJECT
  public:
    // Height of the title strip, and of a rolled-up palette.
    static constexpr int RolledHeight = 30;
    static constexpr int DefaultMaxValue = 200;

    // ClientSize is the size below the title strip until a stored size applies.
    TfmPallet(TPaletteHost* Host, const QString& Key, const QString& Caption,
              QSize ClientSize = QSize(230, 177));
    ~TfmPallet() override;

    void LoadPaletteState();
    void SavePaletteState() const;
    // Roll up when expanded, expand when rolled up.
    void btnMaxClick();
    void btnHelpClick();
    // The active page of pc while shown, else -1.
    int ActivePage() const;
    void SetActivePage(int Page);

    // The View menu's actions that are checked while the palette is visible.
    QList<QAction*> Actions;

    QString PaletteKey;
    bool IsMax = true;
    int MaxValue = DefaultMaxValue;

    QWidget* Caption = nullptr;
    QLabel* lblCaption = nullptr;
    QToolButton* btnMax = nullptr;
    QToolButton* btnHelp = nullptr;
    QToolButton* btnClose = nullptr;
    QTabWidget* pc = nullptr;

  protected:
    TPaletteHost* Host;

    void closeEvent(QCloseEvent* E) override;
    void showEvent(QShowEvent* E) override;
    void hideEvent(QHideEvent* E) override;
    bool eventFilter(QObject* Watched, QEvent* E) override;
    void paintEvent(QPaintEvent* E) override;
    void changeEvent(QEvent* E) override;
    void resizeEvent(QResizeEvent* E) override;

    // The help topic of a page; a palette numbers its pages' topics from its own base.
    virtual int HelpContext(int Page) const { return Page; }
    void RepaintActiveWindow();

  private:
    void UpdateMaxGlyph();
    // The caption strip in the highlight colours of the palette in force.
    void CaptionColours();
    void SetActionsChecked(bool On);

    QWidget* grip_ = nullptr;
    QPoint dragOffset_;
    bool dragging_ = false;
};

// A stored palette rectangle that does not lie wholly on a screen now (a monitor was removed, the
// resolution or the screen's scale changed) would leave the palette cut off or where nobody can
// reach it. This moves it onto the screen that shows most of it (the nearest when none does),
// keeping its size where it fits; a rectangle wholly on a screen is returned unchanged.
QRect FitOntoScreens(const QRect& R, const QList<QRect>& Screens);

// Where a palette of the rectangle Window goes so that it does not cover the areas KeepClear
// (screen pixels, the most important first) on the screen Screen: where it is when it covers none
// of them; else the place nearest to it, beside one of them, that keeps clear of all of them, or of
// as many of the first ones as can be; where it is when nothing helps.
QPoint PlaceClearOf(const QRect& Window, const QList<QRect>& KeepClear, const QRect& Screen);
