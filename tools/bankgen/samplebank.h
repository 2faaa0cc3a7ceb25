#pragma once
// The sample question bank as data: units of questions, each a list of step
// records built from named fields, with the texts of the answer-text file
// and the pictures that the records name. The unit tables live in
// unit_*.cpp; samplebank.cpp writes the files.

#include "scenedraw.h"
#include "steprecord.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace bankgen {

struct Question {
    QString text;       // "|" breaks a line
    QString picture;    // picture question: the illustration's name, else empty
    std::vector<StepRecord> steps;

    Question &operator<<(const StepRecord &s) { steps.push_back(s); return *this; }
};

struct Unit {
    QString name;
    std::vector<Question> questions;
};

// The status line of the editor window in a question's final scene.
inline const QString kDone = QStringLiteral("完成");

class SampleBank
{
public:
    PictureSet pics;

    // The line of the answer-text file that holds s (added on first use).
    int text(const QString &s);
    // A step with a hint, placed by placeHints.
    StepRecord hinted(const QString &code, const QString &hintText);
    // Every step's hint placed where it shows whole beside the docked
    // question window and covers none of the step's targets, wrapped to the
    // room there; a hint with no such place is an error.
    void placeHints(QStringList &errors);

    // An editor-window scene (background) drawn by page over the plain window.
    QString editor(const QString &key, const QString &fileName, const QString &status,
                   const PictureSet::Painter &page);
    // A dialog picture of the given size; content draws in dialog twips.
    QString dialog(const QString &key, const Tw &size, const QString &title, const PictureSet::Painter &content);
    // A small hot-spot picture (handle, button, tooltip).
    QString piece(const QString &key, const Tw &size, const PictureSet::Painter &content);
    // A picture box picture (area 6): its name reads as a number other than 0.
    QString boxPiece(const QString &key, const Tw &size, const PictureSet::Painter &content);
    // A picture question's illustration.
    QString illustration(const QString &key, const Tw &size, const PictureSet::Painter &content);

    const QStringList &answerLines() const { return lines_; }
    std::vector<Unit> units;

private:
    QStringList lines_;
    std::map<QString, int> lineOf_;
};

// A dialog tab-strip layout as the scene builder knows it: tab count, row
// top, tab height, the left edges (and the end edge) and page picture names.
struct TabLayout {
    QChar letter;
    int count = 0;
    int rowTop = 0;
    int tabHeight = 0;
    std::vector<int> lefts; // count + 1 edges; the last is the end edge
    QStringList pages;
};
TabLayout tabLayout(QChar letter);

// A dialog with the tab strip of a layout, drawn at a size of its own: the
// strip where the layout puts its cells, the page under it, OK and Cancel
// at the bottom right. Its steps name their Cancel spot (a back spot) on the
// drawn Cancel button, so the dialog need not reach the layout's own spot.
struct TabDialog {
    TabLayout layout;
    QString title;
    QStringList captions;
    Tw size;
    Tw ok() const { return cancel().moved(-1230, 0); }
    Tw cancel() const { return {size.w - 1290, size.h - 540, 1110, 330}; }
};
TabDialog tabDialog(QChar letter, const QString &title, const QStringList &captions, int width, int height);
// Registers every page picture of the dialog's layout: the dialog with tab
// i chosen, and page(i) for the page's controls.
void addTabPages(SampleBank &b, const TabDialog &d, const std::function<void(QPainter &, int tab)> &page);
// Draws the dialog with tab `tab` chosen (also for the step's own variants
// of a page).
void drawTabDialog(QPainter &p, const TabDialog &d, int tab);

// The editor's document pages, in window twips.
namespace page {
constexpr int kLeft = 2700;                  // text column
// The background colour digit of a typing box on the white page (the last
// character of the step's font field): light (186, 227, 224), where a white
// box, drawn without a frame, would not show.
constexpr QChar kBoxBack = u'8';
// Folder pane rows: index.htm, a.htm, b.htm, c.htm, d.htm, photo.jpg, logo.gif, images.
Tw fileRow(int i);
void highlightFile(QPainter &p, int i);

struct Home {
    bool draft = false; // a new page's beginning: its heading and greeting only
    bool selWelcome = false, boldWelcome = false;
    bool selPhrase = false, boldPhrase = false;
    bool selHeading = false, italicHeading = false;
    bool selLink = false;
    bool logo = true, logoSelected = false, logoBig = false;
    bool linkTip = false;
    bool rule = false;
    QColor background = Qt::white;
    bool logoGuide = false; // a dashed frame where the logo is to be stretched to
};
// Places of the home page.
Tw heading();
Tw welcome();
Tw phraseLine();
Tw link();
Tw logo(bool big = false);
void home(QPainter &p, const Home &h);

struct Table {
    int firstColWidth = 1800;
    int colWidth = 1440; // the other three columns, left of a task pane
    int height = 600; // row height
    bool empty = false; // just inserted: no text yet
    int selRow1 = 0;  // cells of row 1 selected (from the left)
    int selColA = 0;  // cells of column A selected (from the top)
    bool merged = false, clearedA = false, photoB2 = false, copyA3 = false;
    bool colA = false, colC = false; // whole columns selected
    QColor shading = Qt::white;      // of cell B2
    bool widthGuide = false, heightGuide = false;
    bool thickBorder = false;
    bool form = false;               // a form field under the table
    bool formCheck = false;          // and a check box beside the field
};
Tw cell(const Table &t, int row, int col);
Tw tableRect(const Table &t);
void table(QPainter &p, const Table &t);

struct Frames {
    int leftWidth = 2700;    // width of the contents frame
    int topHeight = 0;       // height of a banner frame, 0 = none
    Tw inner{};              // an inline frame, empty = none
    QColor border = QColor(120, 120, 120);
    bool leftGuide = false, topGuide = false;
    Tw innerGuide{};
    bool twoRows = false;
    QString footer;          // text at the main frame's foot
    bool footerBox = false;  // a thin frame around the footer's spot, where it is typed
};
void frames(QPainter &p, const Frames &f);
// The blank spot at the foot of the main frame, where the footer goes.
Tw footer();

// A task pane docked at the page's right: its title strip (with the arrow
// of its drop-down) and its links, one a row.
constexpr Tw kPane{9075, 1605, 2685, 6690};
Tw paneTitle();
Tw paneLink(int i); // from 0
void taskPane(QPainter &p, const QString &title, const QStringList &links);
// A pane's drop-down list as its own picture, `rows` items of paneRow
// height; item i (from 0) at paneItem(i) in it.
constexpr int kPaneRow = 240;
Tw paneItem(int i);
Tw paneListSize(int rows);
void paneList(QPainter &p, const QStringList &items);
} // namespace page

// The "另存为" dialog, used by more than one unit: it proposes the name the
// page is saved under.
namespace saveas {
extern const Tw kSize, kName, kSave, kCancel;
QString picture(SampleBank &b, const QString &proposed);
} // namespace saveas

// The three units.
Unit unitBasics(SampleBank &b);
Unit unitTables(SampleBank &b);
Unit unitFrames(SampleBank &b);

} // namespace bankgen
