#include "StarterCodes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QStringList StarterCodes::forCategory(const QString &category)
{
    // The list is built into this static library; its resource is registered on first use.
    Q_INIT_RESOURCE(starter);
    QFile file(QStringLiteral(":/starter/codes.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject lists = QJsonDocument::fromJson(file.readAll()).object();
    QStringList names;
    for (const QJsonValue &name : lists.value(category).toArray())
        names << name.toString();
    return names;
}
