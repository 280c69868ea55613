#include "app/DesignFiles.h"

#include "design/DesignText.h"
#include "texts/Texts.h"
#include "ui/QtText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <string>

namespace uc3842 {

namespace {

QString Quoted(const QString& path) {
    return QString::fromStdString(FormatText(TextId::QuotedName, {DesignName(path).toStdString()}));
}

QString TooLarge(const QString& name) {
    return QString::fromStdString(
        FormatText(TextId::FileTooLarge,
                   {name.toStdString(), std::to_string(kDesignFileLimit / (1024 * 1024))}));
}

// What failed, in Czech, and the system's own reason (often English) after it.
QString Why(const QFileDevice& file) {
    const auto czech = [&file](TextId what) {
        return QStringLiteral("%1 (%2)").arg(QtText(what), file.errorString());
    };
    switch (file.error()) {
    case QFileDevice::OpenError:
        return czech(TextId::OpenOrCreateFailed);
    case QFileDevice::ReadError:
        return czech(TextId::ReadFailed);
    case QFileDevice::WriteError:
        return czech(TextId::WriteFailed);
    case QFileDevice::ResourceError:
        return czech(TextId::DiskFull);
    case QFileDevice::PermissionsError:
        return czech(TextId::PermissionMissing);
    case QFileDevice::RenameError:
        return czech(TextId::RenameFailed);
    default:
        return file.errorString();
    }
}

} // namespace

QString DesignName(const QString& path) {
    return QFileInfo(path).fileName();
}

DesignFileBytes ReadDesignBytes(const QString& path) {
    const QFileInfo info(path);
    const QString name = Quoted(path);
    if (!info.exists()) return {{}, QtText(TextId::FileMissing, {name})};
    if (info.isDir()) return {{}, QtText(TextId::FileIsAFolder, {name})};
    // A pipe or a device would never end, or block the window while it waits.
    if (!info.isFile()) return {{}, QtText(TextId::FileIsNoRegularFile, {name})};
    if (info.size() > kDesignFileBytes) return {{}, TooLarge(name)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QtText(TextId::FileUnreadableBecause, {name, file.errorString()})};
    // At most one byte past the limit: a file that grows meanwhile is still refused.
    const QByteArray bytes = file.read(kDesignFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, QtText(TextId::FileUnreadableBecause, {name, file.errorString()})};
    if (bytes.size() > kDesignFileBytes) return {{}, TooLarge(name)};
    return {bytes.toStdString(), {}};
}

QString WriteDesignBytes(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    const auto failed = [&path](const QString& why) {
        return QtText(TextId::SaveFailed, {Quoted(path), why});
    };
    if (!file.open(QIODevice::WriteOnly)) return failed(Why(file));
    // Flushed before the commit: Qt's commit takes the file in place even when the last write
    // of its buffer fails (a full disk), and the old file would be lost to a cut one.
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        const QString why = Why(file);
        file.cancelWriting();
        return failed(why);
    }
    if (!file.commit()) return failed(Why(file));
    return {};
}

DesignArgument ReadDesignArgument(const QStringList& arguments) {
    const QString usage = QtText(TextId::CommandLineUsage);
    QStringList files;
    bool options = true;
    for (const QString& argument : arguments) {
        if (options && argument == QStringLiteral("--")) {
            options = false;
            continue;
        }
        if (options && argument.size() > 1 && argument.startsWith(u'-'))
            return {{}, QtText(TextId::UnknownOption, {argument, usage})};
        files << argument;
    }
    if (files.size() > 1)
        return {{}, QtText(TextId::SeveralFiles, {QString::number(files.size()), usage})};
    if (files.isEmpty()) return {};
    if (files.front().isEmpty()) return {{}, QtText(TextId::EmptyFileName, {usage})};
    return {files.front(), {}};
}

} // namespace uc3842
