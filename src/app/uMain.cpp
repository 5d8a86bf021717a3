#include "app/uMain.h"

#include "base/Log.h"

#include <QMdiArea>

TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Zarvello 1.0"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdi_);
    resize(1024, 720);
    ExceptionLog::Install();
    ExceptionLog::WriteStartup();
}

TfmMain::~TfmMain() { ExceptionLog::WriteShutdown(); }
