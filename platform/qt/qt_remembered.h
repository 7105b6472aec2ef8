#pragma once
// What the Qt window remembers between runs, in the user's settings (QSettings, scope
// "Brimolax"/"brimolax"): the window's geometry and the last folder of each file dialog,
// told apart by its title. Nothing that changes a result is kept here: the same actions
// give the same series and figures whatever these hold.
#include <QByteArray>
#include <QString>

// Empty before the first run has closed its window.
QByteArray rememberedGeometry();
void rememberGeometry(const QByteArray& geometry);

// The folder the dialog with this title was last left in, or empty when there is none or
// it is gone; the dialog then opens in the working folder.
QString rememberedFolder(const QString& dialogTitle);
void rememberFolder(const QString& dialogTitle, const QString& folder);
