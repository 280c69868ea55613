#pragma once
// A design's file on disk: read with its limits, written so that a failure keeps the old file,
// and the program's command line, which names at most one such file. Every refusal is a Czech
// message that says why.

#include "design/DesignText.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace uc3842 {

// kDesignFileLimit in Qt's sizes: a bigger file is something else, and is not read into memory.
inline constexpr qint64 kDesignFileBytes = static_cast<qint64>(kDesignFileLimit);

inline constexpr char kDesignSuffix[] = "uc3842";
inline constexpr char kDesignMimeType[] = "application/x-uc3842-design";

struct DesignFileBytes {
    std::string bytes;
    QString error; // why the file could not be read; empty once read
};

// The bytes of the file at `path`: a regular file of at most kDesignFileBytes bytes.
DesignFileBytes ReadDesignBytes(const QString& path);

// Writes `bytes` to `path` through a temporary file beside it that then takes the file's place,
// so that the old file stays whole whatever fails. Why it failed, or empty.
QString WriteDesignBytes(const QString& path, std::string_view bytes);

// What the command line asks for: the file to open (empty for none), or why it was refused.
// Qt's own options are no concern of the calculator's: an option is refused like any other.
struct DesignArgument {
    QString path;
    QString refusal;
};
DesignArgument ReadDesignArgument(const QStringList& arguments); // without the program's name

// The file's name as the window and the messages show it.
QString DesignName(const QString& path);

} // namespace uc3842
