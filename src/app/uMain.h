// The main window: the frame that holds the document windows, toolbars and palettes.
#pragma once

#include <QMainWindow>

class QMdiArea;

class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    QMdiArea* MdiArea() const { return mdi_; }

private:
    QMdiArea* mdi_ = nullptr;
};
