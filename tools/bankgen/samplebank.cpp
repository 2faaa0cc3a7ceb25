/*
 * Builds the sample bank's shared parts and draws its scenes. SampleBank stores each distinct text
 * once and registers pictures through pics.add, under a key with a kind prefix and a kind letter.
 * The tab-dialog helpers read a tab strip's geometry from the scene code, draw the dialog with one
 * chosen tab, and register one picture per tab page. The page functions draw the editor's sample
 * home page, score table, task pane and frame pages in twips, converting them with draw::px. The
 * flags of Home, Table and Frames choose which state is shown. Rectangles such as heading, cell
 * and footer come from small functions, and the drawing code uses those same functions.
 */
#include "samplebank.h"

#include "simwin/scene/tabstrip.h"

namespace bankgen {

// Returns the 1-based line of s in lines_ and appends s only the first time. Adding "A", "B", then
// "A" again gives 1, 2, 1.
int SampleBank::text(const QString &s)
{
    const auto it = lineOf_.find(s);
    if (it != lineOf_.end())
        return it->second;
    lines_ << s;
    // The size after the append is the new line's number, which keeps numbering 1-based.
    const int n = int(lines_.size());
    lineOf_[s] = n;
    return n;
}

// Builds a step record for code and attaches hintText to it.
StepRecord SampleBank::hinted(const QString &code, const QString &hintText)
{
    StepRecord r(code);
    r.hintText(hintText);
    return r;
}

// A full editor picture, 12000 x 9000 twips, with kind letter 'e'. The window frame is drawn first
// and the page on top. The lambda copies fileName, status and page, so painting can run after this
// call returns.
QString SampleBank::editor(const QString &key, const QString &fileName, const QString &status,
                           const PictureSet::Painter &page)
{
    return pics.add(QStringLiteral("editor:") + key, u'e', {0, 0, 12000, 9000}, [=](QPainter &p) {
        draw::editorWindow(p, fileName, status);
        page(p);
    });
}

// The dialog frame and title are painted before content, so content can draw over the dialog's
// face.
QString SampleBank::dialog(const QString &key, const Tw &size, const QString &title, const PictureSet::Painter &content)
{
    return pics.add(QStringLiteral("dialog:") + key, u'd', size, [=](QPainter &p) {
        draw::dialog(p, size, title);
        content(p);
    });
}

// A picture of kind 'h' whose painter is used as given, with no frame.
QString SampleBank::piece(const QString &key, const Tw &size, const PictureSet::Painter &content)
{
    return pics.add(QStringLiteral("piece:") + key, u'h', size, content);
}

// Same as piece but with kind letter '6' and the "box:" prefix.
QString SampleBank::boxPiece(const QString &key, const Tw &size, const PictureSet::Painter &content)
{
    return pics.add(QStringLiteral("box:") + key, u'6', size, content);
}

// Kind letter 'p'. Each kind gets its own key prefix, so equal key names of different kinds stay
// apart.
QString SampleBank::illustration(const QString &key, const Tw &size, const PictureSet::Painter &content)
{
    return pics.add(QStringLiteral("illustration:") + key, u'p', size, content);
}

// Copies a tab strip's geometry out of the scene code. For an unknown letter, the TabLayout comes
// back as default-constructed.
TabLayout tabLayout(QChar letter)
{
    TabLayout L;
    const auto layout = scene::tabLayout(letter);
    if (!layout)
        return L;
    L.letter = letter;
    L.count = scene::tabCount(*layout);
    L.rowTop = scene::tabRowTop(*layout);
    L.tabHeight = scene::tabHeight(*layout);
    // lefts ends with count + 1 values: the left edge of each tab, then the strip's end. Tab i
    // therefore spans lefts[i - 1] to lefts[i].
    for (int i = 1; i <= L.count; ++i) {
        L.pages << scene::tabPage(*layout, i);
        L.lefts.push_back(scene::tabLeftEdge(*layout, i));
    }
    L.lefts.push_back(scene::tabEndEdge(*layout));
    return L;
}

TabDialog tabDialog(QChar letter, const QString &title, const QStringList &captions, int width, int height)
{
    // The size starts at the given width and height, with its origin at 0, 0.
    TabDialog d{tabLayout(letter), title, captions, {0, 0, width, height}};
    // The strip fits inside the frame.
    d.size.w = qMax(width, d.layout.lefts.back() + 300);
    return d;
}

void drawTabDialog(QPainter &p, const TabDialog &d, int tab)
{
    const TabLayout &L = d.layout;
    const Tw size = d.size;
    const QStringList &captions = d.captions;
    draw::dialog(p, size, d.title);
    // A strip of more than 9 tabs uses two rows: tabs 1 to 6 in row 1, and the rest in row 2.
    const bool twoRows = L.count > 9;
    const int chosenRow = (twoRows && tab > 6) ? 2 : 1;
    // With two rows, the page starts 300 twips lower, under both rows.
    const int pageTop = L.rowTop + (twoRows ? 300 : 0) + L.tabHeight;
    // The page area is inset 90 twips at each side and ends 120 twips above the Cancel button's
    // top.
    const Tw pageRect{90, pageTop, size.w - 180, d.cancel().t - 120 - pageTop};
    draw::raised(p, pageRect, draw::kFace);
    for (int i = 1; i <= L.count; ++i) {
        // A negative width from the layout is replaced by 990.
        int w = L.lefts[i] - L.lefts[i - 1];
        if (w < 0)
            w = 990;
        if (twoRows && i == 6)
            w = 1050;
        const int row = (twoRows && i > 6) ? 2 : 1;
        int top = L.rowTop;
        // The chosen tab's row is drawn 300 lower, next to the page. For tab 8 of 12, tabs 7 to 12
        // sit at rowTop + 300 and tabs 1 to 6 at rowTop. For tab 3, the two rows swap places.
        if (twoRows && row == chosenRow)
            top += 300;
        const Tw r{L.lefts[i - 1], top, w, L.tabHeight};
        // Tabs beyond the supplied captions are drawn blank.
        const QString cap = i - 1 < captions.size() ? captions[i - 1] : QString();
        if (i == tab) {
            // The chosen tab is 30 twips larger on every side, in the page's face colour, with a
            // bold caption lifted 15 twips.
            draw::raised(p, {r.l - 30, r.t - 30, r.w + 60, r.h + 60}, draw::kFace);
            draw::text(p, r.moved(0, -15), cap, 9, Qt::black, Qt::AlignCenter, true);
        } else {
            draw::raised(p, r, QColor(222, 222, 216));
            draw::text(p, r, cap, 9, Qt::black, Qt::AlignCenter);
        }
    }
    draw::okCancel(p, d.ok(), d.cancel());
}

// Registers one named picture per tab, drawing the dialog with that tab chosen and then page(p,
// i). Each lambda copies its own i.
void addTabPages(SampleBank &b, const TabDialog &d, const std::function<void(QPainter &, int)> &page)
{
    for (int i = 1; i <= d.layout.count; ++i) {
        b.pics.addNamed(d.layout.pages[i - 1], d.size, [=](QPainter &p) {
            drawTabDialog(p, d, i);
            page(p, i);
        });
    }
}

namespace page {

// Rows are 270 twips apart starting at 1860. For example, i = 2 gives a top of 2400.
Tw fileRow(int i) { return {150, 1860 + 270 * i, 2000, 255}; }

void highlightFile(QPainter &p, int i)
{
    const Tw r = fileRow(i);
    // The first 210 twips of the row are left out of the highlight.
    draw::selection(p, {r.l + 210, r.t, r.w - 210, r.h});
}

Tw heading() { return {kLeft, 1800, 5400, 540}; }
Tw welcome() { return {kLeft, 2550, 1035, 330}; }
Tw phraseLine() { return {kLeft, 3150, 6000, 330}; }
// The link stands at the page's foot, below the final scene's "操作成功！"
// (72 points from 2640, 3840), which would cover it.
Tw link() { return {kLeft, 5700, 960, 330}; }
// The big logo is 3300 x 2250 twips and the small one 2400 x 1500. Both share the top-left corner
// 8100, 1800.
Tw logo(bool big) { return big ? Tw{8100, 1800, 3300, 2250} : Tw{8100, 1800, 2400, 1500}; }

void home(QPainter &p, const Home &h)
{
    p.fillRect(draw::px(Tw{2250, 1500, 9510, 6825}), h.background);
    if (h.selHeading)
        draw::selection(p, heading());
    {
        QFont f = draw::font(18, true);
        f.setItalic(h.italicHeading);
        p.setFont(f);
        p.setPen(QColor(30, 60, 130));
        p.drawText(draw::px(heading()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("欢迎光临我的主页"));
    }
    if (h.selWelcome)
        draw::selection(p, welcome());
    draw::text(p, welcome(), QStringLiteral("Welcome"), 12, Qt::black, Qt::AlignLeft | Qt::AlignVCenter, h.boldWelcome);
    draw::text(p, {welcome().r() + 45, 2550, 4000, 330}, QStringLiteral("to my homepage!"), 12);
    // A draft page ends after the heading and the welcome line.
    if (h.draft)
        return;
    const QString phrase = QStringLiteral("本网站介绍网页制作的基础知识。");
    QFont f = draw::font(12);
    const QFontMetrics fm(f);
    const int x0 = draw::px(phraseLine().l);
    const int y = draw::px(phraseLine().t);
    const int hgt = draw::px(phraseLine().h);
    // The phrase is split into its first 5 characters, the 4-character word that can be bold or
    // selected, and the rest.
    const QString before = phrase.left(5), word = phrase.mid(5, 4), after = phrase.mid(9);
    QFont bf = draw::font(12, h.boldPhrase);
    // Each piece is measured in its own font, so a bold word pushes the rest of the phrase right
    // instead of overlapping it.
    const int wBefore = fm.horizontalAdvance(before);
    const int wWord = QFontMetrics(bf).horizontalAdvance(word);
    // The highlight is filled before any text is drawn, so the text stays on top of it.
    if (h.selPhrase)
        p.fillRect(QRect(x0 + wBefore, y, wWord, hgt), QColor(51, 102, 204, 90));
    p.setPen(Qt::black);
    p.setFont(f);
    p.drawText(QRect(x0, y, wBefore, hgt), Qt::AlignLeft | Qt::AlignVCenter, before);
    p.setFont(bf);
    p.drawText(QRect(x0 + wBefore, y, wWord, hgt), Qt::AlignLeft | Qt::AlignVCenter, word);
    p.setFont(f);
    p.drawText(QRect(x0 + wBefore + wWord, y, 600, hgt), Qt::AlignLeft | Qt::AlignVCenter, after);
    if (h.selLink)
        draw::selection(p, link());
    draw::text(p, link(), QStringLiteral("联系我们"), 12, QColor(0, 0, 204),
               Qt::AlignLeft | Qt::AlignVCenter, false, true);
    if (h.linkTip) {
        // The tooltip sits 600 twips right of the link's left edge and 60 twips below it.
        const Tw tip{link().l + 600, link().b() + 60, 3300, 300};
        p.fillRect(draw::px(tip), QColor(255, 255, 225));
        p.setPen(Qt::black);
        p.drawRect(draw::px(tip).adjusted(0, 0, -1, -1));
        draw::text(p, tip.moved(60, 0), QStringLiteral("mailto:info@example.com"), 9);
    }
    if (h.rule) {
        p.fillRect(draw::px(Tw{kLeft, 4380, 8700, 45}), QColor(140, 140, 140));
    }
    if (h.logo) {
        draw::photo(p, logo(h.logoBig), QStringLiteral("LOGO"), QColor(70, 130, 180));
        if (h.logoSelected) {
            const Tw r = logo(h.logoBig);
            p.setPen(Qt::black);
            // The four handles are 120-twip black squares centred on the logo's corners.
            for (const auto &c : {QPoint(r.l, r.t), QPoint(r.r(), r.t), QPoint(r.l, r.b()), QPoint(r.r(), r.b())})
                p.fillRect(draw::px(Tw{c.x() - 60, c.y() - 60, 120, 120}), Qt::black);
        }
        if (h.logoGuide)
            draw::dashed(p, logo(true));
    }
}

// The first column plus three equal columns, and three rows of equal height, starting at y 1950.
Tw tableRect(const Table &t) { return {kLeft, 1950, t.firstColWidth + 3 * t.colWidth, 3 * t.height}; }

Tw cell(const Table &t, int row, int col)
{
    // Column 0 starts at kLeft. Column c > 0 starts after the first column and c - 1 other
    // columns, so column 2 starts at kLeft + firstColWidth + colWidth.
    const int x = col == 0 ? kLeft : kLeft + t.firstColWidth + t.colWidth * (col - 1);
    return {x, 1950 + t.height * row, col == 0 ? t.firstColWidth : t.colWidth, t.height};
}

void table(QPainter &p, const Table &t)
{
    static const char *const texts[3][4] = {{"姓名", "语文", "数学", "英语"},
                                            {"张三", "85", "90", "78"},
                                            {"李四", "92", "88", "95"}};
    const QColor sel(51, 102, 204, 90);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const Tw box = cell(t, r, c);
            if (r == 1 && c == 1)
                p.fillRect(draw::px(box), t.shading);
            // The tests are: header cells left of selRow1, first-column cells above selColA, the
            // whole first column, or the whole third column.
            if ((r == 0 && c < t.selRow1) || (c == 0 && r < t.selColA) || (c == 0 && t.colA) || (c == 2 && t.colC))
                p.fillRect(draw::px(box), sel);
            QString s = QString::fromUtf8(texts[r][c]);
            if ((c == 0 && t.clearedA) || t.empty)
                s.clear();
            // copyA3 replaces the bottom-left name with the header text.
            if (r == 2 && c == 0 && t.copyA3)
                s = QStringLiteral("姓名");
            // When merged, header cells 1 and 2 get no text, because the merged box drawn after
            // the loop spans columns 0 to 2.
            if (!(t.merged && r == 0 && c > 0 && c < 3))
                draw::text(p, box, s, 11, Qt::black, Qt::AlignCenter, r == 0);
            if (r == 1 && c == 1 && t.photoB2)
                draw::photo(p, {box.l + 360, box.t + 60, box.w - 720, box.h - 120}, QString(), QColor(100, 160, 90));
        }
    }
    if (t.merged) {
        const Tw m{kLeft, 1950, t.firstColWidth + 2 * t.colWidth, t.height};
        // The fill is inset one pixel, so it covers cell 0's header text without covering the
        // border lines.
        p.fillRect(draw::px(m).adjusted(1, 1, -1, -1), Qt::white);
        draw::text(p, m, QStringLiteral("姓名  语文  数学"), 11, Qt::black, Qt::AlignCenter, true);
    }
    QPen pen(Qt::black, t.thickBorder ? 3 : 1);
    p.setPen(pen);
    const Tw all = tableRect(t);
    p.drawRect(draw::px(all).adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::black, 1));
    for (int r = 1; r < 3; ++r)
        p.drawLine(draw::px(all.l), draw::px(all.t + t.height * r), draw::px(all.r()), draw::px(all.t + t.height * r));
    for (int c = 1; c < 4; ++c) {
        const int x = draw::px(cell(t, 0, c).l);
        // When merged, the inner vertical lines at columns 1 and 2 start at the second row, which
        // leaves the merged header unbroken.
        const int top = (t.merged && c < 3) ? draw::px(all.t + t.height) : draw::px(all.t);
        p.drawLine(x, top, x, draw::px(all.b()));
    }
    if (t.widthGuide) {
        p.setPen(QPen(QColor(220, 0, 0), 1, Qt::DashLine));
        const int x = draw::px(kLeft + 2700);
        p.drawLine(x, draw::px(all.t - 150), x, draw::px(all.b() + 150));
    }
    if (t.heightGuide) {
        p.setPen(QPen(QColor(220, 0, 0), 1, Qt::DashLine));
        const int y = draw::px(all.t + 2400);
        p.drawLine(draw::px(all.l - 150), y, draw::px(all.r() + 150), y);
    }
    if (t.form) {
        const Tw f{kLeft, 5700, 4200, 1200};
        draw::dashed(p, f, QColor(200, 60, 60));
        draw::text(p, {f.l + 150, f.t + 150, 1200, 330}, QStringLiteral("用户名："), 11);
        draw::edit(p, {f.l + 1350, f.t + 150, 2700, 330}, QString());
        if (t.formCheck)
            draw::check(p, {f.l + 150, f.t + 660, 2400, 330}, QStringLiteral("记住我"), false);
    }
}

