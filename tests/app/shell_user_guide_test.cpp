// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/guide_window.h"
#include "app/main_frame.h"
#include "app/user_guide.h"
#include "commands/run/learning_curve_log.h"
#include "commands/shell_scripted_dialogs.h"
#include "commands/shell_scripted_ui.h"
#include "core/simulator_state.h"
#include "test_folder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace nalvor {
namespace {

// Tests which of several files is taken as the user guide, how the main frame shows it in a
// window, and how headings turn into link targets. The choice is tried on small files laid out
// afresh for each case. The window tests run a real frame over a scripted UI and open the guide
// that UserGuide() names. They also read the guide's Markdown with regular expressions, so that
// the browser's anchors, pictures and scrolling are held against the text itself and not against
// Qt's own parse of it. The heading test needs no window.
void Write(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# Guía\n");
}

TEST(UserGuide, IsTheInstalledGuideElseTheCheckoutsElseAReadme)
{
    const struct
    {
        const char* what;
        QStringList present;
        // False passes an empty string as the checkout's folder, so the files under src exist on
        // disk but must not be chosen.
        bool fromBuildTree;
        // Relative to the case's root. Empty means that no file is expected; QString compares null
        // and empty as equal, so either answer passes.
        QString opened;
    } cases[] = {
        { "everything", { "doc/guia.md", "doc/README.md", "src/docs/guia.md", "src/README.md" },
            true, "doc/guia.md" },
        { "the checkout's guide", { "doc/README.md", "src/docs/guia.md", "src/README.md" }, true,
            "src/docs/guia.md" },
        { "an installed program passes the checkout over", { "doc/README.md", "src/docs/guia.md" },
            false, "doc/README.md" },
        { "the installed README", { "doc/README.md", "src/README.md" }, true, "doc/README.md" },
        { "the checkout's README", { "src/README.md" }, true, "src/README.md" },
        { "nothing", {}, true, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, as a file left by an earlier one would change the choice, above
        // all for "nothing".
        const test::TestFolder folder;
        const QDir root(QString::fromStdString(folder.Path().string()));
        for (const QString& file : c.present) {
            Write(root.filePath(file));
        }
        const QString found = UserGuideIn(
            root.filePath(QStringLiteral("doc")), c.fromBuildTree ? root.filePath("src") : "");
        EXPECT_EQ(found, c.opened.isEmpty() ? QString() : root.filePath(c.opened));
    }
}

// What the guide's own text says, read apart from Qt's Markdown: its title (the first line,
// "# ..."), the targets of its links of this kind, "](#section)" or "](img/picture.png)", and
// the last entry of its table of contents, "- [Heading](#section)".
struct GuideText
{
    QString title;
    QStringList sections;
    QStringList pictures;
    QString lastEntry;
    // Keeps its "#", because LinkTo compares it with a link's whole href; the names in sections
    // have lost theirs.
    QString lastEntryTarget;
};

GuideText ReadGuide(const QString& path)
{
    QFile file(path);
    // An ASSERT cannot stand in a function that returns a value, so after a failed open the
    // reading goes on with empty text and gives an empty GuideText.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The first two characters are the heading mark: "# Guía" gives "Guía".
    GuideText guide { text.section(QLatin1Char('\n'), 0, 0).mid(2), {}, {}, {}, {} };
    // The multiline option lets ^ and $ match at every line. The entry must start at the left
    // margin and fill its line, so indented entries do not count.
    const QRegularExpression entry(
        QStringLiteral(R"(^- \[([^\]]+)\]\((#[^)]+)\)$)"), QRegularExpression::MultilineOption);
    // Each match overwrites the one before, which leaves the last entry in the guide.
    for (const QRegularExpressionMatch& match : entry.globalMatch(text)) {
        guide.lastEntry = match.captured(1);
        guide.lastEntryTarget = match.captured(2);
    }
    // The target ends at the closing bracket and may hold no space: "[Mapa](#mapa)" gives "#mapa",
    // stored below as "mapa". Links to other places match too, but go into neither list.
    const QRegularExpression link(QStringLiteral(R"(\]\(([^)\s]+)\))"));
    for (const QRegularExpressionMatch& match : link.globalMatch(text)) {
        const QString target = match.captured(1);
        if (target.startsWith(QLatin1Char('#'))) {
            guide.sections << target.mid(1);
        } else if (target.startsWith(QStringLiteral("img/"))) {
            guide.pictures << target;
        }
    }
    return guide;
}

// Walks the fragments because Qt's Markdown import leaves a heading's anchor in the character
// format of its text. The names come in document order, which lets two lists be compared whole.
QStringList AnchorNames(const QTextDocument& document)
{
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            names << fragment.fragment().charFormat().anchorNames();
        }
    }
    return names;
}

