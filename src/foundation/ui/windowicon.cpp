/*
 * Loads the shared icon picture and sets it on a window; the IconReport mode decides how a failed
 * load is reported.
 */
#include "foundation/ui/windowicon.h"

#include "bank/bankfiles.h"
#include "foundation/errreport.h"
#include "foundation/globals.h"
#include "foundation/picture.h"

#include <QIcon>
#include <QWidget>

namespace fnd {

void loadWindowIcon(QWidget &window, IconReport report, const QString &tag)
{
    std::optional<QPixmap> icon;
    // Here loadDataPicture both loads and reports; the other modes load quietly.
    if (report == IconReport::EachLoad) {
        icon = loadDataPicture(bank::WindowIconPicture, tag);
    } else {
        icon = loadPicture(dataFile(bank::WindowIconPicture));
        if (!icon && report == IconReport::OncePerFile)
            reportMissingFile(tag, bank::WindowIconPicture);
    }
    if (icon)
        window.setWindowIcon(QIcon(*icon));
}

} // namespace fnd
