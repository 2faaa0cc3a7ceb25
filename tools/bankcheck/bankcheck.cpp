/*
 * Checks a question-bank program folder and its data folder, gathering every problem found as a
 * Fault list rather than stopping at the first one. checkProgramFolder picks the data folder and
 * runs one Checker. The Checker first checks text encodings, loads the answer-text and right-click
 * menu files, and builds a ScreenCheck that reports through the same fault list. It then reads the
 * paper list, checks each unit's question set and each paper's id list, and passes every step
 * record through checkStep and its helpers. answers_ and menus_ must be loaded before any set is
 * checked, and screenPlace_ must be set before screen_ is fed. Picture lookups are cached in
 * pictures_, so each file is opened at most once per run.
 */
#include "bankcheck.h"
#include "screencheck.h"

#include "bank/bankfiles.h"
#include "foundation/gbkfile.h"
#include "foundation/numparse.h"
#include "simwin/checks/menutargets.h"
#include "simwin/checks/popupmenu.h"
#include "simwin/chrome/menutables.h"
#include "simwin/scene/steprecord.h"
#include "simwin/scene/tabstrip.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <map>
#include <optional>

using namespace scene;

namespace bankcheck {

// Gives the short label that Fault::text puts in brackets. Every enumerator has a case; a value
// outside them gets an empty string.
QString kindName(FaultKind kind)
{
    switch (kind) {
    case FaultKind::File: return QStringLiteral("file");
    case FaultKind::NotGbk: return QStringLiteral("not GBK");
    case FaultKind::Count: return QStringLiteral("count");
    case FaultKind::StepCount: return QStringLiteral("step count");
    case FaultKind::FinalStep: return QStringLiteral("final step");
    case FaultKind::RecordLength: return QStringLiteral("record length");
    case FaultKind::AnswerLine: return QStringLiteral("answer line");
    case FaultKind::Picture: return QStringLiteral("picture");
    case FaultKind::TabPage: return QStringLiteral("tab page");
    case FaultKind::CursorFile: return QStringLiteral("cursor file");
    case FaultKind::MenuBlock: return QStringLiteral("menu block");
    case FaultKind::Jump: return QStringLiteral("jump");
    case FaultKind::Chrome: return QStringLiteral("chrome");
    case FaultKind::Spot: return QStringLiteral("spot");
    case FaultKind::Covered: return QStringLiteral("covered");
    case FaultKind::Aim: return QStringLiteral("aim");
    case FaultKind::TextFit: return QStringLiteral("text fit");
    case FaultKind::Unseen: return QStringLiteral("unseen");
    }
    return QString();
}

// Builds "place question q step s [kind]: message". The question and step parts are left out when
// they are zero, so a set-level fault reads "unit 2 [count]: …" and a step fault reads "unit 2
// question 3 step 5 [jump]: …".
QString Fault::text() const
{
    QString where = place;
    if (question > 0)
        where += QStringLiteral(" question %1").arg(question);
    if (step > 0)
        where += QStringLiteral(" step %1").arg(step);
    return QStringLiteral("%1 [%2]: %3").arg(where, kindName(kind), message);
}

// Looks only at direct subfolders of the program folder, in name order, and returns the first one
// that holds the paper list. It returns an empty string when none does, and checkProgramFolder
// turns that into a single File fault.
QString findDataFolder(const QString &programDir)
{
    const QFileInfoList subs = QDir(programDir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &d : subs)
        if (QFileInfo::exists(d.absoluteFilePath() + u'/' + bank::withSuffix(bank::PaperListFile)))
            return d.absoluteFilePath();
    return QString();
}

namespace {

// Holds the state of one check run: the folder paths, the loaded answer and menu lines, the
// picture cache and the growing fault list.
class Checker
{
public:
    Checker(const QString &programDir, const QString &dataDir) : prog_(programDir), data_(dataDir) {}

