/*
 * Searches the plugin folders file by file and compares the keys in each file's metadata with the
 * wanted name. A list of names goes through the single-name check one at a time, and the first hit
 * ends the search. Nothing is cached, so each call reads the folders again.
 */
#include "platform/common/QtPlatformPlugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

namespace quorlane {

namespace {

QStringList pluginFolders() {
    QStringList folders;
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    // The variable may hold several folders; they come before the library paths in the search.
    if (!own.isEmpty()) folders << own.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& path : QCoreApplication::libraryPaths()) {
        folders << path + QStringLiteral("/platforms");
    }
    return folders;
}

// The keys a plugin file declares, read from its metadata without loading it.
QStringList pluginKeys(const QString& file) {
    const QPluginLoader loader(file);
    // A file that is no plugin yields empty metadata, so its key list is empty and it never
    // matches.
    const QJsonArray keys = loader.metaData()
                                .value(QStringLiteral("MetaData"))
                                .toObject()
                                .value(QStringLiteral("Keys"))
                                .toArray();
    QStringList names;
    for (const auto& key : keys) names << key.toString();
    return names;
}

}  // namespace

bool qtPlatformInstalled(const QString& key) {
    // "xcb:arg" gives "xcb"; ":arg" gives an empty name, which counts as not installed.
    const QString name = key.section(QLatin1Char(':'), 0, 0).trimmed();
    if (name.isEmpty()) return false;
    for (const QString& folder : pluginFolders()) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            if (pluginKeys(dir.filePath(file)).contains(name, Qt::CaseInsensitive)) return true;
        }
    }
    return false;
}

bool anyQtPlatformInstalled(const QString& requested) {
    for (const QString& key : requested.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (qtPlatformInstalled(key)) return true;
    }
    return false;
}

}  // namespace quorlane
