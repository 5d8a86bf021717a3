#include "app/uMain.h"

#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "base/Log.h"
#include "objects/ShapeActions.h"
#include "text/oDrawTextArt.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// An error that reaches the event loop is logged, shown and ends the program.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const TException& e) {
            Unhandled(e.ClassName(), e.Message());
        } catch (const std::exception& e) {
            Unhandled(typeid(e).name(), QString::fromUtf8(e.what()));
        }
        return false;
    }

private:
    [[noreturn]] static void Unhandled(const char* className, const QString& message) {
        ExceptionLog::WriteUnhandled(className, message);
        QMessageBox::critical(nullptr, QStringLiteral("Omnivell - Unhandled exception"),
                              QStringLiteral("Support file ") + QCoreApplication::applicationDirPath() +
                                  QStringLiteral("/Omnivell.log with unhandled exception\r\n") + message);
        std::exit(1);
    }
};

} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarvello"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zarvello"));
    QApplication::setOrganizationName(QStringLiteral("Korrimand"));
    gp::InstallDecodingLimit();
    RegisterBasicShapeKinds();
    RegisterTextKinds();

    TfmMain fmMain;
    fmMain.show();
    return app.exec();
}
