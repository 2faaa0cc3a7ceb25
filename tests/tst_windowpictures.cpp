// The generated bank's window pictures as they read: every caption a button
// strip draws keeps clear of the button's edges, the unit buttons (whose
// captions the cover writes in black) have pale faces, the buttons the
// show-answer prompt names carry those names, the sample advert stands on one
// line above the cover's bottom band and clear of the random-paper panel, and
// the final scenes' "操作成功！" covers no link of the page.
#include "testsupport.h"

#include "bank/bankfiles.h"
#include "foundation/fontnames.h"
#include "foundation/gbkfile.h"
#include "simwin/scene/steprecord.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

QImage dataPicture(const QString &name)
{
    QImageReader r(ts::sampleProgramDir() + QStringLiteral("/wydata/") + name + QStringLiteral(".mxy"));
    r.setDecideFormatFromContent(true);
    return r.read().convertToFormat(QImage::Format_RGB32);
}

// The colour most pixels of the rectangle have.
QRgb commonColour(const QImage &img, const QRect &r)
{
    QHash<QRgb, int> count;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++count[img.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most)
            best = it.key(), most = it.value();
    return best;
}

bool farFrom(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) > 90;
}

// Relative luminance and the contrast of two colours (1 to 21).
double luminance(QRgb c)
{
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TstWindowPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fnd::installFontSubstitutions(); }
    void captionsKeepClearOfTheEdges_data();
    void captionsKeepClearOfTheEdges();
    void unitButtonsReadBlackText();
    void advertStandsOnOneLine();
    void facesReadThePromptsNames_data();
    void facesReadThePromptsNames();
    void successLabelLeavesTheLinksClear();
    void advertClearOfTheGeneratorPanel();
};

// The button strips (four frames side by side) of the cover's buttons 0 to
// 48 and their chosen faces 86 to 93 ("l200" and the number), and of the
// question, hand-in and score windows ("l010" and two digits; 43 bears an
// arrow, 46 is the question window's background). Each frame's caption,
// where the strip draws one, leaves at least 4 pixels free at the left and
// the right and does not touch the top or the bottom.
void TstWindowPictures::captionsKeepClearOfTheEdges_data()
{
    QTest::addColumn<QString>("name");
    QStringList names;
    for (int n = 0; n <= 48; ++n)
        names << QStringLiteral("l200%1").arg(n, 2, 10, QChar(u'0'));
    for (int n = 86; n <= 93; ++n)
        names << QStringLiteral("l200%1").arg(n);
    for (int n = 0; n <= 54; ++n)
        if (n != 43 && n != 46)
            names << QStringLiteral("l010%1").arg(n, 2, 10, QChar(u'0'));
    int strips = 0;
    for (const QString &name : names) {
        if (dataPicture(name).isNull())
            continue;
        QTest::newRow(qPrintable(name)) << name;
        ++strips;
    }
    QVERIFY(strips >= 70);
}

void TstWindowPictures::captionsKeepClearOfTheEdges()
{
    QFETCH(QString, name);
    const QImage img = dataPicture(name);
    const int w = img.width() / 4, h = img.height();
    for (int f = 0; f < 4; ++f) {
        // Inside the frame's edge (and its rounded corners).
        const QRect inside(f * w + 2, 2, w - 4, h - 4);
        const QRgb face = commonColour(img, inside);
        QRect caption;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (farFrom(img.pixel(x, y), face))
                    caption |= QRect(x - f * w, y, 1, 1);
        if (caption.isNull())
            continue; // no caption of its own: the window writes it
        const QString where = QStringLiteral("frame %1: caption at %2..%3 of %4, %5..%6 of %7")
                                  .arg(f)
                                  .arg(caption.left())
                                  .arg(caption.right())
                                  .arg(w)
                                  .arg(caption.top())
                                  .arg(caption.bottom())
                                  .arg(h);
        QVERIFY2(caption.left() >= 4 && caption.right() <= w - 5, qPrintable(where));
        QVERIFY2(caption.top() >= 2 && caption.bottom() <= h - 3, qPrintable(where));
    }
}

// The unit buttons ("l20045") carry the unit's name in black: every frame's
// face gives black text a contrast of at least 7 to 1.
void TstWindowPictures::unitButtonsReadBlackText()
{
    const QImage img = dataPicture(QStringLiteral("l20045"));
    QVERIFY(!img.isNull());
    const int w = img.width() / 4;
    for (int f = 0; f < 4; ++f) {
        const QRgb face = commonColour(img, QRect(f * w + 2, 2, w - 4, img.height() - 4));
        QVERIFY2(contrast(face, qRgb(0, 0, 0)) >= 7,
                 qPrintable(QStringLiteral("frame %1: face %2, contrast %3")
                                .arg(f)
                                .arg(QColor(face).name())
                                .arg(contrast(face, qRgb(0, 0, 0)))));
    }
}