// A cursor inside the first link to this target, null when there is none.
QTextCursor LinkTo(QTextDocument& document, const QString& href)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorHref() == href) {
                QTextCursor cursor(&document);
                // One past the start puts the cursor between the link's first and second letters,
                // so that its rectangle lies within the link and not at its edge.
                cursor.setPosition(fragment.fragment().position() + 1);
                return cursor;
            }
        }
    }
    return {};
}

// The last block of the document that holds just this text, a heading's; null when none does.
QTextBlock BlockOfText(const QTextDocument& document, const QString& text)
{
    QTextBlock found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text) {
            // The search goes on after a match: the entry in the table of contents reads the same
            // as its heading and comes first, so the first match would be the link itself.
            found = block;
        }
    }
    return found;
}

class GuideWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame.Create(*m_sim, m_ui, m_dialogs, m_curve);
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    }

    void PressF1()
    {
        // Sent to the native window and not to a widget, so the key goes through Qt's shortcut
        // handling. The handle exists once the frame has been shown, which SetUp sees to.
        QTest::sendKeyEvent(
            QTest::Click, m_frame.windowHandle(), Qt::Key_F1, QString(), Qt::NoModifier);
    }

    // Finds guides as children of the frame at any depth; a guide window without the frame as
    // ancestor would not be counted.
    QList<GuideWindow*> Guides() const { return m_frame.findChildren<GuideWindow*>(); }

    std::unique_ptr<Simulator> m_sim = test::MakeTrainingSimulator(10, 1);
    test::ScriptedShellUi m_ui { *m_sim };
    test::CancelledDialogs m_dialogs;
    LearningCurveLog m_curve;
    // Declared last and so destroyed first, while the simulator, the UI and the dialogs it was
    // created with still exist.
    CMainFrame m_frame;
};

TEST_F(GuideWindowTest, F1OpensTheGuideInTheProgramsOwnWindowOnce)
{
    PressF1();
    ASSERT_EQ(Guides().size(), 1);
    GuideWindow& guide = *Guides().front();
    EXPECT_TRUE(guide.isVisible());
    EXPECT_TRUE(guide.isWindow());
    // The test runs from the build tree: the checkout's guide.
    const QString path = UserGuide();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/docs/guia.md"))) << path.toStdString();
    EXPECT_EQ(guide.Browser().source(), QUrl::fromLocalFile(path));
    const QString title = ReadGuide(path).title;
    EXPECT_FALSE(title.isEmpty());
    EXPECT_EQ(guide.windowTitle(), title);
    EXPECT_TRUE(m_ui.calls.empty()) << "no message";

    PressF1();
    EXPECT_EQ(Guides().size(), 1) << "the open window again";
}

TEST_F(GuideWindowTest, TheToolsMenuOpensItToo)
{
    QAction* item = nullptr;
    for (QAction* menu : m_frame.menuBar()->actions()) {
        // The text of an action includes the "&" of its mnemonic, so moving the underlined letter
        // breaks this match.
        if (menu->text() == QStringLiteral("&Herramientas")) {
            for (QAction* action : menu->menu()->actions()) {
                if (action->text() == QStringLiteral("Guía del u&suario")) {
                    item = action;
                }
            }
        }
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F1));
    // Training counts as running when the item is triggered; the guide must open all the same.
    m_sim->state.runState = kRunTraining;
    item->trigger();
    ASSERT_EQ(Guides().size(), 1);
    EXPECT_TRUE(Guides().front()->isVisible());
}