Tw paneTitle() { return {kPane.l, kPane.t, kPane.w, 330}; }
Tw paneLink(int i) { return {kPane.l + 240, kPane.t + 510 + 360 * i, kPane.w - 360, 300}; }

void taskPane(QPainter &p, const QString &title, const QStringList &links)
{
    p.fillRect(draw::px(kPane), QColor(246, 246, 246));
    const Tw strip = paneTitle();
    p.fillRect(draw::px(strip), QColor(157, 189, 236));
    draw::text(p, strip.moved(90, 0), title, 9, Qt::black, Qt::AlignLeft | Qt::AlignVCenter, true);
    draw::text(p, {strip.r() - 300, strip.t, 240, strip.h}, QStringLiteral("▼"), 7, Qt::black, Qt::AlignCenter);
    for (int i = 0; i < links.size(); ++i)
        draw::text(p, paneLink(i), links[i], 9, QColor(0, 51, 153), Qt::AlignLeft | Qt::AlignVCenter, false, true);
    p.setPen(QColor(0, 45, 150));
    p.drawRect(draw::px(kPane).adjusted(0, 0, -1, -1));
}

// Rows start 30 twips down. paneListSize adds 60 twips, so there is a 30-twip margin above and
// below the rows.
Tw paneItem(int i) { return {30, 30 + kPaneRow * i, kPane.w - 60, kPaneRow}; }
Tw paneListSize(int rows) { return {0, 0, kPane.w, 60 + kPaneRow * rows}; }