    // Returns the faults in the order they were found. It stops early only when the paper list is
    // missing or empty, because the unit and paper counts come from it.
    QList<Fault> run()
    {
        // Text files first: one in another encoding garbles all the checks
        // below read from it.
        for (const QString &name : {bank::VerFile, bank::MenuFile})
            checkEncoding(prog_ + u'/' + name, name, name);
        for (const QString &name : bank::DataTextFiles)
            checkEncoding(dataFile(name), name, name);
        // When the answer-text file cannot be read, answers_ stays empty, so every later
        // answer-line check reports its line as out of range against 0 lines.
        const auto answers = fnd::readLines(dataFile(bank::CommonDataFile));
        if (!answers)
            add(FaultKind::File, bank::CommonDataFile, 0, 0, QStringLiteral("the answer-text file cannot be read"));
        else
            answers_ = *answers;
        // A menu file shorter than 540 lines is reported but still kept, so checkMenu also reports
        // each step whose block lies past its end.
        const auto menus = fnd::readLines(prog_ + u'/' + bank::MenuFile);
        if (!menus)
            add(FaultKind::File, bank::MenuFile, 0, 0, QStringLiteral("the right-click menu file cannot be read"));
        else if (menus->size() < 540)
            add(FaultKind::File, bank::MenuFile, 0, 0,
                QStringLiteral("the right-click menu file has %1 lines, not 540").arg(menus->size()));
        if (menus)
            menus_ = *menus;
        // Built only after answers_ is filled, since it is given those lines. Its callback reads
        // screenPlace_ when it fires, so each fault it reports lands at the place checkSet set
        // last.
        screen_.emplace(prog_, data_, dataFile(bank::CommonDataFile), answers_,
                        [this](FaultKind kind, int q, int s, const QString &m) { add(kind, screenPlace_, q, s, m); });
        for (const QString &name : bank::QuestionWindowPictures)
            if (!pictureUsable(name))
                add(FaultKind::Picture, name, 0, 0, QStringLiteral("the question window's picture \"%1\" is missing").arg(name));
        for (const QString &name : bank::ExamPictures)
            if (!pictureUsable(name))
                add(FaultKind::Picture, name, 0, 0, QStringLiteral("the mock exam's picture \"%1\" is missing").arg(name));

        const auto list = fnd::readLines(dataFile(bank::PaperListFile));
        if (!list || list->isEmpty()) {
            add(FaultKind::File, bank::PaperListFile, 0, 0, QStringLiteral("the paper list cannot be read"));
            return faults_;
        }
        // The first two characters give the paper count and the next two the unit count; a head of
        // "0305", for example, gives 3 papers and 5 units.
        const QString head = list->at(0).trimmed();
        const int papers = fnd::leadingInt(QStringView(head).left(2));
        const int units = fnd::leadingInt(QStringView(head).mid(2, 2));
        // The second line holds two characters per unit, each the question count the list claims
        // for that unit. A missing line leaves counts empty.
        const QString counts = list->size() > 1 ? list->at(1) : QString();
        std::vector<int> questions;
        for (int u = 0; u < units; ++u) {
            const QString place = QStringLiteral("unit %1").arg(u + 1);
            const int listed = fnd::leadingInt(QStringView(counts).mid(2 * u, 2));
            // Unit sets are required, so their missing files are faults. A result of -1
            // (unreadable question file) skips the count comparison, and later ids naming that
            // unit are then checked only for q >= 1.
            const int found = checkSet(place, bank::unitFiles(u), true);
            questions.push_back(found);
            if (found >= 0 && found != listed)
                add(FaultKind::Count, place, 0, 0,
                    QStringLiteral("the paper list gives %1 questions, the question file has %2").arg(listed).arg(found));
        }
        for (int p = 0; p < papers; ++p) {
            const QString place = QStringLiteral("paper %1").arg(p + 1);
            // Each paper line is a run of four-character ids, so 160 characters hold 40 ids. A
            // missing line is treated as empty.
            const QString ids = list->size() > 2 + p ? list->at(2 + p) : QString();
            if (ids.size() < 160)
                add(FaultKind::Count, place, 0, 0, QStringLiteral("the paper list holds %1 ids, not 40").arg(ids.size() / 4));
            for (int i = 0; i + 4 <= ids.size(); i += 4) {
                // The id's hundreds give the unit index in the same numbering as questions, and
                // its last two digits give the question. For example, "0312" gives unit index 3
                // and question 12, which fails if there are at most 3 units or that unit has fewer
                // than 12 questions. The fault's question number is the id's position on the line.
                const int id = fnd::leadingInt(QStringView(ids).mid(i, 4));
                const int u = id / 100, q = id % 100;
                if (u >= int(questions.size()) || q < 1 || (questions[size_t(u)] >= 0 && q > questions[size_t(u)]))
                    add(FaultKind::Count, place, i / 4 + 1, 0,
                        QStringLiteral("id %1 names no question of the bank").arg(ids.mid(i, 4)));
            }
            // A fixed paper's working files, when the bank ships them.
            if (const bank::WorkFiles files = bank::paperFiles(p); QFileInfo::exists(dataFile(files.step)))
                checkSet(place, files, false);
        }
        return faults_;
    }

private:
    // Joins a base name, with the bank's suffix added, onto the data folder.
    QString dataFile(const QString &name) const { return data_ + u'/' + bank::withSuffix(name); }

