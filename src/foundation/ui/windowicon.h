#pragma once
// The program's window icon, the data folder's picture
// bank::WindowIconPicture, which every window shows: loaded in one place, and
// a picture that cannot be loaded reported as each window reports the
// failures of its load.

#include <QString>

class QWidget;

namespace fnd {

// How a window's load reports an icon that cannot be loaded.
enum class IconReport {
    None,        // not at all: the window reports no failure of its load
    OncePerFile, // as its other missing pictures: under the tag, once per run's log (reportMissingFile)
    EachLoad,    // as every failure of its load: under the tag, 53 "File not found" or 481 "Invalid
                 // picture" (loadDataPicture)
};

// Gives the window the program's icon; a picture that cannot be loaded
// leaves the icon as it was.
void loadWindowIcon(QWidget &window, IconReport report = IconReport::None, const QString &tag = QString());

} // namespace fnd