void paneList(QPainter &p, const QStringList &items)
{
    const Tw size = paneListSize(int(items.size()));
    p.fillRect(draw::px(size), QColor(246, 246, 246));
    for (int i = 0; i < items.size(); ++i)
        draw::text(p, paneItem(i).moved(210, 0), items[i], 9);
    p.setPen(QColor(0, 45, 150));
    p.drawRect(draw::px(size).adjusted(0, 0, -1, -1));
}

Tw footer() { return {5100, 7500, 1860, 360}; }

void frames(QPainter &p, const Frames &f)
{
    const Tw area{2250, 1500, 9510, 6825};
    // The x position of the vertical border between the contents frame and the frames on its
    // right.
    const int border = area.l + f.leftWidth;
    // Contents frame.
    p.fillRect(draw::px(Tw{area.l, area.t, f.leftWidth, area.h}), QColor(240, 246, 255));
    draw::text(p, {area.l + 240, area.t + 240, f.leftWidth - 300, 330}, QStringLiteral("目录"), 12, Qt::black,
               Qt::AlignLeft | Qt::AlignVCenter, true);
    static const char *const items[] = {"首页", "产品介绍", "联系我们"};
    for (int i = 0; i < 3; ++i)
        draw::text(p, {area.l + 240, area.t + 720 + 390 * i, f.leftWidth - 300, 330}, QString::fromUtf8(items[i]), 11,
                   QColor(0, 0, 204), Qt::AlignLeft | Qt::AlignVCenter, false, true);
    int mainTop = area.t;
    if (f.topHeight > 0) {
        p.fillRect(draw::px(Tw{border, area.t, area.r() - border, f.topHeight}), QColor(255, 244, 214));
        draw::text(p, {border + 300, area.t + 150, 5000, 450}, QStringLiteral("网站标题栏"), 16, QColor(150, 90, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, true);
        // Once a top frame is shown, the main frame's text and the horizontal border move down by
        // topHeight.
        mainTop = area.t + f.topHeight;
        // The border bar is 90 twips thick and centred on the top frame's lower edge.
        p.fillRect(draw::px(Tw{border, mainTop - 45, area.r() - border, 90}), f.border);
    }
    draw::text(p, {border + 300, mainTop + 300, 6000, 450}, QStringLiteral("主框架：网页内容"), 14);
    if (f.twoRows) {
        // The second row starts at half the area's height, with its own 90-twip bar.
        const int mid = area.t + area.h / 2;
        p.fillRect(draw::px(Tw{border, mid - 45, area.r() - border, 90}), f.border);
        draw::text(p, {border + 300, mid + 300, 6000, 450}, QStringLiteral("新框架"), 14, QColor(120, 120, 120));
    }
    // The vertical bar is drawn after the frame fills, so it lies over their edges.
    p.fillRect(draw::px(Tw{border - 45, area.t, 90, area.h}), f.border);
    if (!f.footer.isEmpty())
        draw::text(p, footer(), f.footer, 11);
    if (f.footerBox) {
        // One pixel around the spot: the typing box there is white on white.
        p.setPen(QColor(160, 160, 160));
        p.drawRect(draw::px(footer()).adjusted(-1, -1, 0, 0));
    }
    // The inner frame and its corner handles are drawn only when its width is positive.
    if (f.inner.w > 0) {
        p.fillRect(draw::px(f.inner), QColor(230, 250, 230));
        p.setPen(QPen(QColor(40, 120, 40), 2));
        p.drawRect(draw::px(f.inner).adjusted(0, 0, -1, -1));
        draw::text(p, f.inner, QStringLiteral("内嵌框架"), 11, QColor(40, 120, 40), Qt::AlignCenter);
        const Tw r = f.inner;
        for (const auto &c : {QPoint(r.l, r.t), QPoint(r.r(), r.t), QPoint(r.l, r.b()), QPoint(r.r(), r.b())})
            p.fillRect(draw::px(Tw{c.x() - 60, c.y() - 60, 120, 120}), Qt::black);
    }
    // One dashed red pen serves both straight guide lines.
    p.setPen(QPen(QColor(220, 0, 0), 1, Qt::DashLine));
    if (f.leftGuide)
        p.drawLine(draw::px(area.l + 1800), draw::px(area.t), draw::px(area.l + 1800), draw::px(area.b()));
    if (f.topGuide)
        p.drawLine(draw::px(border), draw::px(area.t + 1200), draw::px(area.r()), draw::px(area.t + 1200));
    if (f.innerGuide.w > 0)
        draw::dashed(p, f.innerGuide);
}

} // namespace page
} // namespace bankgen