    void add(FaultKind kind, const QString &place, int question, int step, const QString &message)
    {
        faults_.append({kind, place, question, step, message});
    }

    // A text file that is there must be GBK (plain ASCII is); the file's
    // name goes in the message, the fault at the place its text belongs to.
    void checkEncoding(const QString &path, const QString &place, const QString &name)
    {
        const auto bytes = fnd::readBytes(path);
        if (!bytes)
            return; // a missing file is named where it is read
        // The fault names the first bad line and tells UTF-8 apart from bytes that are not GBK at
        // all.
        const auto bad = fnd::notGbk(*bytes);
        if (!bad)
            return;
        add(FaultKind::NotGbk, place, 0, 0,
            bad->kind == fnd::NotGbk::Utf8
                ? QStringLiteral("%1 is saved as UTF-8 (line %2 has other than ASCII); the program reads GBK")
                      .arg(name).arg(bad->line)
                : QStringLiteral("%1 is not GBK text: line %2 holds bytes GBK has no character for")
                      .arg(name).arg(bad->line));
    }

    // Caches the answer by name. QImageReader judges the format from the file's content rather
    // than its suffix, and a missing or undecodable file fails canRead.
    bool pictureUsable(const QString &name)
    {
        const auto it = pictures_.find(name);
        if (it != pictures_.end())
            return it->second;
        QImageReader reader(dataFile(name));
        reader.setDecideFormatFromContent(true);
        const bool ok = reader.canRead();
        pictures_[name] = ok;
        return ok;
    }

