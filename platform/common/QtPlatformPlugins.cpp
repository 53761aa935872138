#include "platform/common/QtPlatformPlugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

namespace quorlane {

namespace {

QStringList PluginFolders() {
    QStringList folders;
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty()) folders << own.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& path : QCoreApplication::libraryPaths()) {
        folders << path + QStringLiteral("/platforms");
    }
    return folders;
}

// The keys a plugin file declares, read from its metadata without loading it.
QStringList PluginKeys(const QString& file) {
    const QPluginLoader loader(file);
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

bool Qt_Platform_Installed(const QString& key) {
    const QString name = key.section(QLatin1Char(':'), 0, 0).trimmed();
    if (name.isEmpty()) return false;
    for (const QString& folder : PluginFolders()) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            if (PluginKeys(dir.filePath(file)).contains(name, Qt::CaseInsensitive)) return true;
        }
    }
    return false;
}

bool Any_Qt_Platform_Installed(const QString& requested) {
    for (const QString& key : requested.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (Qt_Platform_Installed(key)) return true;
    }
    return false;
}

}  // namespace quorlane