// The advert (the record folder's file) is one line of text: in the cover's
// font (宋体, 10 points) at its place (3000, 8100 twips: 200, 540 pixels) it
// ends before the window's right edge and above the cover's bottom band,
// whose top edge the cover's background draws as a sharp line.
void TstWindowPictures::advertStandsOnOneLine()
{
    const auto lines = fnd::readLines(ts::sampleProgramDir() + u'/' + bank::RecordFolder + u'/' + bank::AdFile +
                                      QStringLiteral(".mxy"));
    QVERIFY(lines && !lines->isEmpty());
    const QString text = lines->first().trimmed();
    QVERIFY(!text.isEmpty());
    QVERIFY2(!text.contains(u'◎'), qPrintable(text)); // the cover's line break
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10);
    const QFontMetrics fm(f);
    QVERIFY(200 + fm.horizontalAdvance(text) < 800);
    const QImage back = dataPicture(QStringLiteral("l20060"));
    QVERIFY(!back.isNull());
    int band = 0; // the band's top line
    for (int y = back.height() - 1; y > 400 && !band; --y)
        if (qAbs(qGray(back.pixel(400, y)) - qGray(back.pixel(400, y - 1))) > 30)
            band = y - 1;
    QVERIFY(band > 540);
    QVERIFY2(540 + fm.height() <= band, qPrintable(QStringLiteral("one line ends at %1, the band begins at %2").arg(540 + fm.height()).arg(band)));
}

// The buttons the show-answer prompt tells the candidate to press carry the
// names it gives them: the score window's "本次错题复习" (review the wrong
// questions, "l01036") and "本次考题复习" (review this exam, "l01035"), and
// the prompt's own "我想立即看答案" ("l01039"). A face reads a name when its
// caption's ink is the name's, written in white bold 宋体 on the face at the
// size that gives the caption's height.
void TstWindowPictures::facesReadThePromptsNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("review the wrong questions") << "l01036" << "本次错题复习";
    QTest::newRow("review this exam") << "l01035" << "本次考题复习";
    QTest::newRow("see the answer now") << "l01039" << "我想立即看答案";
}

void TstWindowPictures::facesReadThePromptsNames()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const QImage strip = dataPicture(name);
    QVERIFY(!strip.isNull());
    const QImage frame = strip.copy(0, 0, strip.width() / 4, strip.height());
    const QRgb face = commonColour(frame, frame.rect().adjusted(2, 2, -2, -2));
    // The ink: the pixels far from the face, cut to their bounding box.
    auto ink = [face](const QImage &img) {
        QRect box;
        for (int y = 2; y < img.height() - 2; ++y)
            for (int x = 2; x < img.width() - 2; ++x)
                if (farFrom(img.pixel(x, y), face))
                    box |= QRect(x, y, 1, 1);
        QImage mask(box.size(), QImage::Format_Grayscale8);
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                mask.setPixel(x, y, farFrom(img.pixel(box.x() + x, box.y() + y), face) ? 0xffffffu : 0u);
        return mask;
    };
    const QImage shown = ink(frame);
    QVERIFY2(!shown.isNull(), qPrintable(name + QStringLiteral(" has no caption")));
    // The best match of the name written at any size, the two inks laid
    // over each other at their top-left corners or a pixel apart: the part
    // of their pixels that agree.
    double best = 0;
    for (int px = 8; px <= 20; ++px) {
        QFont f(QStringLiteral("宋体"));
        f.setPixelSize(px);
        f.setBold(true);
        QImage img(QFontMetrics(f).horizontalAdvance(caption) + 20, px * 2 + 8, QImage::Format_RGB32);
        img.fill(face);
        QPainter p(&img);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(img.rect(), Qt::AlignCenter, caption);
        p.end();
        const QImage written = ink(img);
        if (qAbs(written.height() - shown.height()) > 1 || qAbs(written.width() - shown.width()) > 2)
            continue;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                int both = 0, either = 0;
                for (int y = -1; y <= shown.height(); ++y)
                    for (int x = -1; x <= shown.width(); ++x) {
                        const bool a = shown.rect().contains(x, y) && qGray(shown.pixel(x, y)) > 0;
                        const bool b = written.rect().contains(x + dx, y + dy) && qGray(written.pixel(x + dx, y + dy)) > 0;
                        both += a && b;
                        either += a || b;
                    }
                best = std::max(best, either ? double(both) / either : 0.0);
            }
    }
    QVERIFY2(best >= 0.75, qPrintable(QStringLiteral("%1 does not read \"%2\" (best agreement %3)").arg(name, caption).arg(best)));
}

