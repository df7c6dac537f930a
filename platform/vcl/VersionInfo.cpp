/*
 * Parses the embedded version text into a map, then copies three of its entries into Qt's
 * application-wide settings. A resource that cannot be opened raises EReadError before any of the
 * settings is touched.
 */
#include "platform/vcl/VersionInfo.h"
#include "platform/vcl/SysUtils.h"
#include <QCoreApplication>
#include <QFile>
#include <map>
#include <string>

namespace {
std::map<std::string, std::string> ReadVersionInfo()
{
    QFile resource(QStringLiteral(":/VERSIONINFO"));
    if (!resource.open(QIODevice::ReadOnly))
        throw EReadError("Resource VERSIONINFO not found");
    std::map<std::string, std::string> info;
    for (const QByteArray& line : resource.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        // Skips lines with no "=" (-1) and lines with nothing before it (0). Only the first "="
        // splits, so "A=b=c" gives key "A" and value "b=c"; a repeated key keeps its last value.
        if (eq > 0)
            info[line.left(eq).trimmed().toStdString()] = line.mid(eq + 1).trimmed().toStdString();
    }
    return info;
}
}

void ApplyVersionInfo()
{
    auto info = ReadVersionInfo();
    // A key absent from the map reads as an empty string through operator[], not as an error.
    QCoreApplication::setApplicationName(QString::fromStdString(info["ProductName"]));
    QCoreApplication::setApplicationVersion(QString::fromStdString(info["ProductVersion"]));
    QCoreApplication::setOrganizationName(QString::fromStdString(info["CompanyName"]));
}
