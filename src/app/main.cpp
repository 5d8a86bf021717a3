#include "app/InstanceChannel.h"
#include "app/uLoad.h"
#include "app/uMain.h"

#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "base/Log.h"
#include "objects/ShapeActions.h"
#include "text/oDrawTextArt.h"

#include <QApplication>
#include <QTimer>

namespace {

// An error that reaches the event loop is logged and shown; the program goes on, so that the user
// can still save what they did.
class TApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const TException& e) {
            TfmMain::ReportUnhandled(e.ClassName(), e.Message());
        } catch (const std::exception& e) {
            TfmMain::ReportUnhandled(typeid(e).name(), QString::fromUtf8(e.what()));
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarvello"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zarvello"));
    QApplication::setOrganizationName(QStringLiteral("Korrimand"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/zarvello.svg")));
    const QStringList args = app.arguments().mid(1);
    if (TInstanceChannel::HandOverToRunningInstance(args))
        return 0;
    gp::InstallDecodingLimit();
    RegisterBasicShapeKinds();
    RegisterTextKinds();

    auto* splash = new TfmLoad;
    splash->show();
    app.processEvents();

    TfmMain fmMain(args);
    fmMain.showMaximized();
    QTimer::singleShot(800, splash, [splash] { splash->deleteLater(); });
    return app.exec();
}