// The final scene of every question shows "操作成功！" over the scene (宋体,
// 72 points, its left top corner at 2640, 3840 twips: 176, 256 pixels); it
// covers no link of the page (the sample's links are pure blue, 0, 0, 204).
void TstWindowPictures::successLabelLeavesTheLinksClear()
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(72);
    const QFontMetrics fm(f);
    const QRect label(176, 256, fm.horizontalAdvance(QStringLiteral("操作成功！")), fm.height());
    auto linkBlue = [](QRgb c) { return qAbs(qBlue(c) - 204) <= 10 && qRed(c) <= 10 && qGreen(c) <= 10; };
    int finals = 0;
    for (int u = 0; u < 20; ++u) {
        const bank::WorkFiles files = bank::unitFiles(u);
        const auto tm = fnd::readLines(ts::sampleProgramDir() + QStringLiteral("/wydata/") + files.tm + QStringLiteral(".mxy"));
        const auto st = fnd::readLines(ts::sampleProgramDir() + QStringLiteral("/wydata/") + files.step + QStringLiteral(".mxy"));
        if (!tm || !st)
            break;
        int line = 0;
        for (int q = 0; q < tm->size(); ++q) {
            const int steps = tm->at(q).mid(4, 2).toInt();
            QString shown;
            for (int s = 0; s < steps && line < st->size(); ++s, ++line)
                if (scene::background(st->at(line)) != scene::KeepPicture)
                    shown = scene::background(st->at(line)).toString();
            const QImage scene = dataPicture(shown);
            QVERIFY2(!scene.isNull(), qPrintable(shown));
            int covered = 0;
            for (int y = label.top(); y <= label.bottom(); ++y)
                for (int x = label.left(); x <= label.right(); ++x)
                    covered += linkBlue(scene.pixel(x, y));
            QVERIFY2(covered == 0, qPrintable(QStringLiteral("unit %1 question %2: \"操作成功！\" %3 covers %4 pixels of a link in %5")
                                                  .arg(u + 1).arg(q + 1).arg(QStringLiteral("(%1, %2, %3 x %4)").arg(label.x()).arg(label.y()).arg(label.width()).arg(label.height()))
                                                  .arg(covered).arg(shown)));
            ++finals;
        }
    }
    QVERIFY(finals >= 40);
}

// The random-paper generator's panel ("l20066", at 2730, 90 twips in the
// papers page, which begins 1650 down: 182, 116 pixels on the cover) draws
// nothing where the advert stands (宋体, 10 points, from 200, 540 pixels): no
// line of its frame runs through the advert's text.
void TstWindowPictures::advertClearOfTheGeneratorPanel()
{
    const auto lines = fnd::readLines(ts::sampleProgramDir() + u'/' + bank::RecordFolder + u'/' + bank::AdFile +
                                      QStringLiteral(".mxy"));
    QVERIFY(lines && !lines->isEmpty());
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10);
    const QFontMetrics fm(f);
    const QRect advert(200, 540, fm.horizontalAdvance(lines->first().trimmed()), fm.height());
    const QImage panel = dataPicture(QStringLiteral("l20066"));
    QVERIFY(!panel.isNull());
    const QRect under = advert.adjusted(-2, -2, 2, 2).translated(-182, -116).intersected(panel.rect());
    QVERIFY(!under.isEmpty());
    const QRgb ground = panel.pixel(under.topLeft());
    QRect drawn;
    for (int y = under.top(); y <= under.bottom(); ++y)
        for (int x = under.left(); x <= under.right(); ++x)
            if (panel.pixel(x, y) != ground)
                drawn |= QRect(x + 182, y + 116, 1, 1);
    QVERIFY2(drawn.isNull(), qPrintable(QStringLiteral("the panel draws at (%1, %2, %3 x %4) under the advert (%5, %6, %7 x %8)")
                                            .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                            .arg(advert.x()).arg(advert.y()).arg(advert.width()).arg(advert.height())));
}

QTEST_MAIN(TstWindowPictures)
#include "tst_windowpictures.moc"
