#include "platform/ui/helpview.h"

#include "platform/htmltext.h"
#include "platform/ui/opener.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStringView>
#include <QTextDocument>
#include <fcntl.h>

namespace plat {

namespace {

// A help file's bytes, read whole: one larger than a page, one whose read
// fails part-way, a folder or a pipe give nothing.
QByteArray readHelpFile(const RegularFile &file)
{
    const WholeRead read = readWhole(file, HelpView::MaxPageBytes);
    return read ? *read : QByteArray();
}

} // namespace

HelpView::HelpView(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpView::linkClicked);
}

void HelpView::Navigate(const QString &path)
{
    file_ = path;
    folder_ = QFileInfo(path).absolutePath();
    // Each page's pictures are read from its own folder again.
    document()->clear();
    const QByteArray bytes = readHelpFile(RegularFile(path, O_RDONLY, Links::Follow));
    if (bytes.isEmpty()) {
        clear();
        return;
    }
    setHtml(decodeHtml(bytes));
}

QVariant HelpView::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource)
        return {};
    if (folder_.isEmpty() || !(name.isRelative() || name.isLocalFile()))
        return {};
    // The name as it reads against the page's folder, then opened name by
    // name below the folder the page was read from (a locked folder's
    // /proc/self/fd/N reaches that folder whatever its name now stands
    // for), no name a link: nothing outside the folder is read.
    const QString wanted = QDir::cleanPath(name.isLocalFile() ? name.toLocalFile() : QDir(folder_).filePath(name.path()));
    QString root = QDir::cleanPath(folder_);
    if (!root.endsWith(u'/'))
        root += u'/';
    if (!wanted.startsWith(root))
        return {};
    const QByteArray bytes = readHelpFile(RegularFile::below(root, QStringView(wanted).mid(root.size())));
    if (type == QTextDocument::StyleSheetResource)
        return decodeHtml(bytes);
    QImage image;
    if (!image.loadFromData(bytes))
        return {};
    return image;
}

void HelpView::linkClicked(const QUrl &url)
{
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        scrollToAnchor(url.fragment());
        return;
    }
    openLink(url.toString());
}

} // namespace plat