TEST_F(GuideWindowTest, EveryLinkToASectionFindsItAndEveryPictureIsThere)
{
    PressF1();
    ASSERT_EQ(Guides().size(), 1);
    QTextBrowser& browser = Guides().front()->Browser();
    const GuideText text = ReadGuide(UserGuide());
    // Without these two checks an empty list would let the loops below pass with nothing tested.
    ASSERT_FALSE(text.sections.isEmpty());
    ASSERT_FALSE(text.pictures.isEmpty());
    const QStringList anchors = AnchorNames(*browser.document());
    for (const QString& section : text.sections) {
        EXPECT_TRUE(anchors.contains(section)) << section.toStdString();
    }
    for (const QString& picture : text.pictures) {
        // The target is relative, as in "img/picture.png", and QTextBrowser resolves it against
        // its current source, so the guide must be loaded first.
        const QVariant image = browser.loadResource(QTextDocument::ImageResource, QUrl(picture));
        EXPECT_FALSE(image.isNull()) << picture.toStdString();
    }

    // A click on the last entry of the table of contents, at the top, moves the page down to its
    // section, in the same document, with the guide's window active as the reader's is.
    Guides().front()->resize(600, 400);
    Guides().front()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Guides().front()));
    browser.setFocus();
    ASSERT_TRUE(browser.hasFocus());
    QScrollBar& scroll = *browser.verticalScrollBar();
    // Starting from zero makes any later value above it proof that the click moved the page.
    ASSERT_EQ(scroll.value(), 0);
    ASSERT_FALSE(text.lastEntry.isEmpty());
    const QTextCursor link = LinkTo(*browser.document(), text.lastEntryTarget);
    ASSERT_FALSE(link.isNull()) << text.lastEntryTarget.toStdString();
    // The rectangle is in viewport coordinates, the same that the click uses. Four pixels to the
    // right lands on the second letter.
    const QPoint place = browser.cursorRect(link).center() + QPoint(4, 0);
    // The click needs the entry in sight without scrolling, so the table of contents has to fit
    // into the resized window.
    ASSERT_TRUE(browser.viewport()->rect().contains(place));
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::NoModifier, place);
    QCoreApplication::processEvents();
    EXPECT_GT(scroll.value(), 0);
    EXPECT_EQ(
        browser.source(), QUrl::fromLocalFile(UserGuide()).resolved(QUrl(text.lastEntryTarget)));
    EXPECT_EQ(AnchorNames(*browser.document()), anchors) << "the same document";
    const QTextBlock heading = BlockOfText(*browser.document(), text.lastEntry);
    ASSERT_TRUE(heading.isValid()) << text.lastEntry.toStdString();
    EXPECT_TRUE(
        browser.viewport()->rect().contains(browser.cursorRect(QTextCursor(heading)).center()))
        << "the section's heading is in sight";
}

TEST(GuideWindow, NamesAHeadingAsTheForgesDo)
{
    // Letters become lower case, spaces become hyphens, and punctuation other than hyphens and
    // underscores falls away. In "Error_topográfico - Ñ" the two spaces and the hyphen between
    // them give three hyphens in a row.
    const struct
    {
        const char* heading;
        const char* anchor;
    } cases[] = {
        { "2. Qué muestra cada presentación", "2-qué-muestra-cada-presentación" },
        { "Ficheros de pesos (*.w)", "ficheros-de-pesos-w" },
        { "Tablas de una hoja de cálculo (*.csv)", "tablas-de-una-hoja-de-cálculo-csv" },
        { "¿Por qué mi mapa no es como el de mi compañero?",
            "por-qué-mi-mapa-no-es-como-el-de-mi-compañero" },
        { "Error_topográfico - Ñ", "error_topográfico---ñ" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HeadingAnchor(QString::fromUtf8(c.heading)), QString::fromUtf8(c.anchor))
            << c.heading;
    }
}

} // namespace
} // namespace nalvor
