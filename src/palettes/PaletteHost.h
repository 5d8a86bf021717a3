// What the palettes need from the main window, kept small so that they build and test without it.
// The main window implements TPaletteHost and hands it to the palette manager (uPallet.h).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TDrawObjects;
class TMediaVersion;

class TPaletteHost {
  public:
    virtual ~TPaletteHost() = default;
    // The window the palettes stay above.
    virtual QWidget* MainWindow() = 0;
    // Redraws the active label window's drawing area after a palette changed an object.
    virtual void RepaintActiveWindow() = 0;
    // The version shown in the active label window, or none.
    virtual TMediaVersion* ActiveVersion() = 0;
    // The active label window's object list, or none when there is no label window.
    virtual TDrawObjects* ActiveObjects() = 0;
    // Opens the user guide on the page of a window's topic number (a palette's page); the default
    // does nothing.
    virtual void ShowHelpContext(int Context) { (void)Context; }
    // Places a picture file on the active label (the picture library); the default does nothing.
    virtual void InsertPictureFile(const QString& FileName) { (void)FileName; }
};

// The modal choices the palettes make. Each has a default that opens the real dialog; tests replace
// them so that nothing blocks.
struct TPaletteDialogs {
    // The colour dialog: the chosen colour, or none when cancelled.
    std::function<std::optional<QColor>(QWidget* Parent, const QColor& Initial)> ChooseColor;
    // The picture open dialog: a file name, or empty when cancelled.
    std::function<QString(QWidget* Parent)> ChoosePicture;
    // The font dialog with a text colour: the font and colour, or none when cancelled.
    struct TFontChoice {
        QFont Font;
        QColor Color;
    };
    std::function<std::optional<TFontChoice>(QWidget* Parent, const QFont& Initial,
                                             const QColor& InitialColor)>
        ChooseFont;
    // A message box with an error the user should see.
    std::function<void(QWidget* Parent, const QString& Message)> ShowError;
};

// The process-wide dialogs; filled with the real ones on first use.
TPaletteDialogs& PaletteDialogs();
