/*
 * Keeps the window geometry and one folder per dialog title in QSettings, opened afresh for each
 * read or write.
 */
#include "platform/qt/qt_remembered.h"

#include <QDir>
#include <QSettings>

namespace {

QSettings settings() {
    return QSettings(QSettings::UserScope, "Brimolax", "brimolax");
}

// A title as one key: '/' and '\' would make groups of it.
QString folderKey(const QString& dialogTitle) {
    // Reading and writing both come through here, so a title always gives the same key: " Save a/b
    // " becomes "lastFolder/Save a_b".
    QString name = dialogTitle.trimmed();
    name.replace('/', '_').replace('\\', '_');
    return "lastFolder/" + name;
}

}  // namespace

QByteArray rememberedGeometry() {
    return settings().value("window/geometry").toByteArray();
}

void rememberGeometry(const QByteArray& geometry) {
    settings().setValue("window/geometry", geometry);
}

QString rememberedFolder(const QString& dialogTitle) {
    // A key never written gives an empty string.
    const QString folder = settings().value(folderKey(dialogTitle)).toString();
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

void rememberFolder(const QString& dialogTitle, const QString& folder) {
    settings().setValue(folderKey(dialogTitle), folder);
}