    // Checks one question set (a unit's files or a paper's working files);
    // the number of questions, or -1 when the question file cannot be read.
    int checkSet(const QString &place, const bank::WorkFiles &files, bool required)
    {
        for (const QString &name : {files.tm, files.step})
            checkEncoding(dataFile(name), place, name);
        const auto tm = fnd::readLines(dataFile(files.tm));
        const auto st = fnd::readLines(dataFile(files.step));
        // When only one file of the pair is missing, it is reported even for an optional paper
        // set. The message names the unreadable file: if the question file was read, the step file
        // is the missing one.
        if (!tm || !st) {
            if (required || tm || st)
                add(FaultKind::File, place, 0, 0,
                    QStringLiteral("the %1 file %2 cannot be read").arg(tm ? QStringLiteral("step") : QStringLiteral("question"),
                                                                     tm ? files.step : files.tm));
            // When only the step file failed, the question-line count is still returned, so run
            // can compare it with the paper list.
            return tm ? int(tm->size()) : -1;
        }
        // start is the 1-based step-file line of the current question's first step. Each question
        // owns k consecutive step lines that follow those of the question before it.
        int start = 1;
        int count = 0;
        // Tells screen_'s fault callback which place its reports belong to.
        screenPlace_ = place;
        for (const QString &line : *tm) {
            // A blank question line ends the walk, so count holds only the questions before it.
            if (line.trimmed().isEmpty()) {
                add(FaultKind::Count, place, count + 1, 0,
                    QStringLiteral("a blank question line ends the set; later questions are never reached"));
                break;
            }
            ++count;
            const int k = fnd::leadingInt(bank::chars(line, bank::Tm.stepCount));
            if (k < 1)
                add(FaultKind::StepCount, place, count, 0, QStringLiteral("the question has no steps"));
            if (bank::chars(line, bank::Tm.pictureMark) == u"picture") {
                const QString pic = bank::chars(line, bank::Tm.pictureName).toString();
                if (!pictureUsable(pic))
                    add(FaultKind::Picture, place, count, 0, QStringLiteral("question picture \"%1\" is missing").arg(pic));
            }
            screen_->question(count, line);
            // Steps past the end of the step file are skipped here; the shortfall is reported
            // once, after the loop.
            for (int s = 1; s <= k; ++s) {
                const int n = start + s - 1;
                if (n > st->size())
                    break;
                checkStep(place, count, s, k, st->at(n - 1));
                screen_->step(s, st->at(n - 1));
            }
            if (k >= 1 && start + k - 1 <= st->size() && stepTypeText(st->at(start + k - 2)) != u"9999")
                add(FaultKind::FinalStep, place, count, k,
                    QStringLiteral("the last step's code is \"%1\", not \"9999\"").arg(stepTypeText(st->at(start + k - 2))));
            // qMax keeps a negative step count from moving start backward.
            start += qMax(k, 0);
        }
        // Every step line must belong to some question. Questions of 3 and 2 steps leave start at
        // 6, so the step file must have exactly 5 lines.
        if (start - 1 != st->size())
            add(FaultKind::StepCount, place, 0, 0,
                QStringLiteral("the question lines count %1 steps, the step file %2 has %3 lines")
                    .arg(start - 1).arg(files.step).arg(st->size()));
        return count;
    }

    // A null character or '0' means no jump. Only '1' to '9' and 'A' to 'Z' are accepted, and a
    // valid jump past the question's last step is a fault. to is computed before the validity test
    // but is used only when the character is valid.
    void checkJump(const QString &place, int q, int s, int steps, QChar c, const QString &what)
    {
        if (c.isNull() || c == u'0')
            return;
        const bool valid = (c >= u'1' && c <= u'9') || (c >= u'A' && c <= u'Z');
        const int to = jumpStep(QStringView(&c, 1));
        if (!valid)
            add(FaultKind::Jump, place, q, s, QStringLiteral("%1 jumps with \"%2\", which is no step").arg(what, QString(c)));
        else if (to > steps)
            add(FaultKind::Jump, place, q, s,
                QStringLiteral("%1 jumps to step %2; the question has %3 steps").arg(what).arg(to).arg(steps));
    }

    // "000" means no text. Any other value is a 1-based line of the answer-text file, so "012"
    // needs at least 12 lines.
    void checkAnswerLine(const QString &place, int q, int s, QStringView field, const QString &what)
    {
        if (field == u"000")
            return;
        const int n = fnd::leadingInt(field);
        if (n < 1 || n > answers_.size())
            add(FaultKind::AnswerLine, place, q, s,
                QStringLiteral("%1 names answer-text line \"%2\"; the file has %3 lines")
                    .arg(what, field.toString()).arg(answers_.size()));
    }

