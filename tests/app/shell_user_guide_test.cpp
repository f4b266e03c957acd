// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_frame.h"
#include "app/user_guide.h"
#include "commands/run/learning_curve_log.h"
#include "commands/shell_scripted_dialogs.h"
#include "commands/shell_scripted_ui.h"
#include "test_folder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Takes the place of the desktop's viewer: what it was asked to open.
class Viewer : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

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
        bool fromBuildTree;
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

TEST(UserGuide, F1OpensItInTheDesktopsViewer)
{
    Viewer viewer;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "Open");
    auto sim = test::MakeTrainingSimulator(10, 1);
    test::ScriptedShellUi ui(*sim);
    test::CancelledDialogs dialogs;
    LearningCurveLog curve;
    CMainFrame frame;
    frame.Create(*sim, ui, dialogs, curve);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::sendKeyEvent(QTest::Click, frame.windowHandle(), Qt::Key_F1, QString(), Qt::NoModifier);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    ASSERT_EQ(viewer.opened.size(), 1);
    const QString path = viewer.opened.front().toLocalFile();
    EXPECT_EQ(path, UserGuide());
    // The test runs from the build tree: the checkout's guide.
    EXPECT_TRUE(path.endsWith(QStringLiteral("/docs/guia.md"))) << path.toStdString();
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_TRUE(ui.calls.empty()) << "no message";
}

} // namespace
} // namespace nalvor

#include "shell_user_guide_test.moc"
