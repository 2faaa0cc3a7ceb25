#include "platform/ui/helpview.h"

#include "platform/htmltext.h"
#include "platform/ui/opener.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTextDocument>

namespace plat {

namespace {

// A help file's bytes, read whole: one larger than a page, one whose read
// fails part-way, a folder or a pipe give nothing.
QByteArray readHelpFile(const QString &path, Links links)
{
    const WholeRead read = readWhole(path, HelpView::MaxPageBytes, links);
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
    const QByteArray bytes = readHelpFile(path, Links::Follow);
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
    const QString wanted = name.isLocalFile() ? name.toLocalFile() : QDir(folder_).filePath(name.path());
    const QString canonical = QFileInfo(wanted).canonicalFilePath();
    const QString root = QFileInfo(folder_).canonicalFilePath();
    if (canonical.isEmpty() || root.isEmpty() || !canonical.startsWith(root + u'/'))
        return {};
    // Read as checked: its real path, not a link put there since.
    const QByteArray bytes = readHelpFile(canonical, Links::Refuse);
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