    // Runs every check on one step record, and the checks do not depend on one another. A record
    // shorter than RecordLength is reported but still checked field by field.
    void checkStep(const QString &place, int q, int s, int steps, const QString &line)
    {
        if (line.size() < RecordLength)
            add(FaultKind::RecordLength, place, q, s,
                QStringLiteral("the record has %1 characters, not %2").arg(line.size()).arg(RecordLength));

        // Pictures and the jumps of clicks on them.
        const QStringView bg = background(line);
        // KeepPicture in the background field leaves the current picture in place, so no file is
        // looked up.
        if (bg != KeepPicture && !pictureUsable(bg.toString()))
            add(FaultKind::Picture, place, q, s, QStringLiteral("background \"%1\" is missing").arg(bg));
        // Each of the six picture areas can be absent, can keep its picture, or can name a picture
        // and carry a click jump.
        for (int k = 1; k <= 6; ++k) {
            const PictureArea a = pictureArea(line, k);
            if (a.absent)
                continue;
            if (!a.keep && !pictureUsable(a.name))
                add(FaultKind::Picture, place, q, s, QStringLiteral("picture \"%1\" of area %2 is missing").arg(a.name).arg(k));
            checkJump(place, q, s, steps, a.jump, QStringLiteral("a click on picture area %1").arg(k));
        }

        // Targets and their jumps.
        const BoxSpec l1 = label1Box(line);
        if (!l1.absent)
            checkJump(place, q, s, steps, l1.jump, QStringLiteral("Label1"));
        const BoxSpec l4 = label4Box(line);
        if (!l4.absent)
            checkJump(place, q, s, steps, l4.jump, QStringLiteral("Label4"));
        for (int k = 1; k <= 3; ++k) {
            const TargetSpec t = targetSpec(line, k);
            if (t.isPath())
                checkJump(place, q, s, steps, t.jump, QStringLiteral("menu target %1").arg(k));
        }
        const QStringView code = stepTypeText(line);
        // Codes starting "004" or "005" mark drag-and-drop steps. Only "005" carries a drop jump,
        // but both count for the cursor check further down.
        const bool dragDrop = code.startsWith(u"004") || code.startsWith(u"005");
        if (code.startsWith(u"005"))
            checkJump(place, q, s, steps, dropJump(line), QStringLiteral("the drop"));
        if (hasBackSpec(line)) {
            // The record's last character gives how many steps Cancel goes back, with 0 meaning 1.
            // At step 2, going back 3 steps would land before step 1, so it is a fault.
            int back = digitValue(backSpec(line).back());
            if (back == 0)
                back = 1;
            if (s - back < 1)
                add(FaultKind::Jump, place, q, s,
                    QStringLiteral("the Cancel spot goes back %1 steps from step %2").arg(back).arg(s));
        }

        // Texts of the answer-text file.
        if (code.startsWith(u"002")) {
            checkAnswerLine(place, q, s, answerField(line), QStringLiteral("the answer"));
            if (!text1Box(line).absent)
                checkAnswerLine(place, q, s, initialTextField(line), QStringLiteral("the initial text"));
            if (code == u"0023" && hintField(line) == u"000")
                add(FaultKind::AnswerLine, place, q, s, QStringLiteral("the selection step names no text to select"));
        }
        // The list's items come from one answer-text line, read after its first three characters.
        // The answer and initial numbers are 0-based item indexes, so a list of 4 items allows 0
        // to 3.
        if (isListStep(line)) {
            const int n = listItemsLine(line);
            if (n < 1 || n > answers_.size()) {
                add(FaultKind::AnswerLine, place, q, s,
                    QStringLiteral("the list items are answer-text line %1; the file has %2 lines").arg(n).arg(answers_.size()));
            } else {
                const int items = int(listItems(answers_.at(n - 1).mid(3)).size());
                if (answerNumber(line) >= items || initialNumber(line) >= items)
                    add(FaultKind::AnswerLine, place, q, s,
                        QStringLiteral("the list has %1 items; the step starts at item %2 and expects item %3")
                            .arg(items).arg(initialNumber(line)).arg(answerNumber(line)));
            }
        }
        // A hint that keeps its place names no answer-text line, so there is nothing to check.
        if (!hintKeepsPlace(line))
            checkAnswerLine(place, q, s, hintField(line), QStringLiteral("the hint"));

        // Tab strip and its pages.
        const TabSpec tab = tabSpec(line);
        // The layout must exist, both tab numbers must lie within its tab count, and the dialog's
        // picture area must be 1 to 5.
        if (tab.present) {
            const auto layout = scene::tabLayout(tab.layout);
            const int tabCount = layout ? scene::tabCount(*layout) : 0;
            if (!layout) {
                add(FaultKind::TabPage, place, q, s, QStringLiteral("tab layout \"%1\" does not exist").arg(tab.layout));
            } else {
                if (tab.shownTab < 1 || tab.shownTab > tabCount || tab.targetTab < 1 || tab.targetTab > tabCount)
                    add(FaultKind::TabPage, place, q, s,
                        QStringLiteral("tabs %1 and %2 of layout %3, which has %4 tabs")
                            .arg(tab.shownTab).arg(tab.targetTab).arg(tab.layout).arg(tabCount));
                if (tab.pictureArea < 1 || tab.pictureArea > 5)
                    add(FaultKind::TabPage, place, q, s,
                        QStringLiteral("the dialog's picture area %1 is not 1 to 5").arg(tab.pictureArea));
                // Every page of the layout is checked, not only the shown and target tabs.
                for (int i = 1; i <= tabCount; ++i)
                    if (const QString page = scene::tabPage(*layout, i); !pictureUsable(page))
                        add(FaultKind::TabPage, place, q, s,
                            QStringLiteral("page \"%1\" of tab %2 of layout %3 is missing").arg(page).arg(i).arg(tab.layout));
            }
        }

        // Pointers from cursor files.
        const CursorSpec cursor = cursorSpec(line);
        // A pointer file is needed for a custom cursor, or for a drag-and-drop step whose cursor
        // field does not start with 'S'. It is looked up in the program folder as
        // "ico<digits>.CUR". cursorDigits stays a null string otherwise, so no lookup is made.
        QString cursorDigits;
        if (cursor.kind == CursorSpec::Custom)
            cursorDigits = cursor.fileDigits;
        else if (dragDrop && charAt(line, bank::Step.cursor.first) != u'S')
            cursorDigits = bank::chars(line, bank::Step.cursor.part(bank::Cursor.number)).toString();
        if (!cursorDigits.isNull() && !QFileInfo::exists(prog_ + QStringLiteral("/ico") + cursorDigits + QStringLiteral(".CUR")))
            add(FaultKind::CursorFile, place, q, s, QStringLiteral("cursor file \"ico%1.CUR\" is missing").arg(cursorDigits));

        checkChrome(place, q, s, line);

        // Right-click menus: the pop-up a right click on the target opens
        // ("8888" lies in the menu range but advances by itself).
        const int type = stepType(line);
        // A step goes through checkMenu either when its record opens a pop-up itself or when its
        // type falls in the pop-up menu range.
        if (chk::overridePopupMenu(line, 2) || (chk::stepTypePopupMenu(type, 2) && type != 8888)) {
            checkMenu(place, q, s, chk::menuCode(line));
            // The bars open the pop-up too, but the demonstration right-clicks
            // the main target's centre, and the hint frames it.
            const BoxSpec spot = label1Box(line);
            if (spot.absent || spot.width <= 0 || spot.height <= 0)
                add(FaultKind::Spot, place, q, s,
                    QStringLiteral("a right-click step without a main target (Label1) to right-click"));
        }
    }

