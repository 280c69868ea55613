#include "app/DesignFiles.h"

#include "design/DesignText.h"
#include "form/Texts.h"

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
    return QString::fromStdString(FormatText(
        TextId::FileTooLarge,
        {name.toStdString(), std::to_string(kDesignFileLimit / (1024 * 1024))}));
}

// What failed, in Czech, and the system's own reason (often English) after it.
QString Why(const QFileDevice& file) {
    const auto czech = [&file](const char* what) {
        return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(what), file.errorString());
    };
    switch (file.error()) {
    case QFileDevice::OpenError:
        return czech("soubor nelze otevřít ani vytvořit");
    case QFileDevice::ReadError:
        return czech("čtení selhalo");
    case QFileDevice::WriteError:
        return czech("zápis selhal");
    case QFileDevice::ResourceError:
        return czech("na disku není místo");
    case QFileDevice::PermissionsError:
        return czech("chybí oprávnění");
    case QFileDevice::RenameError:
        return czech("dočasný soubor nešlo přejmenovat na cílový");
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
    if (!info.exists()) return {{}, QStringLiteral("Soubor %1 neexistuje.").arg(name)};
    if (info.isDir())
        return {{}, QStringLiteral("%1 je složka, ne soubor návrhu UC3842.").arg(name)};
    // A pipe or a device would never end, or block the window while it waits.
    if (!info.isFile())
        return {{}, QStringLiteral("%1 není obyčejný soubor, ale zařízení nebo roura.").arg(name)};
    if (info.size() > kDesignFileBytes)
        return {{}, TooLarge(name)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Soubor %1 nelze přečíst (%2).").arg(name, file.errorString())};
    // At most one byte past the limit: a file that grows meanwhile is still refused.
    const QByteArray bytes = file.read(kDesignFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("Soubor %1 nelze přečíst (%2).").arg(name, file.errorString())};
    if (bytes.size() > kDesignFileBytes)
        return {{}, TooLarge(name)};
    return {bytes.toStdString(), {}};
}

QString WriteDesignBytes(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    const QString failed =
        QStringLiteral("Návrh se nepodařilo uložit do souboru %1: %2. Dosavadní soubor zůstal, "
                       "jak byl.");
    if (!file.open(QIODevice::WriteOnly)) return failed.arg(Quoted(path), Why(file));
    // Flushed before the commit: Qt's commit takes the file in place even when the last write
    // of its buffer fails (a full disk), and the old file would be lost to a cut one.
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        const QString why = Why(file);
        file.cancelWriting();
        return failed.arg(Quoted(path), why);
    }
    if (!file.commit()) return failed.arg(Quoted(path), Why(file));
    return {};
}

DesignArgument ReadDesignArgument(const QStringList& arguments) {
    const QString usage =
        QStringLiteral("Program otevírá jen soubor návrhu: uc3842 [soubor.uc3842].");
    QStringList files;
    bool options = true;
    for (const QString& argument : arguments) {
        if (options && argument == QStringLiteral("--")) {
            options = false;
            continue;
        }
        if (options && argument.size() > 1 && argument.startsWith(u'-'))
            return {{}, QStringLiteral("Neznámá volba „%1“. %2").arg(argument, usage)};
        files << argument;
    }
    if (files.size() > 1)
        return {{},
                QStringLiteral("Zadáno je více souborů (%1), program otevře jen jeden. %2")
                    .arg(files.size())
                    .arg(usage)};
    if (files.isEmpty()) return {};
    if (files.front().isEmpty())
        return {{}, QStringLiteral("Prázdný název souboru. %1").arg(usage)};
    return {files.front(), {}};
}

} // namespace uc3842
