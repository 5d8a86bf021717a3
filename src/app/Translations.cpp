/*
 * Picks the locale, and for English or the C locale returns at once without installing anything.
 * Otherwise the locale becomes the default, Qt's own translator is installed when found, and then
 * ours is loaded.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallTranslations(QCoreApplication& App, const QString& Language, const QString& Folder) {
    const QLocale locale = Language.isEmpty() ? QLocale::system() : QLocale(Language);
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return false;
    QLocale::setDefault(locale);
    auto* qt = new QTranslator(&App);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    auto* ours = new QTranslator(&App);
    // Looks in Folder for names such as zarvello_ru.qm. When none is found, Qt's translator and
    // the new default locale stay in place.
    if (!ours->load(locale, QStringLiteral("zarvello"), QStringLiteral("_"), Folder))
        return false;
    QCoreApplication::installTranslator(ours);
    return true;
}