    // Shares the pictures_ cache under keys prefixed "examdata/", so these entries cannot collide
    // with data-folder names. The file is looked up in the program folder's examdata subfolder.
    bool examDataUsable(const QString &name)
    {
        const QString key = QStringLiteral("examdata/") + name;
        const auto it = pictures_.find(key);
        if (it != pictures_.end())
            return it->second;
        QImageReader reader(prog_ + QStringLiteral("/examdata/") + bank::withSuffix(name));
        reader.setDecideFormatFromContent(true);
        return pictures_[key] = reader.canRead();
    }

    // The menu targets of a step: each must name a place a click can reach on
    // the bars the step shows, and the chrome pictures its path opens must be
    // there.
    void checkChrome(const QString &place, int q, int s, const QString &line)
    {
        // Chrome faults are tagged with the number of the menu target they concern.
        auto fault = [&](int k, const QString &m) {
            add(FaultKind::Chrome, place, q, s, QStringLiteral("menu target %1: %2").arg(k).arg(m));
        };
        auto picture = [&](int k, const QString &name) {
            if (!examDataUsable(name))
                fault(k, QStringLiteral("chrome picture \"%1\" is missing").arg(name));
        };
        // The bars the step shows: a letter A to C and a digit whose bits are
        // the menu bar (1), the toolbars (2) and the drawing toolbar (4).
        const QStringView bars = bank::chars(line, bank::Step.bars);
        // Any bars field not shaped like "A1" to "C7" gives 0 bits, so every bar cell then fails.
        // For example, "B5" gives bits 5: the menu bar and the drawing toolbar.
        const int bits = bars.size() == 2 && bars[0] >= u'A' && bars[0] <= u'C' && bars[1] >= u'1' && bars[1] <= u'7'
                             ? bars[1].unicode() - u'0'
                             : 0;
        const int panel = extraPanel(line);
        // The step's own extra panel needs its picture unless it is a preset pop-up. An "X" pane
        // field also needs its pane-set picture.
        if (bank::ExtraPanelCells.contains(panel) && !bank::isPresetPopup(panel)) {
            picture(2, chrome::panelPicture(panel));
            const QStringView pane = paneField(line);
            if (pane.size() == 2 && pane[0] == u'X')
                picture(2, chrome::paneSetPicture(pane[1], "00"));
        }
        const auto targets = chk::menuTargets(line);
        for (int k = 1; k <= 3; ++k) {
            const TargetSpec &t = targets[size_t(k - 1)];
            // Only menu paths and marked items are checked here.
            if (!t.isPath() && !t.isMarkedItem())
                continue;
            if (t.isMarkedItem() && k != 3) {
                // Beside a menu path of a "7000" step, the second field's
                // "D" names the clicked item's own picture of the
                // demonstration.
                if (k == 2 && targets[0].isPath() && stepTypeText(line) == u"7000") {
                    picture(k, chrome::markerHoverPicture(t.stem));
                    continue;
                }
                fault(k, QStringLiteral("a marked item (\"D\") counts only in the third field"));
                continue;
            }
            const int cell = t.hotSpot;
            // Cells run from 1 to 88; any other number stops the checks for this target.
            if (cell < 1 || cell > 88) {
                fault(k, QStringLiteral("cell %1 does not exist").arg(cell));
                continue;
            }
            // A preset pop-up cell can be a target only through one of its items, never by a click
            // on the cell itself.
            if (bank::isPresetPopup(cell) && !t.item) {
                fault(k, QStringLiteral("cell %1 opens by itself and takes no click").arg(cell));
                continue;
            }
            // A panel cell is reachable only when it is the panel the step shows.
            if (bank::ExtraPanelCells.contains(cell)) {
                if (panel != cell) {
                    fault(k, QStringLiteral("panel cell %1 is not the step's panel").arg(cell));
                    continue;
                }
            } else {
                // Cells 1 to 11 need the menu bar (bit 1), cells 12 to 31 the drawing toolbar (bit
                // 4), and all others the toolbars (bit 2). For example, cell 20 with bars "A3"
                // gives bits 3 and needs 4, so it fails.
                const int need = cell <= 11 ? 1 : cell <= 31 ? 4 : 2;
                if (!(bits & need)) {
                    fault(k, QStringLiteral("cell %1 lies on a bar the step does not show").arg(cell));
                    continue;
                }
            }
            // Cells 32 to 40 have no pressed picture to check.
            if (cell <= 31 || cell >= 41) // a bar cell's click shows its pressed picture
                picture(k, chrome::pressedPicture(cell));
            if (!t.item)
                continue;
            if (!chrome::dropDownCells().contains(cell)) {
                fault(k, QStringLiteral("cell %1 has no drop-down for item %2").arg(cell).arg(t.item));
                continue;
            }
            // Only the item widths are used here; an item exists when its index is at most
            // MaxItems and its width is positive.
            const chrome::ItemLayout items = chrome::dropDownItems(cell, 1, 1);
            if (t.item > chrome::MaxItems || items[t.item].width() <= 0) {
                fault(k, QStringLiteral("the drop-down of cell %1 has no item %2").arg(cell).arg(t.item));
                continue;
            }
            picture(k, chrome::dropDownPicture(cell));
            // A marked item ends the path at the drop-down; it needs its marker picture and has no
            // sub-menu.
            if (t.isMarkedItem()) {
                picture(k, chrome::markerPicture(t.stem));
                continue;
            }
            if (!t.subItem)
                continue;
            // The sub-menu key joins cell and item, so cell 12 item 3 gives 1203, printed padded
            // to four digits.
            const int key = cell * 100 + t.item;
            if (!chrome::hasSubMenu(cell, t.item)) {
                fault(k, QStringLiteral("item %1 of cell %2 opens no sub-menu").arg(t.item).arg(cell));
                continue;
            }
            if (t.subItem > chrome::subMenuItems(key, 1, 1).count) {
                fault(k, QStringLiteral("sub-menu %1 has no cell for sub-item %2").arg(key, 4, 10, QChar(u'0')).arg(t.subItem));
                continue;
            }
            picture(k, chrome::subMenuPicture(cell, t.item));
        }
    }

    // Reads the code's hundreds digit as the menu, its tens as the item array and its ones as the
    // item. Each early return reports only the first problem found, because later checks depend on
    // the earlier ones passing.
    void checkMenu(const QString &place, int q, int s, int code)
    {
        auto fault = [&](const QString &m) {
            add(FaultKind::MenuBlock, place, q, s, QStringLiteral("menu code %1: %2").arg(code).arg(m));
        };
        const int family = chk::menuFamily(code);
        const int menu = code / 100 % 10, array = code / 10 % 10, item = code % 10;
        if (family == 0)
            return fault(QStringLiteral("names no menu family"));
        if (menu == 0)
            return fault(QStringLiteral("names no menu (hundreds digit 0)"));
        if (array == 0)
            return fault(QStringLiteral("names no item array (tens digit 0)"));
        // Block line of the item array, and of its cascade entry's caption
        // (0 for a group of plain items).
        const chk::PopupArrayInfo &info = chk::kPopupArrays[size_t(array - 1)];
        const int itemLine = info.blockLine;
        const int captionLine = info.cascade ? chk::kCascadeCaptionLines[size_t(info.cascade - 1)] : 0;
        const int base = (family - 1) * 135 + (menu - 1) * chk::MenuBlockLines;
        if (menus_.size() < base + chk::MenuBlockLines)
            return fault(QStringLiteral("sMenu.sys ends before the block of family %1 menu %2").arg(family).arg(menu));
        // A menu line holding only "0" hides its entry, so a cascade with a hidden caption cannot
        // be opened.
        if (captionLine && menus_.at(base + captionLine - 1) == QLatin1String("0"))
            return fault(QStringLiteral("the cascade entry of item array %1 is hidden (line %2 is \"0\")")
                             .arg(array).arg(base + captionLine));
        const QString items = menus_.at(base + itemLine - 1);
        if (!captionLine && items == QLatin1String("0"))
            return fault(QStringLiteral("item group %1 is hidden (line %2 is \"0\")").arg(array).arg(base + itemLine));
        // The item digit is used as a 0-based index into the line's pieces, so item 0 is the first
        // piece. A "-" piece is a separator and cannot be clicked.
        const QStringList pieces = chk::menuItems(items);
        if (item >= pieces.size())
            return fault(QStringLiteral("line %1 has no item %2").arg(base + itemLine).arg(item));
        if (pieces.at(item) == QLatin1String("-"))
            return fault(QStringLiteral("item %1 of line %2 is a separator").arg(item).arg(base + itemLine));
    }

    QString prog_, data_;
    // Optional because it is built partway through run, once answers_ is loaded.
    std::optional<ScreenCheck> screen_;
    // The place that screen_'s faults are filed under, updated by checkSet.
    QString screenPlace_;
    QList<Fault> faults_;
    QStringList answers_;
    QStringList menus_;
    // Maps a picture name, or an "examdata/"-prefixed name, to whether it could be read.
    std::map<QString, bool> pictures_;
};

} // namespace

// An empty dataDir makes it search the program folder for the data folder. Both paths are cleaned,
// so joining names with '/' does not double any separators.
QList<Fault> checkProgramFolder(const QString &programDir, const QString &dataDir)
{
    const QString data = dataDir.isEmpty() ? findDataFolder(programDir) : dataDir;
    if (data.isEmpty())
        return {{FaultKind::File, programDir, 0, 0, QStringLiteral("no data folder with a paper list \"%1\"").arg(bank::withSuffix(bank::PaperListFile))}};
    return Checker(QDir::cleanPath(programDir), QDir::cleanPath(data)).run();
}

} // namespace bankcheck
